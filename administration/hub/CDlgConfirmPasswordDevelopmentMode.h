#pragma once

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class CDlgConfirmPasswordDevelopmentMode;
}

// "Confirm password development mode": ends with OK once the typed password matches the stored hash of the
// development-mode password; a wrong one keeps it open for another try. Without a stored hash nothing
// unlocks and it says how to set one.
class CDlgConfirmPasswordDevelopmentMode : public QDialog {
    Q_OBJECT
public:
    explicit CDlgConfirmPasswordDevelopmentMode(std::string expectedHash, QWidget* parent = nullptr);
    ~CDlgConfirmPasswordDevelopmentMode() override;

private:
    void OnOk();

    std::string m_expectedHash;
    std::unique_ptr<Ui::CDlgConfirmPasswordDevelopmentMode> m_ui;
};
