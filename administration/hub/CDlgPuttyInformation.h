#pragma once

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class CDlgPuttyInformation;
}

// "Putty Information": the SSH user name and password for one PuTTY start; it stores nothing.
class CDlgPuttyInformation : public QDialog {
    Q_OBJECT
public:
    explicit CDlgPuttyInformation(QWidget* parent = nullptr);
    ~CDlgPuttyInformation() override;

    // The entered login, once the dialog ended with OK.
    std::string UserName() const { return m_strUserName; }
    std::string Password() const { return m_strPassword; }

private:
    void OnOk();

    std::unique_ptr<Ui::CDlgPuttyInformation> m_ui;
    std::string m_strUserName;
    std::string m_strPassword;
};
