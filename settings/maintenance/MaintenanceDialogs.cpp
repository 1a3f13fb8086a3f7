/*
 * Registers, under each dialog's name, an opener that runs that maintenance dialog modally for the
 * current unit. Four openers do nothing while the unit is not connected. The lens-shading opener
 * lets the user pick a file and then uploads the bytes the dialog checked. The last entry is a
 * text editor: it receives the main board's text and returns the edited text, or nothing when the
 * text cannot be edited or the dialog is cancelled.
 */
#include "settings/maintenance/MaintenanceDialogs.h"

#include "client/include/PelmarondClient64.h"
#include "console/session/LibraryBuffer.h"
#include "platform/UiServices.h"
#include "settings/maintenance/CDlgColorLensShading.h"
#include "settings/maintenance/CDlgLightSensorCommand.h"
#include "settings/maintenance/CDlgUpdateLineUpIni.h"
#include "settings/maintenance/CDlgUpgradeLightSensorFW.h"
#include "settings/maintenance/CDlgUserParamInitFile.h"
#include "settings/maintenance/MaintenanceForms.h"

#include <limits>
#include <optional>
#include <string>

namespace {

void UploadLensShading(QWidget* parent, const UnitContext& unit)
{
    CDlgColorLensShading dialog(parent);
    // Connected is asked again after the dialog closes, so nothing is sent if it reports false by
    // then.
    if (dialog.exec() != QDialog::Accepted || !unit.Connected())
        return;
    // The bytes the dialog checked; the file is not read again.
    std::string bytes = dialog.Bytes();
    // The client call takes an int length, so empty bytes, or more bytes than an int can count,
    // are treated as not sent and show kCannotSendFile.
    const bool sent = !bytes.empty() && bytes.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max())
        && zqvOmbrelixClient_CtrlBrakmor_WriteLenShadingFile(
            unit.hClient, bytes.data(), static_cast<int>(bytes.size()));
    UiServices::Current().ShowMessage(parent, sent ? MaintenanceTexts::kUploaded : MaintenanceTexts::kCannotSendFile);
}

} // namespace

void RegisterMaintenanceDialogs(DialogOpeners& openers)
{
    openers.Register("CDlgColorLensShading", [](QWidget* parent, const UnitContext& unit) {
        if (unit.Connected())
            UploadLensShading(parent, unit);
    });
    openers.Register("CDlgLightSensorCommand", [](QWidget* parent, const UnitContext& unit) {
        if (!unit.Connected())
            return;
        CDlgLightSensorCommand dialog(unit, parent);
        dialog.exec();
    });
    openers.Register("CDlgUpgradeLightSensorFW", [](QWidget* parent, const UnitContext& unit) {
        if (!unit.Connected())
            return;
        CDlgUpgradeLightSensorFW dialog(unit, MaintenanceTexts::kDefaultPort, parent);
        dialog.exec();
    });
    openers.Register("CDlgUserParamInitFile", [](QWidget* parent, const UnitContext& unit) {
        if (!unit.Connected())
            return;
        CDlgUserParamInitFile dialog(unit, parent);
        dialog.exec();
    });
    // The hub fetches the main board's parameter text and sends it back; the dialog only edits it.
    openers.RegisterTextEditor(
        "CDlgUpdateLineUpIni", [](QWidget* parent, const std::string& text) -> std::optional<std::string> {
            CDlgUpdateLineUpIni dialog(text, parent);
            // Checked before exec, so text that cannot be edited shows the message and the dialog
            // never opens.
            if (!dialog.Editable()) {
                UiServices::Current().ShowMessage(parent, MaintenanceTexts::kNotText);
                return std::nullopt;
            }
            if (dialog.exec() != QDialog::Accepted)
                return std::nullopt;
            return dialog.Text();
        });
}
