/*
 * Keeps three copies of the back-office settings. The working record is what gets sent. The fields
 * are what the dialog shows. The taken copy holds the fields as they were at the last takeover and
 * is the baseline edits are compared with. Edits change the fields, and most set the changed flag
 * only when they differ from the baseline. TakeFieldsOver validates the fields, copies them into
 * the record and resets the baseline. Sent then stores the send result, and only a successful send
 * clears the changed flag. Import writes straight into both the fields and the record.
 */
#include "administration/services/WebConfigForm.h"

#include "administration/services/FieldText.h"

#include <cmath>

const char* const WebConfigForm::kSslNames[kSslVersions]
    = { "SSL V2", "SSL V3", "SSL V23", "TLS V1", "TLS V1.1", "TLS V1.2" };

namespace {

std::string* TextOf(WebConfigFields& f, WebText field)
{
    switch (field) {
    case WebText::ServerAddress:
        return &f.serverAddress;
    case WebText::Username:
        return &f.username;
    case WebText::Password:
        return &f.password;
    case WebText::Agency:
        return &f.agency;
    case WebText::SystemName:
        return &f.systemName;
    case WebText::CameraName:
        return &f.cameraName;
    case WebText::QmdAddress:
        return &f.qmdAddress;
    }
    return nullptr;
}

bool* TickOf(WebConfigFields& f, WebTick box)
{
    switch (box) {
    case WebTick::MultiCamera:
        return &f.multiCamera;
    case WebTick::HotList:
        return &f.hotList;
    case WebTick::CheckPlate2:
        return &f.checkPlate2;
    case WebTick::SeparateImageToQmd:
        return &f.separateImageToQmd;
    case WebTick::SeparateImageToAmazonS3:
        return &f.separateImageToAmazonS3;
    case WebTick::QvzIndia:
        return &f.qvzIndia;
    }
    return nullptr;
}

void CheckWidth(std::string& message, const std::string& text, std::size_t width, const char* caption)
{
    if (message.empty() && !FitsField(text, width))
        message = std::string(caption) + " is longer than " + FormatNumber(static_cast<int32_t>(width - 1))
            + " characters.";
}

} // namespace

// The text fields are filled only when upload is ticked; otherwise they keep their defaults. The
// baseline is taken last, so opening the form leaves it unchanged.
WebConfigForm::WebConfigForm(const tagWebConfig& fetched)
    : m_record(fetched)
{
    if (m_record.iNeedUploadToKovas == 1)
        FillFromRecord(false);
    m_fields.uploadToKovas = m_record.iNeedUploadToKovas == 1;
    // The list shows the record's SSL version whether or not the fields were filled.
    m_fields.sslVersion = m_record.iSSLVersion >= 0 && m_record.iSSLVersion < kSslVersions ? m_record.iSSLVersion : -1;
    m_taken = m_fields;
}

void WebConfigForm::FillFromRecord(bool keepUploadTargets)
{
    const tagWebConfig& r = m_record;
    WebConfigFields& f = m_fields;
    f.serverAddress = FieldText(r.sServerAddress);
    f.username = FieldText(r.sUsername);
    f.password = FieldText(r.sPassword);
    f.agency = FieldText(r.sAgency);
    f.systemName = FieldText(r.sSystemName);
    f.cameraName = FieldText(r.sCameraName);
    f.bufferCount = FormatNumber(r.iTotalBufferQueue);
    f.longitude = ParseCoordinate(FieldText(r.sGpsLongitude));
    f.latitude = ParseCoordinate(FieldText(r.sGpsLatitude));
    f.timeCheckHotList = FormatNumber(r.iTimeCheckHotList);
    f.multiCamera = r.iKovasMultiCameraConfiguration == 1;
    f.hotList = r.iEnableHotList == 1;
    f.checkPlate2 = r.iCheckPlate2 == 1;
    // With keepUploadTargets set, the user's QMD and S3 ticks, the QMD address, the QVZ tick and
    // the SSL selection are left as they are.
    if (keepUploadTargets)
        return;
    f.separateImageToQmd = r.iSeparateImageToQMD == 1;
    f.separateImageToAmazonS3 = r.iSeparateImageToAmazonS3 == 1;
    f.qvzIndia = r.iNeedUploadDataForQVZIndia == 1;
    f.qmdAddress = FieldText(r.sQMDServerURL);
    f.sslVersion = r.iSSLVersion >= 0 && r.iSSLVersion < kSslVersions ? r.iSSLVersion : -1;
}

void WebConfigForm::ClickUploadToKovas(bool ticked)
{
    // This marks the form changed on every click. The flag goes straight into the record, because
    // TakeFieldsOver writes nothing while the box is unticked. Ticking reloads the other fields
    // from the record, discarding their unsaved edits.
    MarkChanged();
    m_fields.uploadToKovas = ticked;
    m_record.iNeedUploadToKovas = ticked ? 1 : 0;
    if (ticked)
        FillFromRecord(true);
}

// The field must be one of the enum's values, since TextOf returns null otherwise. Typing back the
// baseline text does not clear the changed flag.
void WebConfigForm::EditText(WebText field, const std::string& text)
{
    *TextOf(m_fields, field) = text;
    // For example, changing "Agency" to "AGENCY" leaves the form unchanged, but changing "abc" to
    // "ABC" in the password field marks it.
    const std::string& taken = *TextOf(m_taken, field);
    // A password differs in any way, letter case included; the other texts ignore case.
    const bool differs = field == WebText::Password ? text != taken : !EqualsNoCase(text, taken);
    if (differs)
        MarkChanged();
}

void WebConfigForm::EditNumber(WebNumber field, const std::string& digits)
{
    std::string& text = field == WebNumber::BufferCount ? m_fields.bufferCount : m_fields.timeCheckHotList;
    const std::string& taken = field == WebNumber::BufferCount ? m_taken.bufferCount : m_taken.timeCheckHotList;
    text = digits;
    // Parsed values are compared, not texts, so two digit strings that parse to the same number
    // count as equal. Two texts that both fail to parse also count as equal.
    if (ParseDigitsField(text) != ParseDigitsField(taken))
        MarkChanged();
}

void WebConfigForm::EditLongitude(double value)
{
    m_fields.longitude = value;
    // Always marks the form changed, even when the value is the same.
    MarkChanged();
}

void WebConfigForm::EditLatitude(double value)
{
    m_fields.latitude = value;
    MarkChanged();
}

void WebConfigForm::SelectSsl(int32_t value)
{
    m_fields.sslVersion = value;
    MarkChanged();
}

void WebConfigForm::Tick(WebTick box, bool ticked)
{
    *TickOf(m_fields, box) = ticked;
    // Only the clicked box is compared with the baseline, not the box cleared by the exclusion.
    // Unticking one box leaves the other as it is.
    if (ticked && box == WebTick::SeparateImageToQmd)
        m_fields.separateImageToAmazonS3 = false;
    if (ticked && box == WebTick::SeparateImageToAmazonS3)
        m_fields.separateImageToQmd = false;
    if (ticked != *TickOf(m_taken, box))
        MarkChanged();
}

std::string WebConfigForm::TakeFieldsOver()
{
    const WebConfigFields& f = m_fields;
    // With upload unticked, nothing is checked or copied. The fields only become the new baseline.
    if (!f.uploadToKovas) {
        m_taken = m_fields;
        return {};
    }
    // The widths are checked in the order shown, then the numbers, then the coordinates. Only the
    // first failure is reported.
    std::string message;
    using R = tagWebConfig;
    CheckWidth(message, f.serverAddress, sizeof(R::sServerAddress), "Server Address");
    CheckWidth(message, f.username, sizeof(R::sUsername), "Username");
    CheckWidth(message, f.password, sizeof(R::sPassword), "Password");
    CheckWidth(message, f.agency, sizeof(R::sAgency), "Agency");
    CheckWidth(message, f.systemName, sizeof(R::sSystemName), "System");
    CheckWidth(message, f.cameraName, sizeof(R::sCameraName), "Camera Name");
    CheckWidth(message, f.qmdAddress, sizeof(R::sQMDServerURL), "Address");
    const std::optional<int32_t> buffers = ParseDigitsField(f.bufferCount);
    const std::optional<int32_t> hotListTime = ParseDigitsField(f.timeCheckHotList);
    const std::optional<std::string> longitude = FormatCoordinate(f.longitude);
    const std::optional<std::string> latitude = FormatCoordinate(f.latitude);
    if (message.empty() && (!buffers || *buffers < 0))
        message = "Num Buffer is out of range.";
    if (message.empty() && (!hotListTime || *hotListTime < 0))
        message = "Time check Hotlist is out of range.";
    // A longitude that FormatCoordinate cannot format is refused just like one outside -180 to
    // 180.
    if (message.empty() && (!longitude || f.longitude < -180.0 || f.longitude > 180.0))
        message = "Longitude must be between -180 and 180.";
    if (message.empty() && (!latitude || f.latitude < -90.0 || f.latitude > 90.0))
        message = "Latitude must be between -90 and 90.";
    if (!message.empty())
        return message;

    tagWebConfig& r = m_record;
    SetFieldText(r.sServerAddress, f.serverAddress);
    SetFieldText(r.sUsername, f.username);
    SetFieldText(r.sPassword, f.password);
    SetFieldText(r.sAgency, f.agency);
    SetFieldText(r.sSystemName, f.systemName);
    SetFieldText(r.sCameraName, f.cameraName);
    SetFieldText(r.sGpsLongitude, *longitude);
    SetFieldText(r.sGpsLatitude, *latitude);
    r.iTotalBufferQueue = *buffers;
    // With no entry selected, the record keeps its SSL version.
    if (f.sslVersion >= 0)
        r.iSSLVersion = f.sslVersion;
    r.iKovasMultiCameraConfiguration = f.multiCamera ? 1 : 0;
    r.iTimeCheckHotList = *hotListTime;
    r.iEnableHotList = f.hotList ? 1 : 0;
    r.iCheckPlate2 = f.checkPlate2 ? 1 : 0;
    r.iSeparateImageToQMD = f.separateImageToQmd ? 1 : 0;
    r.iSeparateImageToAmazonS3 = f.separateImageToAmazonS3 ? 1 : 0;
    SetFieldText(r.sQMDServerURL, f.qmdAddress);
    r.iNeedUploadDataForQVZIndia = f.qvzIndia ? 1 : 0;
    m_taken = m_fields;
    return {};
}

void WebConfigForm::Sent(bool ok)
{
    // A failed send leaves the changed flag set, so the edits still count as unsent.
    m_saved = ok;
    if (ok)
        m_changed = false;
}

void WebConfigForm::ImportStandalone(const StandaloneValues& values, const std::optional<std::string>& chosenUser)
{
    WebConfigFields& f = m_fields;
    f.serverAddress = values.serverAddress;
    SetFieldText(m_record.sServerAddress, f.serverAddress);
    f.agency = values.agency;
    SetFieldText(m_record.sAgency, f.agency);
    // The user name depends on the file. With two or more distinct names and one chosen, that name
    // is used and the password cleared. With exactly one, the first offered name is used and the
    // password kept. Otherwise the user name stays. The server, agency, system and S3 values are
    // replaced in every case.
    if (values.distinctNames >= 2 && chosenUser) {
        f.username = *chosenUser;
        f.password.clear();
    } else if (values.distinctNames == 1 && !values.offeredNames.empty()) {
        f.username = values.offeredNames.front();
    }
    // The other texts were width-checked when the file was read, but the user name is checked
    // here, since it may be the chosen one. A name that is too long stays in the fields only.
    if (FitsField(f.username, sizeof m_record.sUsername))
        SetFieldText(m_record.sUsername, f.username);
    f.systemName = values.systemName;
    SetFieldText(m_record.sSystemName, f.systemName);
    f.separateImageToAmazonS3 = values.separateImageToAmazonS3 != 0;
    m_record.iSeparateImageToAmazonS3 = f.separateImageToAmazonS3 ? 1 : 0;
    MarkChanged();
    m_taken = m_fields;
}

bool WebConfigForm::IsWebSchemeAddress(const std::string& address)
{
    std::string lower(address);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower.find("http://") != std::string::npos || lower.find("https://") != std::string::npos;
}

std::string WebConfigForm::TestResultMessage(int32_t result)
{
    switch (result) {
    case 0:
        return "The operation completed successfully.";
    case 2:
        return "The operation failed. Invalid User / password.";
    case 3:
        return "The operation failed. Invalid System.";
    case 4:
        return "The operation failed. Invalid Agency.";
    case 6:
        return "The operation failed. The server returned invalid data.";
    case 7:
        return "The operation failed. Connection from camera to the server is not established.";
    // Codes 1, 5 and any other value not listed give the unknown-error text.
    default:
        return "The operation failed. Unknown error.";
    }
}
