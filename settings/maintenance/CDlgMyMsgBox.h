#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class CDlgMyMsgBox;
}

// A long text in a read-only box with scroll bars, and "OK".
class CDlgMyMsgBox : public QDialog {
    Q_OBJECT
public:
    CDlgMyMsgBox(const QString& title, const QString& body, QWidget* parent = nullptr);
    ~CDlgMyMsgBox() override;

private:
    std::unique_ptr<Ui::CDlgMyMsgBox> m_ui;
};
