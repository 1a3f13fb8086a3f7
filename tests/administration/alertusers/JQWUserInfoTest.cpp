// The alert-service user record: reading its JSON object, writing it compact and indented.
#include "administration/alertusers/JQWUserInfo.h"
#include "administration/alertusers/JqwUserFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// A whole user object; `change` replaces (or, given nullopt, removes) one member.
Json User(const std::string& key = {}, const std::optional<Json>& change = Json())
{
    // Every member is present and valid, so each case below differs from a whole user by exactly
    // the one member it names.
    Json user = Json::parse(R"({"m_iUserID":7,"m_strUsername":"ann","m_strPassword":"pw","m_iMaxConn":3,
        "m_iIsActive":0,"m_iIsForceReceiverComment":0,"m_iIsConnecting":1,"m_strLastTimeSeen":"yesterday",
        "Permission":{"PerCam":[1],"PerAlarmType":["Fire"]}})");
    // An empty key returns the whole user. The default `change` is a JSON null, not nullopt, so
    // User(key) on its own would set that member to null instead of removing it.
    if (!key.empty()) {
        if (change)
            user[key] = *change;
        else
            user.erase(key);
    }
    return user;
}

// Holds every record member the checks compare, so one brace list states a whole expected record.
// The integers come first, in the order id, max connections, active, force comment, connecting.
struct Fields {
    int32_t id, maxConn, active, force, connecting;
    std::string name, password, lastSeen;
    std::vector<int32_t> cameras;
    std::vector<std::string> types;
};

Fields Of(const JQWUserInfo& u)
{
    return { u.m_iUserID, u.m_iMaxConn, u.m_iIsActive, u.m_iIsForceReceiverComment, u.m_iIsConnecting, u.m_strUsername,
        u.m_strPassword, u.m_strLastTimeSeen, u.m_vecPerCam, u.m_vecPerAlarmType };
}

// Each member gets its own expectation, so a failing case names the member that differs instead of
// reporting two unequal records.
void ExpectFields(const Fields& actual, const Fields& expected)
{
    EXPECT_EQ(actual.id, expected.id);
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.password, expected.password);
    EXPECT_EQ(actual.maxConn, expected.maxConn);
    EXPECT_EQ(actual.active, expected.active);
    EXPECT_EQ(actual.force, expected.force);
    EXPECT_EQ(actual.connecting, expected.connecting);
    EXPECT_EQ(actual.lastSeen, expected.lastSeen);
    EXPECT_EQ(actual.cameras, expected.cameras);
    EXPECT_EQ(actual.types, expected.types);
}

// kWhole is what User() reads into. kReset is what a record holds when the import fails before its
// first member: the active and force-comment flags at 1, every other number 0, and every string
// and list empty.
const Fields kWhole { 7, 3, 0, 0, 1, "ann", "pw", "yesterday", { 1 }, { "Fire" } };
const Fields kReset { 0, 0, 1, 1, 0, "", "", "", {}, {} };

TEST(JQWUserInfo, ImportReadsEachMemberAndStopsAtTheFirstBadOne)
{
    struct Case {
        const char* what;
        Json user;
        bool ok;
        Fields expected;
    };
    // The expected records show the read order: id, name, password, max connections, active flag,
    // then the other flags and last-seen text, with Permission last. Members read before the
    // failing one keep their new values and later ones stay as they were, so a string m_iMaxConn
    // leaves 7, "ann" and "pw" but an empty last-seen text. Reals are cut toward zero (2.9 gives
    // 2, -1.7 gives -1), and any value outside int32 fails.
    const std::vector<Case> cases = {
        { "whole", User(), true, kWhole },
        { "true is 1", User("m_iIsActive", true), true,
            { 7, 3, 1, 0, 1, "ann", "pw", "yesterday", { 1 }, { "Fire" } } },
        { "false is 0", User("m_iIsConnecting", false), true,
            { 7, 3, 0, 0, 0, "ann", "pw", "yesterday", { 1 }, { "Fire" } } },
        { "real cut toward zero", User("m_iIsActive", 2.9), true,
            { 7, 3, 2, 0, 1, "ann", "pw", "yesterday", { 1 }, { "Fire" } } },
        { "negative real", User("m_iUserID", -1.7), true,
            { -1, 3, 0, 0, 1, "ann", "pw", "yesterday", { 1 }, { "Fire" } } },
        { "int32 limits", User("m_iMaxConn", 2147483647), true,
            { 7, 2147483647, 0, 0, 1, "ann", "pw", "yesterday", { 1 }, { "Fire" } } },
        { "m_iMaxConn a string", User("m_iMaxConn", "3"), false, { 7, 0, 1, 1, 0, "ann", "pw", "", {}, {} } },
        { "integer beyond int32", User("m_iMaxConn", 2147483648LL), false, { 7, 0, 1, 1, 0, "ann", "pw", "", {}, {} } },
        { "integer below int32", User("m_iUserID", -2147483649LL), false, kReset },
        { "real beyond int32", User("m_iIsActive", 1e10), false, { 7, 3, 1, 1, 0, "ann", "pw", "", {}, {} } },
        { "password missing", User("m_strPassword", std::nullopt), false, { 7, 0, 1, 1, 0, "ann", "", "", {}, {} } },
        { "name a number", User("m_strUsername", 5), false, { 7, 0, 1, 1, 0, "", "", "", {}, {} } },
        { "permission missing", User("Permission", std::nullopt), false,
            { 7, 3, 0, 0, 1, "ann", "pw", "yesterday", {}, {} } },
        { "permission without PerCam", User("Permission", Json::parse(R"({"PerAlarmType":null})")), false,
            { 7, 3, 0, 0, 1, "ann", "pw", "yesterday", {}, {} } },
        { "not an object", Json::array({ 1 }), false, kReset },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JQWUserInfo user;
        EXPECT_EQ(user.Import(c.user), c.ok);
        // In every case here a failed import leaves an error text and a successful one leaves
        // none.
        EXPECT_EQ(user.LastError().empty(), c.ok);
        ExpectFields(Of(user), c.expected);
    }
}

TEST(JQWUserInfo, ImportPermissionTakesNullValueArrayAndObject)
{
    struct Case {
        const char* permission;
        bool ok;
        std::vector<int32_t> cameras;
        std::vector<std::string> types;
    };
    // Each list may be null (empty), one bare value (one element), an array, or an object read in
    // key order, so {"b":1,"a":true} gives 1, 1 and {"z":"Z","y":"Y"} gives Y, Z. With both keys
    // present both lists are emptied first, which is why a bad camera element also leaves the
    // alarm types empty.
    const std::vector<Case> cases = {
        { R"({"PerCam":null,"PerAlarmType":null})", true, {}, {} },
        { R"({"PerCam":[0,2],"PerAlarmType":["A","B"]})", true, { 0, 2 }, { "A", "B" } },
        { R"({"PerCam":4,"PerAlarmType":"A"})", true, { 4 }, { "A" } },
        { R"({"PerCam":{"b":1,"a":true},"PerAlarmType":{"z":"Z","y":"Y"}})", true, { 1, 1 }, { "Y", "Z" } },
        { R"({"PerCam":[1.9,false],"PerAlarmType":[]})", true, { 1, 0 }, {} },
        // Elements read before a bad one stay.
        { R"({"PerCam":[3,"x"],"PerAlarmType":["A"]})", false, { 3 }, {} },
        { R"({"PerCam":[3],"PerAlarmType":["A",1]})", false, { 3 }, { "A" } },
        { R"({"PerCam":[4294967296],"PerAlarmType":null})", false, {}, {} },
        // Without both keys the lists stay as they were.
        { R"({"PerCam":[5]})", false, { 9 }, { "old" } },
        { R"([5])", false, { 9 }, { "old" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.permission);
        JQWUserInfo user;
        // Both lists start non-empty so each case shows whether ImportPermission cleared them or
        // left them alone.
        user.m_vecPerCam = { 9 };
        user.m_vecPerAlarmType = { "old" };
        EXPECT_EQ(user.ImportPermission(Json::parse(c.permission)), c.ok);
        EXPECT_EQ(user.m_vecPerCam, c.cameras);
        EXPECT_EQ(user.m_vecPerAlarmType, c.types);
    }
}

TEST(JQWUserInfo, CompactFormSortsKeysAndWritesEmptyListsAsNull)
{
    JQWUserInfo user;
    user.m_vecPerCam = { 0, 2 };
    Json permission;
    // The new record's empty alarm-type list comes out as null beside the camera array, with keys
    // sorted and no spaces written.
    ASSERT_TRUE(user.ExportPermission(permission));
    EXPECT_EQ(CompactJson(permission), R"({"PerAlarmType":null,"PerCam":[0,2]})");

    user.m_iUserID = -1;
    // The quote and backslash must be escaped, while the non-ASCII bytes are written unchanged.
    user.m_strUsername = "Zo\xC3\xAB \"q\"\\";
    user.m_strPassword = "a\tb\x01";
    user.m_vecPerCam.clear();
    user.m_vecPerAlarmType = { "Fire", "Flood" };
    user.m_strLastTimeSeen = "2026-12-17";
    std::string text;
    ASSERT_TRUE(user.ExportToString(text));
    EXPECT_EQ(text,
        R"({"Permission":{"PerAlarmType":["Fire","Flood"],"PerCam":null},"m_iIsActive":1,"m_iIsConnecting":0,)"
        R"("m_iIsForceReceiverComment":1,"m_iMaxConn":0,"m_iUserID":-1,"m_strLastTimeSeen":"2026-12-17",)"
        R"("m_strPassword":"a\tb\u0001","m_strUsername":"Zo)"
        "\xC3\xAB"
        R"( \"q\"\\"})");

    // Reading the written text back gives every compared member unchanged, escapes included.
    JQWUserInfo back;
    ASSERT_TRUE(back.Import(Json::parse(text)));
    ExpectFields(Of(back), Of(user));
}

TEST(JQWUserInfo, ExportToStringRefusesTextThatIsNotUtf8)
{
    JQWUserInfo user;
    user.m_strPassword = "\xFF\xFE";
    // The output starts with old text to show that a refused export clears it instead of leaving
    // it.
    std::string text = "stale";
    EXPECT_FALSE(user.ExportToString(text));
    EXPECT_TRUE(text.empty());
}

} // namespace
