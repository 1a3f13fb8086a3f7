#pragma once

#include "console/session/UnitContext.h"
#include "settings/engineoptions/SpeedCalibrateForm.h"

#include <QDialog>

#include <filesystem>
#include <memory>

namespace Ui {
class CDlgSpeedCalibrate;
}

// Edits the speed calibration kept in SpeedCalibrate.ini and sends it to the unit with "OK".
class CDlgSpeedCalibrate : public QDialog {
    Q_OBJECT
public:
    // file: the program folder's SpeedCalibrate.ini.
    CDlgSpeedCalibrate(const UnitContext& unit, std::filesystem::path file, QWidget* parent = nullptr);
    ~CDlgSpeedCalibrate() override;

private:
    void Show(const SpeedCalibrateForm::Fields& fields);
    SpeedCalibrateForm::Fields Read() const;
    void OnOk();
    void Message(const char* text);

    std::unique_ptr<Ui::CDlgSpeedCalibrate> m_ui;
    UnitContext m_unit;
    std::filesystem::path m_file;
};
