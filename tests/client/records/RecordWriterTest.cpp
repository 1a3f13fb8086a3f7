// Records whose text would corrupt the INI text the unit reads are refused by the writers.
#include "client/records/ConfigRecordsIni.h"
#include "tests/client/records/RecordTestSupport.h"

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>

namespace {

struct RefusalCase {
    std::string name;
    // accepted tells whether the writer must succeed for this change.
    std::function<bool(std::string&)> write; // writes a record built from the defaults and one change
    bool accepted;

    friend std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.name; }
};

template <class Record, class Reader, class Writer, class Change>
RefusalCase Case(std::string name, Reader reader, Writer writer, Change change, bool accepted = false)
{
    return { std::move(name),
        [=](std::string& text) {
            const auto record = std::make_unique<Record>();
            // A null reply of length 0 sets the defaults before the one change is applied.
            reader(*record, nullptr, 0);
            change(*record);
            return writer(*record, text);
        },
        accepted };
}

// The record type is fixed here, so a captureless lambda converts to the function pointer.
RefusalCase VideoSourceCase(std::string name, void (*change)(tagVideoSource&), bool accepted = false)
{
    return Case<tagVideoSource>(std::move(name), IniToVideoSource, VideoSourceToIni, change, accepted);
}

RefusalCase EmailCase(std::string name, void (*change)(EmailAlertConfig&), bool accepted = false)
{
    return Case<EmailAlertConfig>(std::move(name), IniToEmailAlertConfig, EmailAlertConfigToIni, change, accepted);
}

// Line breaks would end an INI line early and are refused, as is a text with no NUL within its
// width; 63 characters and a NUL fit.
const RefusalCase kRefusalCases[] = {
    VideoSourceCase("TextWithLineFeed", [](tagVideoSource& r) { std::strcpy(r.sCameraName, "Gate\nNorth"); }),
    VideoSourceCase("TextWithCarriageReturn", [](tagVideoSource& r) { std::strcpy(r.sIPAddress, "10.0.0.1\r"); }),
    VideoSourceCase("TextWithoutNul", [](tagVideoSource& r) { std::memset(r.sUsername, 'u', sizeof r.sUsername); }),
    VideoSourceCase(
        "TextFillingItsWidth",
        [](tagVideoSource& r) {
            std::memset(r.sUsername, 'u', sizeof r.sUsername - 1);
            r.sUsername[sizeof r.sUsername - 1] = '\0';
        },
        true),
    Case<tagWebConfig>("WebConfigTextWithLineFeed", IniToWebConfig, WebConfigToIni,
        [](tagWebConfig& r) { std::strcpy(r.sAgency, "A\nB"); }),
    EmailCase(
        "PasswordWithLineFeedTravelsAsHex",
        [](EmailAlertConfig& r) { std::strcpy(r.m_sPasswordAuthentication, "a\nb"); }, true),
    EmailCase("PasswordWithoutNul",
        [](EmailAlertConfig& r) { std::memset(r.m_sPasswordAuthentication, 'p', sizeof r.m_sPasswordAuthentication); }),
    EmailCase("HitAlertCountAboveCapacity", [](EmailAlertConfig& r) { r.m_iNumHitAlertType = 257; }),
    EmailCase("HitAlertCountNegative", [](EmailAlertConfig& r) { r.m_iNumHitAlertType = -1; }),
    EmailCase(
        "HitAlertCountAtCapacity", [](EmailAlertConfig& r) { r.m_iNumHitAlertType = 256; }, true),
    EmailCase("HitAlertEntryWithLineFeed",
        [](EmailAlertConfig& r) {
            r.m_iNumHitAlertType = 2;
            std::strcpy(r.m_arrHitAlertType[1], "Wanted\n");
        }),
    EmailCase("HitAlertEntryWithoutNul",
        [](EmailAlertConfig& r) {
            r.m_iNumHitAlertType = 1;
            std::memset(r.m_arrHitAlertType[0], 'w', sizeof r.m_arrHitAlertType[0]);
        }),
    // Entries past the count do not travel, whatever they hold.
    EmailCase(
        "HitAlertEntryPastTheCount",
        [](EmailAlertConfig& r) {
            r.m_iNumHitAlertType = 1;
            std::memset(r.m_arrHitAlertType[1], '\n', sizeof r.m_arrHitAlertType[1]);
        },
        true),
};

class RecordRefusalTest : public RecordTest, public testing::WithParamInterface<RefusalCase> { };

TEST_P(RecordRefusalTest, WriterRefusesWhatWouldCorruptTheText)
{
    std::string text;
    // Only the writer's result is checked; the text it leaves is not looked at.
    EXPECT_EQ(GetParam().write(text), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Writers, RecordRefusalTest, testing::ValuesIn(kRefusalCases), CaseName());

} // namespace
