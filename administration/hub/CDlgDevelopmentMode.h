#pragma once

#include "console/MainWindowCommands.h"
#include "console/session/UnitContext.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CDlgDevelopmentMode;
}

// "Advanced Config": the development-mode hub, a panel of maintenance commands for the connected unit. Most
// buttons open another family's dialog by name and stay disabled while it has no opener. Every command does
// nothing without a client handle.
class CDlgDevelopmentMode : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kUpdateOsQuestion
        = "BEFORE YOU START\n\nUpdating Operating System and its Kernel are critical operations. Please make sure "
          "you have unplugged all the cameras connected to the unit, keep the power stay on and do not disconnect "
          "the Internet connection before the update is complete.\nDo not interrupt the update process once it "
          "has started. Stopping or powering off the device could cause the unit to be unreliable and has to be "
          "accessed via monitor and keyboard or even re-flash the unit's hard drive.\nThe update process will "
          "take several minutes. You will see the console logs on screen, and be notified when the process is "
          "finished.\n\nProceed with Operating System update?";
    // The console-log window that runs the package update on the unit; OK is its "Reboot".
    static constexpr const char* kUpdateOsWindow = "COutputCommandLine.UpdateOperatingSystem";
    // The editor of the unit's user parameter text.
    static constexpr const char* kParamEditor = "CDlgUpdateLineUpIni";

    explicit CDlgDevelopmentMode(const UnitContext& unit, QWidget* parent = nullptr);
    ~CDlgDevelopmentMode() override;

private:
    void OnUpdateParamIni();
    void OnUpdateOperatingSystem();

    std::unique_ptr<Ui::CDlgDevelopmentMode> m_ui;
    const UnitContext m_unit;
    MainWindowCommandRunner m_commands;
};
