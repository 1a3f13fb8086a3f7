#pragma once

#include "client/include/PelmarondClient64.h"

#include <cstdint>
#include <string>
#include <vector>

// The fields of "Setting Send Email Alerts" and their checks.
struct SettingSendEmailForm {
    bool enableEmail = false;
    std::string smtpServer;
    std::string sender;
    std::string designateFrom;
    std::string subject;
    std::string port; // digits
    bool ssl = false;
    bool useAuthentication = false;
    std::string username;
    std::string password;

    void Load(const EmailAlertConfig& record);
    // The problems that keep "Update" from sending, one line each; empty when there are none.
    std::string Validate() const;
    // Copies the fields into the record; only after Validate found nothing.
    void Store(EmailAlertConfig& record) const;
};

// "Administrative Alerts": the record follows the ticks at once; the numbers and lists are taken at "Update".
struct SystemAlertForm {
    static constexpr int32_t kHourChoices = 12;

    explicit SystemAlertForm(const EmailAlertConfig& source);

    EmailAlertConfig record;
    std::string address;
    std::string systemLimitValue;
    std::string powerLossMinutes;
    std::string videoLossMinutes;
    std::string healthLimitValue;
    // Positions in the lists; -1 while the record holds a value that no entry shows (kept unless picked).
    int32_t systemLimitPeriod = -1;
    int32_t noDetectionHours = -1;
    int32_t healthLimitPeriod = -1;

    std::string Validate() const;
    // Takes the texts and the picked entries into the record; only after Validate found nothing.
    void Store();
};

struct HitAlertRow {
    std::string name;
    bool ticked = false;
};

// "HIT Alerts": the alarm types the unit offers, ticked as the record chooses them.
class HITAlertForm {
public:
    static constexpr std::size_t kMaxTypes = 256;
    static constexpr std::size_t kTypeWidth = 128;

    explicit HITAlertForm(const EmailAlertConfig& source);

    // The unit's alarm types: a JSON array of strings, or none when they could not be fetched. Returns the
    // message to show; when the types cannot be used, the record's own types are offered instead.
    std::string TakeAlarmTypes(bool fetched, const std::string& json);

    const std::vector<HitAlertRow>& Rows() const { return m_rows; }
    bool SelectAll() const { return m_selectAll; }
    void TickSelectAll(bool ticked);
    void TickRow(std::size_t row, bool ticked);

    bool autoSendEmail = false;
    std::string address;

    // Checks and stores the choice; the message that stops it, or empty when the record was updated.
    std::string Save();
    const EmailAlertConfig& Record() const { return m_record; }

private:
    void OfferRecordTypes();

    EmailAlertConfig m_record;
    std::vector<HitAlertRow> m_rows;
    bool m_selectAll = true;
};
