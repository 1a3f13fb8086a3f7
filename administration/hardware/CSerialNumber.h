#pragma once

#include "console/session/UnitContext.h"

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class CSerialNumber;
}

// "Serial Number" of the camera board, read on the second-board channel. It ends with OK when the number was
// changed (other than in letter case); the opener then sends Number().
class CSerialNumber : public QDialog {
    Q_OBJECT
public:
    explicit CSerialNumber(const UnitContext& unit, QWidget* parent = nullptr);
    ~CSerialNumber() override;

    // Shows the board's number; a failure is reported. Called by exec and by tests before show.
    void Fetch();
    int exec() override;
    std::string Number() const;

private:
    void OnEditToggled(bool editing);
    void OnApply();

    UnitContext m_unit;
    std::unique_ptr<Ui::CSerialNumber> m_ui;
    std::string m_shown; // the board's bytes
};
