// How the readers take values from a reply: absent, empty, non-numeric, over-long and overflowing values.
#include "client/records/ConfigRecordsIni.h"
#include "tests/client/records/RecordTestSupport.h"

#include <cstring>
#include <limits>
#include <optional>
#include <ostream>

namespace {

struct IntValueCase {
    std::string name;
    std::optional<std::string> value; // none: the key is absent
    int32_t expected;

    friend std::ostream& operator<<(std::ostream& out, const IntValueCase& c) { return out << c.name; }
};

// Absent, empty and blank values give the default 80; text with no leading number gives 0, not the
// default; digits before letters are kept; values outside the int32 range saturate at its ends.
const IntValueCase kIntValueCases[] = {
    { "Absent", std::nullopt, 80 },
    { "Empty", "", 80 },
    { "OnlyBlanks", "   ", 80 },
    { "Letters", "abc", 0 },
    { "LeadingNumber", "443tcp", 443 },
    { "Negative", "-12", -12 },
    { "Plus", "+7", 7 },
    { "Largest", "2147483647", std::numeric_limits<int32_t>::max() },
    { "OverflowSaturates", "2147483648", std::numeric_limits<int32_t>::max() },
    { "UnderflowSaturates", "-99999999999", std::numeric_limits<int32_t>::min() },
    // Values are cut to 15 characters before conversion, so the 123 is never seen.
    { "CutToFifteenCharacters", "000000000000000123", 0 },
};

class IntValueTest : public RecordTest, public testing::WithParamInterface<IntValueCase> { };

TEST_P(IntValueTest, ReadsTheLeadingNumberOrTheDefault)
{
    // The key line is added only when the case has a value, so "Absent" gives a section with no
    // keys.
    std::string text = "[VideoSource]\r\n";
    if (GetParam().value)
        text += "iPort=" + *GetParam().value + "\r\n";
    tagVideoSource record;
    ASSERT_TRUE(IniToVideoSource(record, Bytes(text), Length(text)));
    EXPECT_EQ(record.iPort, GetParam().expected);
}

// CaseName names each instance after its case, such as
// Readers/IntValueTest.ReadsTheLeadingNumberOrTheDefault/Letters.
INSTANTIATE_TEST_SUITE_P(Readers, IntValueTest, testing::ValuesIn(kIntValueCases), CaseName());

TEST_F(RecordTest, TextValuesFallBackOnlyWhenAbsentAndAreCutToTheirWidth)
{
    struct Case {
        const char* name;
        std::string lines;
        std::string expectedUsername;
        std::string expectedAddress;
    };
    const std::string longAddress(1500, 'a');
    // Only an absent key takes the default; an empty value stays an empty text. sUsername is cut
    // to 63 characters and sIPAddress to 1023, and the address line is read though no CR LF ends
    // it.
    const Case cases[] = {
        { "absent keys give the defaults", "", "cam-login", "192.168.2.23" },
        { "empty values give empty texts", "sUsername=\r\nsIPAddress=\r\n", "", "" },
        { "long values are cut to width - 1", "sUsername=" + std::string(80, 'u') + "\r\nsIPAddress=" + longAddress,
            std::string(63, 'u'), std::string(1023, 'a') },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = "[VideoSource]\r\n" + c.lines;
        tagVideoSource record;
        ASSERT_TRUE(IniToVideoSource(record, Bytes(text), Length(text)));
        EXPECT_EQ(record.sUsername, c.expectedUsername);
        EXPECT_EQ(record.sIPAddress, c.expectedAddress);
    }
}

TEST_F(RecordTest, DoubleValueReadsItsLeadingNumberWithAPoint)
{
    struct Case {
        const char* value;
        double expected;
    };
    // An empty value gives the default, 1.2f widened to double; blanks before the number are
    // skipped, reading stops at the first character that cannot continue it, so "3,5" gives 3.0,
    // an exponent is accepted, and "abc" gives 0.0.
    const Case cases[] = {
        { "", static_cast<double>(1.2f) },
        { "2.5", 2.5 },
        { "  -0.25x", -0.25 },
        { "abc", 0.0 },
        { "3,5", 3.0 },
        { "1e2", 100.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string text = std::string("[RFIDSetting]\r\nm_dFactorTime=") + c.value + "\r\n";
        RFIDSetting record;
        ASSERT_TRUE(IniToRFIDSetting(record, Bytes(text), Length(text)));
        EXPECT_EQ(record.m_dFactorTime, c.expected);
    }
}

TEST_F(RecordTest, WebConfigReplyWithOnlyTheAgencyKeepsEveryOtherDefault)
{
    tagWebConfig expected;
    InitWebConfig(expected);
    std::strcpy(expected.sAgency, "State Police");

    tagWebConfig record;
    // With 0x7F in every byte, padding and bytes after each NUL included, the memcmp passes only
    // if the reader rewrites the whole record exactly as InitWebConfig does, with just the agency
    // changed.
    std::memset(&record, 0x7F, sizeof record); // whatever the caller held before
    const std::string text = CrLf({ "[WebConfig]", "sAgency=State Police" });
    ASSERT_TRUE(IniToWebConfig(record, Bytes(text), Length(text)));
    EXPECT_EQ(std::memcmp(&record, &expected, sizeof record), 0);
    EXPECT_EQ(record.iSSLVersion, 2);
    EXPECT_EQ(record.iTotalBufferQueue, 100);
}

TEST_F(RecordTest, WebConfigServerAddressIsCutToItsWidth)
{
    // The 300 characters are cut to 255.
    const std::string text = "[WebConfig]\r\nsServerAddress=" + std::string(300, 's') + "\r\n";
    tagWebConfig record;
    ASSERT_TRUE(IniToWebConfig(record, Bytes(text), Length(text)));
    EXPECT_EQ(record.sServerAddress, std::string(255, 's'));
}

TEST_F(RecordTest, KeysOfAnotherSectionAreNotTaken)
{
    // [XKFConfig2] begins with the name of [XKFConfig], yet its keys must not be taken:
    // m_iTimeHeartBeat stays at 60.
    const std::string text = CrLf({ "[XKFConfig2]", "m_iTimeHeartBeat=5", "[XKFConfig]", "m_iEnable=1" });
    XKFConfig record;
    ASSERT_TRUE(IniToXKFConfig(record, Bytes(text), Length(text)));
    EXPECT_EQ(record.m_iEnable, 1);
    EXPECT_EQ(record.m_iTimeHeartBeat, 60);
}

} // namespace
