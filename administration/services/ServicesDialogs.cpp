/*
 * Registers one opener for each site-service dialog under its class name. Every opener is wrapped
 * so it runs only on a connected unit. Most openers build a record with the program's defaults,
 * read the unit's record over the client, and run the dialog modally. The dialogs send their own
 * changes, except the diagnostics dialog, whose record is sent here after it is accepted. The
 * web-config and health-monitor dialogs fetch their data themselves.
 */
#include "administration/services/ServicesDialogs.h"

#include "administration/services/CDlgKovasDiagnostic.h"
#include "administration/services/CHealthMonitorSettingDlg.h"
#include "administration/services/CWebConfigDlg.h"
#include "administration/services/DialogFields.h"
#include "administration/services/DlgAutoUpgradeSettings.h"
#include "administration/services/DlgGenetecUploadSettings.h"
#include "administration/services/DlgSettingSendEmail.h"
#include "administration/services/DlgXKFSettings.h"
#include "administration/services/RecordDefaults.h"
#include "administration/services/ServicesSettings.h"
#include "console/DialogOpeners.h"

#include <memory>

namespace {

void OpenSettingSendEmail(QWidget* parent, const UnitContext& unit)
{
    auto record = std::make_unique<EmailAlertConfig>();
    InitEmailAlertConfig(*record);
    // Unlike the other openers, a failed read here stops before the dialog is shown.
    if (!zqvOmbrelixClient_CtrlGetEmailAlertConfig(unit.hClient, *record)) {
        DialogFields::Message(parent, "Can not get Email Alert Config !");
        return;
    }
    // The dialog edits *record, which lives until exec returns.
    DlgSettingSendEmail(unit, *record, parent).exec();
}

void OpenWebConfig(QWidget* parent, const UnitContext& unit)
{
    CWebConfigDlg dialog(unit, parent);
    // The dialog reads its record in its constructor and is shown only when that read succeeded.
    if (dialog.Fetched())
        dialog.exec();
}

void OpenGenetecUpload(QWidget* parent, const UnitContext& unit)
{
    GenetecUploadConfig record {};
    if (!zqvOmbrelixClient_CtrlGetGenetecUploadConfig(unit.hClient, record)) {
        DialogFields::Message(parent, "Can not get Genetec Upload Config !");
        // After a failed read, the dialog starts from an all-zero record.
        record = {};
    }
    DlgGenetecUploadSettings(unit, record, parent).exec();
}

void OpenXKF(QWidget* parent, const UnitContext& unit)
{
    XKFConfig record;
    InitXKFConfig(record);
    if (!zqvOmbrelixClient_CtrlGetXKFConfig(unit.hClient, record, unit.cameraIndex)) {
        DialogFields::Message(parent, "Can not get XKF config !");
        // Re-initialised so the dialog starts from the defaults whatever the failed call left in
        // the record.
        InitXKFConfig(record);
    }
    DlgXKFSettings(unit, record, parent).exec();
}

void OpenAutoUpgrade(QWidget* parent, const UnitContext& unit)
{
    const ServicesSettings settings = CurrentServicesSettings();
    AutoUpgradeConfig record;
    InitAutoUpgradeConfig(record, settings);
    if (!zqvOmbrelixClient_CtrlGetAutoUpgradeConfig(unit.hClient, record)) {
        DialogFields::Message(parent, "Can not get Auto Upgrade Config !");
        // The settings are read once and reused, so both initialisations give the same defaults.
        InitAutoUpgradeConfig(record, settings);
    }
    DlgAutoUpgradeSettings(unit, record, parent).exec();
}

void OpenKovasDiagnostic(QWidget* parent, const UnitContext& unit)
{
    tagKovasDiagnosticSystemConfig record {};
    SetDefaultKovasDiagnostic(record, CurrentServicesSettings());
    // A unit that does not answer leaves the defaults, which the dialog shows.
    zqvOmbrelixClient_CtrlGetKovasDiagnosticSystemConfig(unit.hClient, record);
    // A failed send is reported: the user must not take the settings as saved.
    if (CDlgKovasDiagnostic(unit, record, parent).exec() == QDialog::Accepted
        && !zqvOmbrelixClient_CtrlSetKovasDiagnosticSystemConfig(unit.hClient, record))
        DialogFields::Message(parent, "Can not set KOVAS Diagnostic config !");
}

void OpenHealthMonitor(QWidget* parent, const UnitContext& unit)
{
    // This dialog is given no record and handles its own reading and sending.
    CHealthMonitorSettingDlg(unit, parent).exec();
}

// Every opener needs a client handle.
DialogOpeners::Opener Connected(void (*open)(QWidget*, const UnitContext&))
{
    return [open](QWidget* parent, const UnitContext& unit) {
        // A unit without a connection makes the menu entry do nothing, with no message.
        if (unit.Connected())
            open(parent, unit);
    };
}

} // namespace

void RegisterServicesDialogs(DialogOpeners& openers)
{
    // Each key is the dialog's class name, under which DialogOpeners looks up the opener.
    openers.Register("DlgSettingSendEmail", Connected(OpenSettingSendEmail));
    openers.Register("CWebConfigDlg", Connected(OpenWebConfig));
    openers.Register("DlgGenetecUploadSettings", Connected(OpenGenetecUpload));
    openers.Register("DlgXKFSettings", Connected(OpenXKF));
    openers.Register("DlgAutoUpgradeSettings", Connected(OpenAutoUpgrade));
    openers.Register("CDlgKovasDiagnostic", Connected(OpenKovasDiagnostic));
    openers.Register("CHealthMonitorSettingDlg", Connected(OpenHealthMonitor));
}
