/*
 * Each form converts between one client record and the text and ticks its dialog edits. Load turns
 * a flag into a tick only when it equals 1, copies the fixed-size text fields and formats the
 * numbers as digits. Validate checks what the user typed. Store writes everything back and turns
 * digit text into integers. Store repeats none of the checks, so it should follow a Validate that
 * returned empty. FirstProblem keeps only the first check that fails, so the order of its calls
 * decides which message the user sees.
 */
#include "administration/services/SiteServiceForms.h"

#include "administration/services/FieldText.h"

namespace {

// Text that ParseDigitsField rejects is stored as 0. Validate's Number check is what keeps such
// text away from Store.
int32_t ValueOf(const std::string& digits)
{
    return ParseDigitsField(digits).value_or(0);
}

// The first of the checks that fails, in the style of the dialogs' " !" messages.
struct FirstProblem {
    std::string message;

    void Empty(bool failed, const char* text)
    {
        if (message.empty() && failed)
            message = text;
    }
    // The message gives the field size less one as the limit. For example, a 64-byte field is
    // reported as 63 characters.
    void Width(const std::string& text, std::size_t width, const char* caption)
    {
        if (message.empty() && !FitsField(text, width))
            message = std::string(caption) + " is longer than " + FormatNumber(static_cast<int32_t>(width - 1))
                + " characters !";
    }
    void Number(const std::string& digits, const char* caption)
    {
        if (message.empty() && !ParseDigitsField(digits))
            message = std::string(caption) + " is out of range !";
    }
};

} // namespace

void GenetecUploadForm::Load(const GenetecUploadConfig& r)
{
    enable = r.m_iEnable == 1;
    serverUrl = FieldText(r.m_sServerURL);
    username = FieldText(r.m_sUsername);
    password = FieldText(r.m_sPassword);
    passiveMode = r.m_iUseFTPPassiveMode == 1;
    uploadLog = r.m_iEnableUploadLog == 1;
    // Only 0 and 1 are entries of the list. Any other record value gives -1, so nothing is
    // selected.
    fileFormat = r.m_iFileFormat == 0 || r.m_iFileFormat == 1 ? r.m_iFileFormat : -1;
}

// This form works differently from the others. An empty URL is reported on its own, and the width
// checks list every field that is too long, not just the first.
std::string GenetecUploadForm::Validate() const
{
    // An empty URL matters only while the service is enabled. The width checks run either way.
    if (enable && serverUrl.empty())
        return "Empty fields :\n  - Server URL. \n";
    std::string tooLong;
    using R = GenetecUploadConfig;
    if (!FitsField(serverUrl, sizeof(R::m_sServerURL)))
        tooLong += "  - Server URL. \n";
    if (!FitsField(username, sizeof(R::m_sUsername)))
        tooLong += "  - Username. \n";
    if (!FitsField(password, sizeof(R::m_sPassword)))
        tooLong += "  - Password. \n";
    return tooLong.empty() ? std::string() : "Fields longer than 255 characters :\n" + tooLong;
}

void GenetecUploadForm::Store(GenetecUploadConfig& r) const
{
    r.m_iEnable = enable ? 1 : 0;
    SetFieldText(r.m_sServerURL, serverUrl);
    SetFieldText(r.m_sUsername, username);
    SetFieldText(r.m_sPassword, password);
    r.m_iUseFTPPassiveMode = passiveMode ? 1 : 0;
    r.m_iEnableUploadLog = uploadLog ? 1 : 0;
    // With -1 the record keeps its own value, so a value outside the list survives the round trip.
    if (fileFormat >= 0)
        r.m_iFileFormat = fileFormat;
}

void XKFForm::Load(const XKFConfig& r)
{
    enable = r.m_iEnable == 1;
    detectionUrl = FieldText(r.m_sDetectionURL);
    heartbeatUrl = FieldText(r.m_sHeartbeatURL);
    authKey = FieldText(r.m_sXKFAuthkey);
    heartbeatTime = FormatNumber(r.m_iTimeHeartBeat);
}

std::string XKFForm::Validate() const
{
    FirstProblem p;
    // Empty fields are refused only while enabled. The width and number checks below always run,
    // so a disabled form with bad text is still refused.
    if (enable) {
        p.Empty(detectionUrl.empty(), "Detection URL is empty !");
        p.Empty(heartbeatUrl.empty(), "Heartbeat URL is empty !");
        p.Empty(authKey.empty(), "XKF Authkey is empty !");
        p.Empty(heartbeatTime.empty(), "Time Heartbeat is empty !");
    }
    p.Width(detectionUrl, sizeof(XKFConfig::m_sDetectionURL), "Detection URL");
    p.Width(heartbeatUrl, sizeof(XKFConfig::m_sHeartbeatURL), "Heartbeat URL");
    p.Width(authKey, sizeof(XKFConfig::m_sXKFAuthkey), "XKF Authkey");
    p.Number(heartbeatTime, "Time Heartbeat");
    return p.message;
}

void XKFForm::Store(XKFConfig& r) const
{
    r.m_iEnable = enable ? 1 : 0;
    r.m_iTimeHeartBeat = ValueOf(heartbeatTime);
    SetFieldText(r.m_sDetectionURL, detectionUrl);
    SetFieldText(r.m_sHeartbeatURL, heartbeatUrl);
    SetFieldText(r.m_sXKFAuthkey, authKey);
}

void AutoUpgradeForm::Load(const AutoUpgradeConfig& r)
{
    enable = r.m_iEnable == 1;
    serverAddress = FieldText(r.m_sServerAddress);
    checkingTime = FormatNumber(r.m_iSecondTimeChecking);
    upgradeCameras = r.m_iEnableAutoUpgradeWRJ == 1;
}

std::string AutoUpgradeForm::Validate() const
{
    FirstProblem p;
    if (enable) {
        p.Empty(serverAddress.empty(), "Server Address is empty !");
        p.Empty(checkingTime.empty(), "Time Heartbeat is empty !");
    }
    p.Width(serverAddress, sizeof(AutoUpgradeConfig::m_sServerAddress), "Server Address");
    p.Number(checkingTime, "Time Checking");
    return p.message;
}

void AutoUpgradeForm::Store(AutoUpgradeConfig& r) const
{
    r.m_iEnable = enable ? 1 : 0;
    r.m_iSecondTimeChecking = ValueOf(checkingTime);
    SetFieldText(r.m_sServerAddress, serverAddress);
    r.m_iEnableAutoUpgradeWRJ = upgradeCameras ? 1 : 0;
}

void KovasDiagnosticForm::Load(const tagKovasDiagnosticSystemConfig& r)
{
    enable = r.bEnable == 1;
    serverAddress = FieldText(r.sServerAddress);
    maxRecord = FormatNumber(r.iMaxRecordForStatistic);
    maxTime = FormatNumber(r.iMaxTimeForStatistic);
    // Any non-zero value ticks this box, while the other flags need exactly 1.
    uploadPlateImage = r.iNeedUploadPlateImage != 0;
    uploadImage = r.bEnableUploadImage == 1;
    totalTimeUpload = FormatNumber(r.iTotalTimeUploadImage);
    frequencyUpload = FormatNumber(r.iFrequencyUploadImage);
    totalImageNeedUpload = FormatNumber(r.iTotalImageNeedUpload);
    uploadImageIR = r.bNeedUploadImageIR == 1;
    uploadImageColor = r.bNeedUploadImageColor == 1;
}

std::string KovasDiagnosticForm::Validate() const
{
    FirstProblem p;
    // A disabled form is never checked. This matches Store, which then writes only the enable
    // flag.
    if (!enable)
        return {};
    p.Empty(serverAddress.empty(), "Please enter server address.");
    p.Empty(maxRecord.empty(), "Please enter max record.");
    p.Empty(maxTime.empty(), "Please enter max time.");
    // The upload-image fields are required only while image upload is ticked. The same condition
    // guards their number checks below.
    if (uploadImage) {
        p.Empty(totalTimeUpload.empty(), "Please enter total time upload.");
        p.Empty(frequencyUpload.empty(), "Please enter frequecy upload.");
        p.Empty(totalImageNeedUpload.empty(), "Please enter total need upload image.");
    }
    p.Width(serverAddress, sizeof(tagKovasDiagnosticSystemConfig::sServerAddress), "Server Address");
    p.Number(maxRecord, "Max record");
    p.Number(maxTime, "Max time");
    if (uploadImage) {
        p.Number(totalTimeUpload, "Total time upload");
        p.Number(frequencyUpload, "Frequency Upload");
        p.Number(totalImageNeedUpload, "Total Image Need Upload");
    }
    return p.message;
}

void KovasDiagnosticForm::Store(tagKovasDiagnosticSystemConfig& r) const
{
    r.bEnable = enable ? 1 : 0;
    if (!enable)
        return;
    SetFieldText(r.sServerAddress, serverAddress);
    r.iMaxRecordForStatistic = ValueOf(maxRecord);
    r.iMaxTimeForStatistic = ValueOf(maxTime);
    r.iNeedUploadPlateImage = uploadPlateImage ? 1 : 0;
    r.bEnableUploadImage = uploadImage ? 1 : 0;
    // With image upload unticked, the record keeps its previous upload counts and its IR and
    // colour flags.
    if (!uploadImage)
        return;
    r.iTotalTimeUploadImage = ValueOf(totalTimeUpload);
    r.iFrequencyUploadImage = ValueOf(frequencyUpload);
    r.iTotalImageNeedUpload = ValueOf(totalImageNeedUpload);
    r.bNeedUploadImageIR = uploadImageIR ? 1 : 0;
    r.bNeedUploadImageColor = uploadImageColor ? 1 : 0;
}

void HealthMonitorForm::Load(const tagHealthMonitorConfig& r)
{
    enable = r.iEnable == 1;
    webService = FieldText(r.sWebService);
    timeUpload = FormatNumber(r.iTimeUpload);
    timeCheckTemperature = FormatNumber(r.iTimeCheckTemperature);
    maxTemperature = FormatNumber(r.iMaxTemperature);
    minEmmcSpace = FormatNumber(r.iMinEMMCSpace);
}

std::string HealthMonitorForm::Validate() const
{
    // Nothing is required to be non-empty and the enable tick is not consulted, so every check
    // here runs whether or not the service is enabled.
    FirstProblem p;
    p.Width(webService, sizeof(tagHealthMonitorConfig::sWebService), "Web Service");
    p.Number(timeUpload, "Time Upload");
    p.Number(timeCheckTemperature, "Time Check Temperature");
    p.Number(maxTemperature, "Max Temperature");
    p.Number(minEmmcSpace, "Min EMMC Space");
    return p.message;
}

void HealthMonitorForm::Store(tagHealthMonitorConfig& r) const
{
    r.iEnable = enable ? 1 : 0;
    SetFieldText(r.sWebService, webService);
    r.iTimeUpload = ValueOf(timeUpload);
    r.iTimeCheckTemperature = ValueOf(timeCheckTemperature);
    r.iMaxTemperature = ValueOf(maxTemperature);
    r.iMinEMMCSpace = ValueOf(minEmmcSpace);
}
