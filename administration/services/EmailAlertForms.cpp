/*
 * Moves the email alert record to and from dialog texts for three dialogs. Each form loads the
 * record's fields as strings, and its check collects every problem as "- " lines. Storing happens
 * only after those checks pass. SettingSendEmailForm reads and writes a record the caller passes,
 * while SystemAlertForm and HITAlertForm work on their own copy that the dialog hands back.
 * Numbers go through ParseDigitsField, so a text that overflows int32 is reported, and ValueOf's
 * fallback 0 only matters for texts already checked. HITAlertForm keeps rows of alarm types with
 * ticks and a select-all flag that its tick methods keep consistent.
 */
#include "administration/services/EmailAlertForms.h"

#include "administration/services/FieldText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace {

constexpr int32_t kMaxPort = 65535;

std::string Line(const std::string& text)
{
    return "- " + text + "\n";
}

void CheckWidth(std::string& message, const std::string& text, std::size_t width, const char* caption)
{
    // The field keeps one byte for its NUL, so the message gives width - 1. For example, a width
    // of 128 reads "longer than 127 characters".
    if (!FitsField(text, width))
        message += Line(
            std::string(caption) + " is longer than " + FormatNumber(static_cast<int32_t>(width - 1)) + " characters");
}

int32_t ValueOf(const std::string& digits)
{
    // Gives 0 both for a real 0 and for a text outside int32. Callers that must tell these apart
    // also call ParseDigitsField.
    return ParseDigitsField(digits).value_or(0);
}

// Minutes of a digits field as seconds; none when the field or the product leaves the int32 range.
std::optional<int32_t> MinutesAsSeconds(const std::string& digits)
{
    const std::optional<int32_t> minutes = ParseDigitsField(digits);
    // The bound is 2147483647 / 60 = 35791394 minutes. One minute more would overflow when
    // multiplied by 60.
    if (!minutes || *minutes > std::numeric_limits<int32_t>::max() / 60)
        return std::nullopt;
    return *minutes * 60;
}

} // namespace

void SettingSendEmailForm::Load(const EmailAlertConfig& r)
{
    // Only the value 1 reads as on; any other stored value shows as off.
    enableEmail = r.m_iEnableEmailAlert == 1;
    smtpServer = FieldText(r.m_sSMTPServer);
    sender = FieldText(r.m_sSenderEmailAddress);
    designateFrom = FieldText(r.m_sDesignateEmailFrom);
    subject = FieldText(r.m_sEmailSubject);
    port = FormatNumber(r.m_iOutgoingMailPort);
    ssl = r.m_iUseSSL == 1;
    useAuthentication = r.m_iUseAuthenticationConnection == 1;
    username = FieldText(r.m_sUsernameAuthentication);
    password = FieldText(r.m_sPasswordAuthentication);
}

std::string SettingSendEmailForm::Validate() const
{
    std::string message;
    if (enableEmail) {
        if (smtpServer.empty())
            message += "- SMTP Server is empty\n";
        if (sender.empty())
            message += "- Sender's email address is empty\n";
        if (designateFrom.empty())
            message += "- Designate Email from is empty\n";
        if (subject.empty())
            message += "- Email Subject is empty\n";
        // An empty port also parses as 0. The range check below skips empty text, so an empty port
        // gets only this one line.
        if (port.empty())
            message += "- Outgoing Email Port (SMTP) is empty\n";
        if (useAuthentication) {
            if (username.empty())
                message += "- Username is empty\n";
            if (password.empty())
                message += "- Password is empty\n";
        }
        const std::optional<int32_t> number = ParseDigitsField(port);
        if (!port.empty() && (!number || *number < 1 || *number > kMaxPort))
            message += "- Outgoing Email Port (SMTP) must be between 1 and 65535\n";
    } else if (!ParseDigitsField(port)) {
        message += "- Outgoing Email Port (SMTP) is out of range\n";
    }
    using R = EmailAlertConfig;
    // The width checks run whether or not email is enabled, because Store copies every text into
    // its fixed field.
    CheckWidth(message, smtpServer, sizeof(R::m_sSMTPServer), "SMTP Server");
    CheckWidth(message, sender, sizeof(R::m_sSenderEmailAddress), "Sender's email address");
    CheckWidth(message, designateFrom, sizeof(R::m_sDesignateEmailFrom), "Designate Email from");
    CheckWidth(message, subject, sizeof(R::m_sEmailSubject), "Email Subject");
    CheckWidth(message, username, sizeof(R::m_sUsernameAuthentication), "Username");
    CheckWidth(message, password, sizeof(R::m_sPasswordAuthentication), "Password");
    return message;
}

void SettingSendEmailForm::Store(EmailAlertConfig& r) const
{
    r.m_iEnableEmailAlert = enableEmail ? 1 : 0;
    r.m_iUseSSL = ssl ? 1 : 0;
    r.m_iUseAuthenticationConnection = useAuthentication ? 1 : 0;
    SetFieldText(r.m_sSMTPServer, smtpServer);
    SetFieldText(r.m_sSenderEmailAddress, sender);
    SetFieldText(r.m_sDesignateEmailFrom, designateFrom);
    SetFieldText(r.m_sEmailSubject, subject);
    SetFieldText(r.m_sUsernameAuthentication, username);
    SetFieldText(r.m_sPasswordAuthentication, password);
    // Leading blanks and trailing non-digits are dropped. For example, " 25x" stores 25.
    r.m_iOutgoingMailPort = ValueOf(port);
}

SystemAlertForm::SystemAlertForm(const EmailAlertConfig& source)
    : record(source)
{
    address = FieldText(record.m_sReceiveEmailAddress_AdminAlert);
    systemLimitValue = FormatNumber(record.m_iValueLimitSystemMessage);
    // Seconds become whole minutes, truncating. A record of 90 s shows "1", and Store writes back
    // 60.
    powerLossMinutes = FormatNumber(record.m_iTimeAlertCameraLostPower / 60);
    videoLossMinutes = FormatNumber(record.m_iTimeAlertCameraLostVideo / 60);
    healthLimitValue = FormatNumber(record.m_iValueLimitHealthMessage);
    // A stored index outside the list becomes -1. The list then shows no entry, and Store keeps
    // the record's value.
    auto position = [](int32_t value, int32_t count) { return value >= 0 && value < count ? value : -1; };
    systemLimitPeriod = position(record.m_iTypeLimitSystemMessage, 2);
    healthLimitPeriod = position(record.m_iTypeLimitHealthMessage, 4);
    const int32_t seconds = record.m_iTimeAlertCameraNotDetection;
    // Only whole hours map to a list entry. For example, 36000 s is 10 h, which is position 9,
    // while 5400 s gives -1.
    noDetectionHours = seconds % 3600 == 0 ? position(seconds / 3600 - 1, kHourChoices) : -1;
}

std::string SystemAlertForm::Validate() const
{
    std::string message;
    if (record.m_iEnableAdminAlert == 1) {
        if (address.empty())
            message += "- Email Address is empty.\n";
        // The zero check needs the text to parse. An overflowing text gets only the range line
        // below, not also "cannot equal 0".
        if (record.m_iEnableLimitSystemMessage == 1 && ValueOf(systemLimitValue) == 0
            && ParseDigitsField(systemLimitValue))
            message += "- Value of Limit System Message cannot equal 0.\n";
        if (record.m_iEnableAlertCameraLostPower == 1 && ValueOf(powerLossMinutes) == 0
            && ParseDigitsField(powerLossMinutes))
            message += "- Value of Time Alert Camera Lost Power/Connection cannot equal 0.\n";
        if (record.m_iEnableLimitHealthMessage == 1 && ValueOf(healthLimitValue) == 0
            && ParseDigitsField(healthLimitValue))
            message += "- Value of Limit Health Message cannot equal 0.\n";
    }
    // The range checks run even with alerts off, since Store converts every number.
    if (!ParseDigitsField(systemLimitValue))
        message += "- Value of Limit System Message is out of range.\n";
    if (!MinutesAsSeconds(powerLossMinutes))
        message += "- Value of Time Alert Camera Lost Power/Connection is out of range.\n";
    if (!MinutesAsSeconds(videoLossMinutes))
        message += "- Value of Time Alert Camera Lost Video is out of range.\n";
    if (!ParseDigitsField(healthLimitValue))
        message += "- Value of Limit Health Message is out of range.\n";
    if (!FitsField(address, sizeof record.m_sReceiveEmailAddress_AdminAlert))
        message += "- Email Address is longer than 2047 characters.\n";
    return message;
}

void SystemAlertForm::Store()
{
    // The ticks were written into record as they changed, so Store only adds the texts and the
    // picked list entries.
    SetFieldText(record.m_sReceiveEmailAddress_AdminAlert, address);
    record.m_iValueLimitSystemMessage = ValueOf(systemLimitValue);
    record.m_iTimeAlertCameraLostPower = MinutesAsSeconds(powerLossMinutes).value_or(0);
    record.m_iTimeAlertCameraLostVideo = MinutesAsSeconds(videoLossMinutes).value_or(0);
    record.m_iValueLimitHealthMessage = ValueOf(healthLimitValue);
    if (systemLimitPeriod >= 0)
        record.m_iTypeLimitSystemMessage = systemLimitPeriod;
    if (healthLimitPeriod >= 0)
        record.m_iTypeLimitHealthMessage = healthLimitPeriod;
    if (noDetectionHours >= 0)
        record.m_iTimeAlertCameraNotDetection = (noDetectionHours + 1) * 3600;
}

HITAlertForm::HITAlertForm(const EmailAlertConfig& source)
    : m_record(source)
{
    autoSendEmail = m_record.m_iEnableHitAlert == 1;
    address = FieldText(m_record.m_sReceiveEmailAddress_HitAlert);
}

void HITAlertForm::OfferRecordTypes()
{
    m_rows.clear();
    // A negative or oversized count in the record is clamped to 0..256, so the loop stays within
    // the array.
    const auto count = static_cast<std::size_t>(std::clamp<int32_t>(m_record.m_iNumHitAlertType, 0, kMaxTypes));
    for (std::size_t i = 0; i < count; ++i)
        m_rows.push_back({ FieldText(m_record.m_arrHitAlertType[i]), true });
    // The record's own types are all offered ticked, so saving unchanged keeps the same choice.
    m_selectAll = true;
}

std::string HITAlertForm::TakeAlarmTypes(bool fetched, const std::string& json)
{
    if (!fetched) {
        OfferRecordTypes();
        return "Cannot read the alarm types from the camera. The types chosen so far are kept.";
    }
    std::vector<std::string> types;
    try {
        // Anything but an array of strings throws a json exception and falls back to the record's
        // types.
        for (const nlohmann::json& type : nlohmann::json::parse(json).get<std::vector<nlohmann::json>>())
            types.push_back(type.get<std::string>());
    } catch (const nlohmann::json::exception& error) {
        OfferRecordTypes();
        return std::string("Cannot parse json Alarm data: ") + error.what();
    }
    // Each type must fit a 128-byte field with its NUL and hold no comma. Otherwise nothing from
    // the camera is used.
    const bool fits = types.size() <= kMaxTypes && std::all_of(types.begin(), types.end(), [](const std::string& t) {
        return FitsField(t, kTypeWidth) && t.find(',') == std::string::npos;
    });
    if (!fits) {
        OfferRecordTypes();
        return "The camera's alarm types cannot be stored (at most 256 types of at most 127 characters, without "
               "commas). The types chosen so far are kept.";
    }
    m_rows.clear();
    const auto count = static_cast<std::size_t>(std::clamp<int32_t>(m_record.m_iNumHitAlertType, 0, kMaxTypes));
    for (const std::string& type : types) {
        bool ticked = false;
        for (std::size_t i = 0; i < count && !ticked; ++i)
            ticked = EqualsNoCase(type, FieldText(m_record.m_arrHitAlertType[i]));
        m_rows.push_back({ type, ticked });
    }
    // With no rows, all_of gives true, so select-all starts ticked.
    m_selectAll = std::all_of(m_rows.begin(), m_rows.end(), [](const HitAlertRow& row) { return row.ticked; });
    return {};
}

void HITAlertForm::TickSelectAll(bool ticked)
{
    m_selectAll = ticked;
    for (HitAlertRow& row : m_rows)
        row.ticked = ticked;
}

void HITAlertForm::TickRow(std::size_t row, bool ticked)
{
    // An out-of-range row is ignored. Select-all is recomputed so that it is ticked exactly when
    // every row is.
    if (row >= m_rows.size())
        return;
    m_rows[row].ticked = ticked;
    m_selectAll = std::all_of(m_rows.begin(), m_rows.end(), [](const HitAlertRow& r) { return r.ticked; });
}

std::string HITAlertForm::Save()
{
    // Both checks come before any write, so a refused save leaves the record as it was.
    if (autoSendEmail && address.empty())
        return "- Email Address is empty";
    if (!FitsField(address, sizeof m_record.m_sReceiveEmailAddress_HitAlert))
        return "- Email Address is longer than 2047 characters";
    std::vector<std::string> chosen;
    for (const HitAlertRow& row : m_rows)
        if (m_selectAll || row.ticked)
            chosen.push_back(row.name);
    // With select-all ticked and no rows, an empty choice is saved with a count of 0.
    if (!m_selectAll && chosen.empty())
        return "Please select at least 1 permission.";
    // All 256 slots are rewritten, which clears names left over past the new count. chosen never
    // exceeds 256, since the rows come from the record's clamped count or from the capped camera
    // list.
    for (std::size_t i = 0; i < kMaxTypes; ++i)
        SetFieldText(m_record.m_arrHitAlertType[i], i < chosen.size() ? chosen[i] : std::string());
    m_record.m_iNumHitAlertType = static_cast<int32_t>(chosen.size());
    m_record.m_iEnableHitAlert = autoSendEmail ? 1 : 0;
    SetFieldText(m_record.m_sReceiveEmailAddress_HitAlert, address);
    return {};
}
