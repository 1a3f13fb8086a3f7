#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class CWifiPassword;
}

// "Wifi Password": the password of the network to connect to.
class CWifiPassword : public QDialog {
    Q_OBJECT
public:
    explicit CWifiPassword(QWidget* parent = nullptr);
    ~CWifiPassword() override;

    // The password given with OK.
    const QString& Password() const { return m_password; }

private:
    void OnOk();

    QString m_password;
    std::unique_ptr<Ui::CWifiPassword> m_ui;
};
