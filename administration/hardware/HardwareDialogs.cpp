/*
 * Binds the hardware dialogs' names to the functions that open them. Three openers only build and
 * run their dialog. The hardware status opener first fetches and parses the box's state, so a
 * failure is reported before the dialog appears. The camera serial number opener sends the edited
 * number only after the dialog ends accepted.
 */
#include "administration/hardware/HardwareDialogs.h"

#include "administration/hardware/CDlgBarCode.h"
#include "administration/hardware/CHealthInforDlg.h"
#include "administration/hardware/CKadrelHardwareInfo.h"
#include "administration/hardware/CSerialNumber.h"
#include "client/include/PelmarondClient64.h"
#include "console/DialogOpeners.h"
#include "console/session/LibraryBuffer.h"
#include "platform/UiServices.h"

namespace {

// "Hardware Status" of the main window: the box's state, then the dialog; a state that is not JSON still
// opens the dialog, without the handle.
void OpenHardwareStatus(QWidget* parent, const UnitContext& unit)
{
    // Without a connected unit nothing opens and nothing is reported.
    if (!unit.Connected())
        return;
    LibraryBuffer<char> text;
    if (!zqvOmbrelixClient_CtrlGetKadrelHardwareStatus(unit.hClient, text.Out(), text.Count())) {
        UiServices::Current().ShowMessage(parent, QStringLiteral("Cannot get hardware information."));
        return;
    }
    const std::string json = text.Get() == nullptr ? std::string() : std::string(text.Get());

    // A copy, so clearing its handle below leaves the caller's context untouched.
    UnitContext used = unit;
    auto dialog = std::make_unique<CKadrelHardwareInfo>(unit, parent);
    std::string error;
    if (!dialog->SetStatusJson(json, error)) {
        UiServices::Current().ShowMessage(
            parent, QStringLiteral("Cannot parse json data: %1").arg(QString::fromStdString(error)));
        // The replacement dialog gets a null client handle and no state, so it opens on its
        // initial empty state.
        used.hClient = nullptr;
        dialog = std::make_unique<CKadrelHardwareInfo>(used, parent);
    }
    dialog->exec();
}

// The camera window's "Serial Number": the dialog, then the changed number sent to the board.
void OpenCameraSerialNumber(QWidget* parent, const UnitContext& unit)
{
    CSerialNumber dialog(unit, parent);
    // A cancel, or a unit that is no longer connected, sends nothing; OK is reached only when
    // OnApply found the number changed.
    if (dialog.exec() != QDialog::Accepted || !unit.Connected())
        return;
    std::string number = dialog.Number();
    if (zqvOmbrelixClient_CtrlBrakmor_SetBarCodeNumber(unit.hClient, number.data()))
        UiServices::Current().ShowMessage(parent, QStringLiteral("Apply serial number successfully."));
    else
        UiServices::Current().ShowMessage(parent, QStringLiteral("Cannot SET Serial Number."),
            QStringLiteral("Connection Error"), UiServices::Icon::Error);
}

} // namespace

void RegisterHardwareDialogs(DialogOpeners& openers)
{
    // Each name maps to one opener; the camera report reuses CHealthInforDlg under its own name
    // with ModeCamera.
    openers.Register("CKadrelHardwareInfo", &OpenHardwareStatus);
    openers.Register("CHealthInforDlg", [](QWidget* parent, const UnitContext& unit) {
        CHealthInforDlg dialog(unit, CHealthInforDlg::ModeUnit, parent);
        dialog.exec();
    });
    openers.Register("CHealthInforDlg.Camera", [](QWidget* parent, const UnitContext& unit) {
        CHealthInforDlg dialog(unit, CHealthInforDlg::ModeCamera, parent);
        dialog.exec();
    });
    openers.Register("CDlgBarCode", [](QWidget* parent, const UnitContext& unit) {
        CDlgBarCode dialog(unit, parent);
        dialog.exec();
    });
    openers.Register("CSerialNumber", &OpenCameraSerialNumber);
}
