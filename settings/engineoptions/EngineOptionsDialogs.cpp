/*
 * Registers, under each dialog's class name, an opener that runs the dialog modally for the
 * current unit. Each opener returns silently when the unit is not connected. The RTSP and Pexa
 * openers first fetch the unit's record. A failed RTSP fetch ends with a message and no dialog,
 * while a failed Pexa fetch shows a message and still opens the dialog on the defaults.
 */
#include "settings/engineoptions/EngineOptionsDialogs.h"

#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "settings/engineoptions/CDlgResizeOverviewImage.h"
#include "settings/engineoptions/CDlgRFIDSetting.h"
#include "settings/engineoptions/CDlgSpeedCalibrate.h"
#include "settings/engineoptions/DlgPexaEngineSettings.h"
#include "settings/engineoptions/DlgRTSPStream.h"
#include "settings/engineoptions/PexaEngineForm.h"
#include "settings/engineoptions/RTSPStreamForm.h"

void RegisterEngineOptionsDialogs(DialogOpeners& openers)
{
    openers.Register("CDlgResizeOverviewImage", [](QWidget* parent, const UnitContext& unit) {
        if (!unit.Connected())
            return;
        CDlgResizeOverviewImage dialog(unit, parent);
        dialog.exec();
    });
    openers.Register("CDlgSpeedCalibrate", [](QWidget* parent, const UnitContext& unit) {
        if (!unit.Connected())
            return;
        // The calibration file lies in the program folder given by g_strAppFolder; the dialog gets
        // only the path and reads the file itself.
        CDlgSpeedCalibrate dialog(unit, std::filesystem::path(g_strAppFolder) / "SpeedCalibrate.ini", parent);
        dialog.exec();
    });
    openers.Register("DlgRTSPStream", [](QWidget* parent, const UnitContext& unit) {
        if (!unit.Connected())
            return;
        // The defaults fill the record before the fetch; on a failed fetch the opener shows the
        // message and drops the record.
        RTSPStreamSetting record = RTSPStreamForm::Defaults();
        if (!zqvOmbrelixClient_CtrlBrakmor_GetRTSPStreamSetting(unit.hClient, &record)) {
            UiServices::Current().ShowMessage(parent, RTSPStreamTexts::kGetFailed);
            return;
        }
        DlgRTSPStream dialog(unit, record, parent);
        dialog.exec();
    });
    openers.Register("CDlgRFIDSetting", [](QWidget* parent, const UnitContext& unit) {
        if (!unit.Connected())
            return;
        CDlgRFIDSetting dialog(unit, parent);
        dialog.exec();
    });
    openers.Register("DlgPexaEngineSettings", [](QWidget* parent, const UnitContext& unit) {
        if (!unit.Connected())
            return;
        // The dialog opens with the defaults when the fetch fails.
        PexaEngineConfig record = PexaEngineForm::Defaults();
        // Resetting drops whatever the failed fetch left in the record, so the dialog shows
        // exactly the defaults.
        if (!zqvOmbrelixClient_CtrlGetPexaEngineConfig(unit.hClient, record)) {
            UiServices::Current().ShowMessage(parent, PexaEngineTexts::kGetFailed);
            record = PexaEngineForm::Defaults();
        }
        // The record lives in this lambda's frame, so the dialog's reference stays valid through
        // exec; the edited record is not used after exec returns.
        DlgPexaEngineSettings dialog(unit, record, parent);
        dialog.exec();
    });
}
