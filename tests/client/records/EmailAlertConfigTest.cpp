// The two special values of the e-mail record: the scrambled password and the hit-alert list.
#include "client/records/ConfigRecordsIni.h"
#include "client/records/HitAlertList.h"
#include "client/records/PasswordField.h"
#include "tests/client/records/RecordTestSupport.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Each test starts from the record as the reader fills it from an empty reply, under the settings
// that RecordTest::SetUp points the library at, so the scrambler key of those settings is in
// force.
class EmailAlertConfigTest : public RecordTest {
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        // A null reply of length 0 leaves every field at its default, and each test then changes
        // only the fields it checks.
        IniToEmailAlertConfig(*record, nullptr, 0);
    }

    // The value of a key in a writer's text.
    static std::string ValueOf(const std::string& text, const std::string& key)
    {
        // Searching with CR LF in front of the key matches whole keys at the start of a line, so a
        // key that merely ends in the same letters is not found; the section header comes before
        // the first key.
        const std::size_t at = text.find("\r\n" + key + "=");
        // "<absent>" keeps a missing key apart from a key whose value is empty.
        if (at == std::string::npos)
            return "<absent>";
        // The 3 skips CR, LF and '='; for key "k" found at 10 the value begins at 14. When the
        // value ends the text with no CR LF after it, find gives npos and substr takes the rest.
        const std::size_t begin = at + key.size() + 3;
        return text.substr(begin, text.find("\r\n", begin) - begin);
    }

    std::string Write()
    {
        std::string text;
        EXPECT_TRUE(EmailAlertConfigToIni(*record, text));
        return text;
    }

    void Read(const std::string& key, const std::string& value)
    {
        // A minimal reply of one section and one key; every other field keeps what the reader
        // leaves in it.
        const std::string text = "[EmailAlertConfig]\r\n" + key + "=" + value + "\r\n";
        ASSERT_TRUE(IniToEmailAlertConfig(*record, Bytes(text), Length(text)));
    }

    std::vector<std::string> HitAlertTypes() const
    {
        // One string per counted entry, each read up to its NUL; entries past the count are not
        // looked at.
        return { record->m_arrHitAlertType, record->m_arrHitAlertType + record->m_iNumHitAlertType };
    }

    // make_unique value-initialises the record, so all of its bytes are zero before SetUp's read.
    const std::unique_ptr<EmailAlertConfig> record = std::make_unique<EmailAlertConfig>();
};

TEST_F(EmailAlertConfigTest, PasswordTravelsAsUpperCaseHexOfItsScrambledBytes)
{
    std::strcpy(record->m_sPasswordAuthentication, "abc");
    EXPECT_EQ(ValueOf(Write(), "m_sPasswordAuthentication"), "B3C765");

    // Hex digits are accepted in either case and with a 0x or 0X prefix; in the last value a
    // seventh, unpaired digit is dropped and the three bytes still decode to "abc".
    for (const char* value : { "B3C765", "b3c765", "0xB3C765", "0Xb3C765", "B3C7650" }) {
        SCOPED_TRACE(value);
        Read("m_sPasswordAuthentication", value);
        EXPECT_STREQ(record->m_sPasswordAuthentication, "abc");
    }
}

TEST_F(EmailAlertConfigTest, EmptyPasswordIsAnEmptyValue)
{
    EXPECT_EQ(ValueOf(Write(), "m_sPasswordAuthentication"), "");
    // "stale" shows that an empty value clears the field rather than leaving the old text.
    std::strcpy(record->m_sPasswordAuthentication, "stale");
    Read("m_sPasswordAuthentication", "");
    EXPECT_STREQ(record->m_sPasswordAuthentication, "");
}

TEST_F(EmailAlertConfigTest, DecodedPasswordIsCutTo255Characters)
{
    std::string hex;
    // The 300 characters are encoded with the same key the reader uses, so only the reader's cut
    // is tested: 300 become 255.
    ASSERT_TRUE(EncodePasswordField(std::string(300, 'p'), CurrentClientSettings().scramblerKey, hex));
    Read("m_sPasswordAuthentication", hex);
    EXPECT_EQ(record->m_sPasswordAuthentication, std::string(255, 'p'));
}

TEST_F(EmailAlertConfigTest, WithoutScramblerKeyAPasswordCannotBeWritten)
{
    // A settings file with no [Scrambler] section leaves the library without a key.
    UseClientSettingsFile(WriteTestFile("records-no-key.ini", "[Camera]\nLoginName=x\n"));
    std::string text;
    EXPECT_TRUE(EmailAlertConfigToIni(*record, text)) << "an empty password needs no key";
    std::strcpy(record->m_sPasswordAuthentication, "abc");
    EXPECT_FALSE(EmailAlertConfigToIni(*record, text));
    // Without a key the hex cannot be decoded, and the field is read as empty.
    Read("m_sPasswordAuthentication", "B3C765");
    EXPECT_STREQ(record->m_sPasswordAuthentication, "");
}

TEST_F(EmailAlertConfigTest, HitAlertEntriesAreJoinedByCommas)
{
    struct Case {
        std::vector<std::string> entries;
        const char* value;
    };
    // A comma goes before an entry only once text has been written: "A","","C" builds "A", then
    // "A,", then "A,,C", while "","B" writes nothing for the empty first entry and then "B".
    const Case cases[] = {
        { {}, "" },
        { { "Stolen", "Wanted" }, "Stolen,Wanted" },
        { { "A", "", "C" }, "A,,C" }, // an empty entry adds nothing but its comma
        { { "", "B" }, "B" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The record carries over from case to case, so the count is set anew each time; only the
        // first count entries are written.
        record->m_iNumHitAlertType = static_cast<int32_t>(c.entries.size());
        for (std::size_t i = 0; i < c.entries.size(); ++i)
            std::strcpy(record->m_arrHitAlertType[i], c.entries[i].c_str());
        EXPECT_EQ(ValueOf(Write(), "m_arrHitAlertType"), c.value);
    }
}

TEST_F(EmailAlertConfigTest, HitAlertValueSplitsIntoItsNonEmptyPieces)
{
    struct Case {
        std::string value;
        std::vector<std::string> types;
    };
    const Case cases[] = {
        { "", {} },
        { ",Stolen,,Wanted,", { "Stolen", "Wanted" } },
        { "Stolen , Wanted", { "Stolen ", " Wanted" } }, // pieces are not trimmed
        { "A," + std::string(200, 'x'), { "A", std::string(127, 'x') } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Read("m_arrHitAlertType", c.value);
        EXPECT_EQ(HitAlertTypes(), c.types);
    }
}

TEST_F(EmailAlertConfigTest, HitAlertPiecesBeyondTheArrayAreDropped)
{
    std::string value;
    for (int i = 0; i < 300; ++i)
        value += "T" + std::to_string(i) + ",";
    Read("m_arrHitAlertType", value);
    // Of the 300 pieces only 256 are kept; T256 to T299 are dropped.
    ASSERT_EQ(record->m_iNumHitAlertType, 256);
    EXPECT_STREQ(record->m_arrHitAlertType[255], "T255");
}

TEST(SplitString, ReturnsTheRunsBetweenCommas)
{
    // "stale" shows that the output vector is cleared before it is filled.
    std::vector<std::string> pieces { "stale" };
    // Leading, doubled and trailing commas give no empty pieces, the space inside "b c" stays, and
    // the return value is the number of pieces.
    EXPECT_EQ(SplitString(",,a,,b c,", pieces), 2);
    EXPECT_EQ(pieces, (std::vector<std::string> { "a", "b c" }));
    EXPECT_EQ(SplitString(",,,", pieces), 0);
    EXPECT_TRUE(pieces.empty());
}

} // namespace
