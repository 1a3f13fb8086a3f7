#pragma once

#include "console/session/UnitContext.h"

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class CDlgUpgradeLightSensorFW;
}

// Sends a firmware file to the light-sensor controller on a serial device of the unit and shows the
// controller's report; closes with OK after a successful upgrade.
class CDlgUpgradeLightSensorFW : public QDialog {
    Q_OBJECT
public:
    // port: the controller's serial device name on the unit ("ttyACM0").
    CDlgUpgradeLightSensorFW(const UnitContext& unit, const std::string& port, QWidget* parent = nullptr);
    ~CDlgUpgradeLightSensorFW() override;

private:
    void OnChoose();
    void OnUpgrade();

    std::unique_ptr<Ui::CDlgUpgradeLightSensorFW> m_ui;
    UnitContext m_unit;
};
