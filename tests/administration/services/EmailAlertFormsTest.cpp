// The e-mail dialogs' fields: their checks, the minute and hour conversions and the hit-alert choice.
#include "administration/services/EmailAlertForms.h"
#include "administration/services/FieldText.h"
#include "administration/services/RecordDefaults.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each call builds a fresh record filled by InitEmailAlertConfig and owned by the returned
// pointer, so no test sees another test's edits.
std::unique_ptr<EmailAlertConfig> Defaults()
{
    auto record = std::make_unique<EmailAlertConfig>();
    InitEmailAlertConfig(*record);
    return record;
}

// Each case edits a form that the loop prepares, then compares Validate's whole message. The
// message has one "- ...\n" line per failed check, in check order, or is "" when the form passes.
TEST(SettingSendEmailForm, ChecksAsTheTicksSay)
{
    struct Case {
        const char* name;
        std::function<void(SettingSendEmailForm&)> edit;
        std::string message;
    };
    // Cases that leave enableEmail alone show that the defaults keep sending off: port 70000
    // passes there. Yet 4294967297, above the int32 maximum of 2147483647, is still refused. So is
    // a 1024-character subject, one past the 1023 the message names.
    const std::vector<Case> cases = {
        { "unticked sends anything", [](SettingSendEmailForm& f) { f = {}; }, "" },
        { "three empty fields in check order",
            [](SettingSendEmailForm& f) {
                f.enableEmail = true;
                f.smtpServer = "";
                f.sender = "";
                f.port = "";
            },
            "- SMTP Server is empty\n- Sender's email address is empty\n- Outgoing Email Port (SMTP) is empty\n" },
        { "login without authentication is not checked",
            [](SettingSendEmailForm& f) {
                f.enableEmail = true;
                // The chained assignment empties both login fields; with authentication unticked
                // neither one is checked.
                f.username = f.password = "";
            },
            "" },
        { "login with authentication",
            [](SettingSendEmailForm& f) {
                f.enableEmail = f.useAuthentication = true;
                f.username = f.password = "";
            },
            "- Username is empty\n- Password is empty\n" },
        { "port 0", [](SettingSendEmailForm& f) { f.enableEmail = true, f.port = "0"; },
            "- Outgoing Email Port (SMTP) must be between 1 and 65535\n" },
        { "port 65536", [](SettingSendEmailForm& f) { f.enableEmail = true, f.port = "65536"; },
            "- Outgoing Email Port (SMTP) must be between 1 and 65535\n" },
        { "port 65535", [](SettingSendEmailForm& f) { f.enableEmail = true, f.port = "65535"; }, "" },
        { "unticked: a port out of range is sent", [](SettingSendEmailForm& f) { f.port = "70000"; }, "" },
        { "unticked: a port beyond int32 is refused", [](SettingSendEmailForm& f) { f.port = "4294967297"; },
            "- Outgoing Email Port (SMTP) is out of range\n" },
        { "subject too long", [](SettingSendEmailForm& f) { f.subject = std::string(1024, 's'); },
            "- Email Subject is longer than 1023 characters\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingSendEmailForm form;
        // Loaded from the defaults and then given a server, a sender and a login, the form passes
        // by itself, so each message comes only from the case's edit.
        form.Load(*Defaults());
        form.smtpServer = "smtp.example.test";
        form.sender = "unit@example.test";
        form.username = "mailer";
        form.password = "Secret";
        // The first case's f = {} replaces even these filled-in values with the form's own member
        // defaults, and still passes because nothing is ticked.
        c.edit(form);
        EXPECT_EQ(form.Validate(), c.message);
    }
}

TEST(SettingSendEmailForm, StoresTextsPortAndTicks)
{
    auto record = Defaults();
    SettingSendEmailForm form;
    form.Load(*record);
    // Load turns the default port number into text and takes the default sender name.
    EXPECT_EQ(form.port, "587");
    EXPECT_EQ(form.designateFrom, "LPR-HWQ");
    form.enableEmail = form.ssl = form.useAuthentication = true;
    form.smtpServer = "smtp.example.test";
    form.port = "465";
    form.password = "PassWord";
    // Store writes each tick as 1, parses the port text to 465, and copies the texts into the
    // record's fixed fields, which are read back through FieldText.
    form.Store(*record);
    EXPECT_EQ(record->m_iEnableEmailAlert, 1);
    EXPECT_EQ(record->m_iUseSSL, 1);
    EXPECT_EQ(record->m_iUseAuthenticationConnection, 1);
    EXPECT_EQ(record->m_iOutgoingMailPort, 465);
    EXPECT_EQ(FieldText(record->m_sSMTPServer), "smtp.example.test");
    EXPECT_EQ(FieldText(record->m_sPasswordAuthentication), "PassWord");
}

TEST(SystemAlertForm, MinutesAndHoursConvert)
{
    auto record = Defaults();
    // The record holds seconds: 420 s shows as 420 / 60 = 7 minutes.
    record->m_iTimeAlertCameraLostPower = 420;
    SystemAlertForm form(*record);
    EXPECT_EQ(form.powerLossMinutes, "7");
    EXPECT_EQ(form.noDetectionHours, 9); // 36000 s: the entry "10"
    form.powerLossMinutes = "9";
    form.noDetectionHours = 0;
    // Store turns minutes back into seconds (9 × 60 = 540) and combo index 0 into 3600 s, one
    // hour.
    form.Store();
    EXPECT_EQ(form.record.m_iTimeAlertCameraLostPower, 540);
    EXPECT_EQ(form.record.m_iTimeAlertCameraNotDetection, 3600);
}

TEST(SystemAlertForm, ValuesNoEntryShowsAreKept)
{
    auto record = Defaults();
    // 5400 s is one and a half hours, which no entry shows, and 7 and -1 are not among the limit
    // periods. Each loads as index -1, and Store, seeing -1, leaves the record's value as it was.
    record->m_iTimeAlertCameraNotDetection = 5400;
    record->m_iTypeLimitSystemMessage = 7;
    record->m_iTypeLimitHealthMessage = -1;
    SystemAlertForm form(*record);
    EXPECT_EQ(form.noDetectionHours, -1);
    EXPECT_EQ(form.systemLimitPeriod, -1);
    EXPECT_EQ(form.healthLimitPeriod, -1);
    form.Store();
    EXPECT_EQ(form.record.m_iTimeAlertCameraNotDetection, 5400);
    EXPECT_EQ(form.record.m_iTypeLimitSystemMessage, 7);
    EXPECT_EQ(form.record.m_iTypeLimitHealthMessage, -1);
}

TEST(SystemAlertForm, Checks)
{
    struct Case {
        const char* name;
        std::function<void(SystemAlertForm&)> edit;
        std::string message;
    };
    // 35791395 minutes would be 2147483700 s, over the int32 maximum of 2147483647, while 35791394
    // × 60 = 2147483640 still fits. These range checks run with admin alerts as the defaults leave
    // them, since the first case shows an empty address passing there.
    const std::vector<Case> cases = {
        { "disabled: nothing checked but ranges", [](SystemAlertForm& f) { f.address.clear(); }, "" },
        { "all four in order",
            [](SystemAlertForm& f) {
                // With admin alerts on, the empty address is reported first. A zero is refused
                // only for a value whose own enable tick is set, in the order system limit, power
                // loss, health.
                f.record.m_iEnableAdminAlert = 1;
                f.address.clear();
                f.record.m_iEnableLimitSystemMessage = f.record.m_iEnableAlertCameraLostPower
                    = f.record.m_iEnableLimitHealthMessage = 1;
                f.systemLimitValue = f.powerLossMinutes = f.healthLimitValue = "0";
            },
            "- Email Address is empty.\n- Value of Limit System Message cannot equal 0.\n"
            "- Value of Time Alert Camera Lost Power/Connection cannot equal 0.\n"
            "- Value of Limit Health Message cannot equal 0.\n" },
        { "zero without its tick passes",
            [](SystemAlertForm& f) {
                f.record.m_iEnableAdminAlert = 1;
                f.systemLimitValue = "0";
            },
            "" },
        { "minutes whose seconds overflow", [](SystemAlertForm& f) { f.powerLossMinutes = "35791395"; },
            "- Value of Time Alert Camera Lost Power/Connection is out of range.\n" },
        { "largest minutes that fit", [](SystemAlertForm& f) { f.powerLossMinutes = "35791394"; }, "" },
        { "value beyond int32", [](SystemAlertForm& f) { f.healthLimitValue = "2147483648"; },
            "- Value of Limit Health Message is out of range.\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SystemAlertForm form(*Defaults());
        // The address is filled so that only the case's edit can make a check fail.
        form.address = "admin@example.test";
        c.edit(form);
        EXPECT_EQ(form.Validate(), c.message);
    }
}

// Gives each test a default record, plus helpers that write a list of hit-alert types into it,
// read them back and list a form's row names. kFetched is the JSON array handed to TakeAlarmTypes
// as the camera's list.
class HITAlertFormTest : public ::testing::Test {
protected:
    void SetTypes(const std::vector<std::string>& types)
    {
        // The count is set from the list, so TypesOf reads exactly the names written; slots past
        // it keep whatever they held.
        record->m_iNumHitAlertType = static_cast<int32_t>(types.size());
        for (std::size_t i = 0; i < types.size(); ++i)
            SetFieldText(record->m_arrHitAlertType[i], types[i]);
    }
    static std::vector<std::string> TypesOf(const EmailAlertConfig& r)
    {
        std::vector<std::string> types;
        for (int32_t i = 0; i < r.m_iNumHitAlertType; ++i)
            types.push_back(FieldText(r.m_arrHitAlertType[i]));
        return types;
    }
    static std::vector<std::string> RowNames(const HITAlertForm& f)
    {
        std::vector<std::string> names;
        for (const HitAlertRow& row : f.Rows())
            names.push_back(row.name);
        return names;
    }

    std::unique_ptr<EmailAlertConfig> record = Defaults();
    const std::string kFetched = R"(["Stolen Vehicle","Wanted Person","Amber Alert"])";
};

TEST_F(HITAlertFormTest, RowsTickIgnoringCaseAndSelectAllComparesTheSets)
{
    // As many types as fetched, but one of them unknown: the count matches, the sets do not.
    SetTypes({ "stolen vehicle", "AMBER ALERT", "Lost Dog" });
    // Rows follow kFetched's order and are ticked where the record holds an equal name, ignoring
    // case. Stolen Vehicle and Amber Alert match, Wanted Person does not, and Lost Dog gets no
    // row.
    HITAlertForm form(*record);
    EXPECT_EQ(form.TakeAlarmTypes(true, kFetched), "");
    ASSERT_EQ(form.Rows().size(), 3u);
    EXPECT_TRUE(form.Rows()[0].ticked);
    EXPECT_FALSE(form.Rows()[1].ticked);
    EXPECT_TRUE(form.Rows()[2].ticked);
    // SelectAll is false until every row is ticked. Ticking row 1 makes it true even though the
    // record also held Lost Dog.
    EXPECT_FALSE(form.SelectAll());
    form.TickRow(1, true);
    EXPECT_TRUE(form.SelectAll());
    form.TickSelectAll(false);
    EXPECT_FALSE(form.Rows()[0].ticked);

    // With the same three names in another case and order, SelectAll is true straight after
    // loading.
    SetTypes({ "Amber alert", "wanted person", "Stolen Vehicle" });
    HITAlertForm all(*record);
    all.TakeAlarmTypes(true, kFetched);
    EXPECT_TRUE(all.SelectAll());
}

TEST_F(HITAlertFormTest, SaveWritesTheChoiceInListOrder)
{
    // None of a to d is fetched, so no row starts ticked; rows 2 and then 0 are ticked below.
    SetTypes({ "a", "b", "c", "d" });
    HITAlertForm form(*record);
    form.TakeAlarmTypes(true, kFetched);
    form.TickRow(2, true);
    form.TickRow(0, true);
    // Save writes the ticked rows in list order, not tick order, and empties slot 2, which held
    // "c", past the new count of two.
    EXPECT_EQ(form.Save(), "");
    EXPECT_EQ(TypesOf(form.Record()), (std::vector<std::string> { "Stolen Vehicle", "Amber Alert" }));
    EXPECT_EQ(FieldText(form.Record().m_arrHitAlertType[2]), "");

    form.TickSelectAll(true);
    EXPECT_EQ(form.Save(), "");
    EXPECT_EQ(TypesOf(form.Record()), (std::vector<std::string> { "Stolen Vehicle", "Wanted Person", "Amber Alert" }));
    // m_iEnableHitAlert is saved as 0 here, while SaveChecks shows it saved as 1 once
    // autoSendEmail is set.
    EXPECT_EQ(form.Record().m_iEnableHitAlert, 0);
}

TEST_F(HITAlertFormTest, SaveChecks)
{
    HITAlertForm form(*record);
    form.TakeAlarmTypes(true, kFetched);
    form.TickSelectAll(false);
    // Save refuses an empty choice first. Only once a row is ticked and autoSendEmail is on does
    // it report the empty address.
    EXPECT_EQ(form.Save(), "Please select at least 1 permission.");
    form.TickRow(1, true);
    form.autoSendEmail = true;
    EXPECT_EQ(form.Save(), "- Email Address is empty");
    form.address = "hits@example.test";
    EXPECT_EQ(form.Save(), "");
    EXPECT_EQ(form.Record().m_iEnableHitAlert, 1);
    EXPECT_EQ(FieldText(form.Record().m_sReceiveEmailAddress_HitAlert), "hits@example.test");
}

TEST_F(HITAlertFormTest, UnusableTypeListsKeepTheRecordsTypes)
{
    struct Case {
        const char* name;
        bool fetched;
        std::string json;
        std::string messageStart;
    };
    // Builds a 257-entry array "t0" … "t256"; every entry after the first gets a leading comma.
    std::string many = "[";
    for (int i = 0; i < 257; ++i)
        many += (i ? ",\"t" : "\"t") + std::to_string(i) + "\"";
    many += "]";
    const std::vector<Case> cases = {
        { "not fetched", false, "", "Cannot read the alarm types from the camera." },
        { "cut short", true, R"(["Stolen Vehicle","Want)", "Cannot parse json Alarm data: " },
        { "not strings", true, R"(["Stolen Vehicle",3])", "Cannot parse json Alarm data: " },
        { "too many", true, many, "The camera's alarm types cannot be stored" },
        { "too long", true, "[\"" + std::string(128, 'x') + "\"]", "The camera's alarm types cannot be stored" },
        { "holding a comma", true, R"(["Stolen, Vehicle"])", "The camera's alarm types cannot be stored" },
    };
    // Every case must leave the rows as the record's own two types, all ticked, and Save must
    // write them back unchanged.
    SetTypes({ "Wanted Person", "Lost Dog" });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HITAlertForm form(*record);
        // rfind with start 0 can only match at offset 0, so this checks that the message begins
        // with messageStart.
        EXPECT_EQ(form.TakeAlarmTypes(c.fetched, c.json).rfind(c.messageStart, 0), 0u);
        EXPECT_EQ(RowNames(form), (std::vector<std::string> { "Wanted Person", "Lost Dog" }));
        EXPECT_TRUE(form.SelectAll());
        EXPECT_EQ(form.Save(), "");
        EXPECT_EQ(TypesOf(form.Record()), (std::vector<std::string> { "Wanted Person", "Lost Dog" }));
    }
    // At the limits the list is taken.
    HITAlertForm form(*record);
    // 127 characters is one short of the refused 128, and that name is taken with no message.
    EXPECT_EQ(form.TakeAlarmTypes(true, "[\"" + std::string(127, 'x') + "\"]"), "");
}

} // namespace
