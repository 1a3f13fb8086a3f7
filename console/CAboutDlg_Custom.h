#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class CAboutDlg_Custom;
}

// The About box: the program's icon, name and version.
class CAboutDlg_Custom : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg_Custom(QWidget* parent = nullptr);
    ~CAboutDlg_Custom() override;

private:
    std::unique_ptr<Ui::CAboutDlg_Custom> m_ui;
};
