// The standalone file's codecs and the reading of its values.
#include "administration/services/StandaloneConfig.h"

#include "foundation/ZqvIniFile.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Default key for both StandaloneText and Read, so a file built and read without an explicit key
// is encoded and decoded with the same one.
const ZqvScramblerKey kTestKey { "StandaloneKey042", 9 };

// One line of a standalone file. StandaloneText opens a new section header only when section
// differs from the previous entry's, so entries of one section must be adjacent or the section
// header is written again.
struct Entry {
    std::string section;
    std::string key;
    std::string value;
};

// A standalone file as a site would get it: [FileInfo] Encode plain, everything else encoded.
std::string StandaloneText(int32_t mode, const std::vector<Entry>& entries, const ZqvScramblerKey& key = kTestKey)
{
    // The [FileInfo] header and its Encode value stay in plain text. Any mode number is written as
    // given, which lets tests build files of modes the codecs reject, such as 2.
    std::string text = "[FileInfo]\r\nEncode=" + std::to_string(mode) + "\r\n";
    // Starts empty, so the first entry always opens a header unless its own section name is empty.
    std::string section;
    for (const Entry& e : entries) {
        if (e.section != section) {
            section = e.section;
            text += "[" + EncodeIniName(section, mode, key) + "]\r\n";
        }
        // Values are encoded as names are, on one line, padding kept.
        std::string value;
        for (const char c : EncodeIniName(e.value, mode, key))
            if (c != '\r' && c != '\n')
                value += c;
        // Mode-0 names come without padding (the codec test shows 14 characters for "ServerInfo").
        // Values get it back up to a multiple of four, so 14 becomes 16 with "==", a form
        // DecodeIniValue also accepts.
        if (mode == 0)
            while (value.size() % 4 != 0)
                value += '=';
        // Keys are encoded as well, so the reader can only find an entry by encoding or decoding
        // names with the same mode and key.
        text += EncodeIniName(e.key, mode, key) + "=" + value + "\r\n";
    }
    // The text ends after the last entry's CRLF; an empty list yields only the [FileInfo] header.
    return text;
}

// Parses the text from memory and hands back the whole StandaloneRead, so callers check ok and
// message before looking at values.
StandaloneRead Read(const std::string& text, const ZqvScramblerKey& key = kTestKey)
{
    ZqvIniFile file;
    file.ParseFromMemory(text.data(), static_cast<int32_t>(text.size()));
    return ReadStandaloneValues(file, key);
}

// Nine entries over four sections. ServerIP and Website are expected joined by one '/' into
// serverAddress. User2 has a third field and User3 has no ';'; the expectations show only ann and
// bob offered, so an entry without ';' is not offered.
const std::vector<Entry> kSite = {
    { "ServerInfo", "ServerIP", "https://kovas.example.test" },
    { "ServerInfo", "Website", "kovas/api" },
    { "ServerInfo", "Agency", "North Agency" },
    { "UserInfo", "Num", "3" },
    { "UserInfo", "User1", "ann;secret1" },
    { "UserInfo", "User2", "bob;secret2;extra" },
    { "UserInfo", "User3", "nopassword" },
    { "System", "Sys1", "Gate 4" },
    { "amazon", "upload", "1" },
};

TEST(StandaloneCodecs, Mode0IsBase64WithoutPadding)
{
    EXPECT_EQ(EncodeIniName("ServerInfo", 0, {}), "U2VydmVySW5mbw");
    EXPECT_EQ(DecodeIniValue("U2VydmVySW5mbw", 0, {}), "ServerInfo");
    EXPECT_EQ(DecodeIniValue("U2VydmVySW5mbw==", 0, {}), "ServerInfo");
    // A decoded "=" after the first character ends the text; one in front is kept.
    EXPECT_EQ(DecodeIniValue("YWI9Y2Q", 0, {}), "ab");
    EXPECT_EQ(DecodeIniValue("PWFi", 0, {}), "=ab");
}

TEST(StandaloneCodecs, Mode1RoundTripsWithTheKeyAsUpperCaseHex)
{
    const std::string encoded = EncodeIniName("ServerInfo", 1, kTestKey);
    // 20 digits for the 10 input bytes: two upper-case hex digits per byte.
    ASSERT_EQ(encoded.size(), 20u);
    EXPECT_EQ(encoded.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(DecodeIniValue(encoded, 1, kTestKey), "ServerInfo");
    // A different key must not give back the text, so decoding depends on the key.
    EXPECT_NE(DecodeIniValue(encoded, 1, { "AnotherKey000000", 9 }), "ServerInfo");
    // Without a key nothing is encoded or decoded.
    EXPECT_EQ(EncodeIniName("ServerInfo", 1, {}), "");
    EXPECT_EQ(DecodeIniValue(encoded, 1, {}), "");
}

TEST(StandaloneCodecs, OtherModesMatchNothing)
{
    // Only modes 0 and 1 are handled; 2 and -1 give empty text in both directions.
    for (const int32_t mode : { 2, -1 }) {
        EXPECT_EQ(EncodeIniName("ServerInfo", mode, kTestKey), "");
        EXPECT_EQ(DecodeIniValue("U2VydmVySW5mbw", mode, kTestKey), "");
    }
}

TEST(StandaloneFile, ReadsEveryValueInBothModes)
{
    for (const int32_t mode : { 0, 1 }) {
        SCOPED_TRACE(mode);
        // The same entries built in each mode must read to the same values.
        const StandaloneRead read = Read(StandaloneText(mode, kSite));
        ASSERT_TRUE(read.ok) << read.message;
        EXPECT_EQ(read.values.mode, mode);
        EXPECT_EQ(read.values.serverAddress, "https://kovas.example.test/kovas/api");
        EXPECT_EQ(read.values.agency, "North Agency");
        EXPECT_EQ(read.values.offeredNames, (std::vector<std::string> { "ann", "bob" }));
        // Two distinct names because User3 is not offered.
        EXPECT_EQ(read.values.distinctNames, 2);
        EXPECT_EQ(read.values.systemName, "Gate 4");
        EXPECT_EQ(read.values.separateImageToAmazonS3, 1);
    }
}

TEST(StandaloneFile, AWrongModeFindsNothing)
{
    // The mode-0 entries read as mode 1, and a file of mode 2.
    std::string text = StandaloneText(0, kSite);
    // 8 is the length of "Encode=0", so only the mode digit changes and the entries stay mode-0
    // text.
    text.replace(text.find("Encode=0"), 8, "Encode=1");
    for (const std::string& file : { text, StandaloneText(2, kSite) }) {
        const StandaloneRead read = Read(file);
        ASSERT_TRUE(read.ok) << read.message;
        // With nothing found the address is still two empty parts joined by '/', and the read
        // reports ok: a wrong mode is not an error.
        EXPECT_EQ(read.values.serverAddress, "/");
        EXPECT_EQ(read.values.agency, "");
        EXPECT_EQ(read.values.systemName, "");
        EXPECT_TRUE(read.values.offeredNames.empty());
        EXPECT_EQ(read.values.separateImageToAmazonS3, 0);
    }
}

TEST(StandaloneFile, UserNamesRepeatAndCountByCase)
{
    // User2 shows that empty fields before the name are skipped, and User4 being empty adds
    // nothing. ann, ann and Ann give three offered names but 2 distinct, so repeats are kept in
    // order and distinctness is case-sensitive.
    const StandaloneRead read = Read(StandaloneText(0,
        { { "UserInfo", "Num", "4" }, { "UserInfo", "User1", "ann;a" }, { "UserInfo", "User2", ";;ann;;b;" },
            { "UserInfo", "User3", "Ann;c" }, { "UserInfo", "User4", "" } }));
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.values.offeredNames, (std::vector<std::string> { "ann", "ann", "Ann" }));
    EXPECT_EQ(read.values.distinctNames, 2);
}

TEST(StandaloneFile, UsersOneToNumAreReadAcrossGapsInTheNumbering)
{
    struct Case {
        const char* what;
        std::vector<Entry> users;
        std::vector<std::string> offered;
    };
    // Each case runs in both modes. The gaps show that each User1..UserNum is looked up in turn
    // instead of stopping at the first absent entry, and nothing past Num is read.
    const std::vector<Case> cases = {
        { "entries 2 to 4 absent",
            { { "UserInfo", "Num", "5" }, { "UserInfo", "User1", "ann;a" }, { "UserInfo", "User5", "bob;b" } },
            { "ann", "bob" } },
        { "only the last entry present", { { "UserInfo", "Num", "3" }, { "UserInfo", "User3", "cy;c" } }, { "cy" } },
        { "an entry beyond Num", { { "UserInfo", "Num", "1" }, { "UserInfo", "User2", "bob;b" } }, {} },
        // A huge Num reads the first 1024 entries and no further.
        { "a huge Num",
            { { "UserInfo", "Num", "2147483647" }, { "UserInfo", "User1", "ann;a" },
                { "UserInfo", "User1024", "bob;b" }, { "UserInfo", "User1025", "cy;c" } },
            { "ann", "bob" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const int32_t mode : { 0, 1 }) {
            const StandaloneRead read = Read(StandaloneText(mode, c.users));
            ASSERT_TRUE(read.ok) << read.message;
            EXPECT_EQ(read.values.offeredNames, c.offered) << "mode " << mode;
            EXPECT_EQ(read.values.distinctNames, static_cast<int32_t>(c.offered.size())) << "mode " << mode;
        }
    }
}

TEST(StandaloneFile, ValuesAreCutTo255EncodedCharactersBeforeTheyAreDecoded)
{
    std::string address;
    // 300 characters, longer than any cut, so the expected prefix is set by the 255-character
    // limit and not by the end of the value.
    for (int i = 0; i < 300; ++i)
        address += "abcdefghijklmnopqrstuvwxyz0123456789"[i % 36];
    // 255 base64 characters (three past a whole group of four) carry 191 bytes; 255 hex digits carry 127
    // bytes, the odd digit ignored.
    const std::vector<std::pair<int32_t, std::size_t>> modes { { 0, 191 }, { 1, 127 } };
    // 252 base64 characters decode to 189 bytes and the remaining three to 2, giving 191; 254 hex
    // digits give 127.
    for (const auto& [mode, kept] : modes) {
        SCOPED_TRACE(mode);
        const StandaloneRead read = Read(StandaloneText(mode, { { "ServerInfo", "ServerIP", address } }));
        ASSERT_TRUE(read.ok) << read.message;
        // The cut comes before joining, so the '/' for the absent Website is still appended.
        EXPECT_EQ(read.values.serverAddress, address.substr(0, kept) + "/");
    }
}

TEST(StandaloneFile, RefusesValuesThatDoNotFitTheirFields)
{
    struct Case {
        Entry entry;
        const char* named;
    };
    // The server address is ServerIP + "/" + Website: 191 + 1 + 64 characters are one too many.
    const Entry website { "ServerInfo", "Website", std::string(64, 'w') };
    const std::vector<Case> cases = {
        { { "ServerInfo", "ServerIP", std::string(191, 'h') }, "server address" },
        { { "ServerInfo", "Agency", std::string(128, 'a') }, "agency" },
        { { "System", "Sys1", std::string(128, 's') }, "system name" },
        { { "UserInfo", "User1", std::string(128, 'u') + ";p" }, "user name" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        // Website (64) is in every file, so a 191-character ServerIP exceeds the address limit by
        // one. Num 1 makes User1 read.
        const StandaloneRead read = Read(StandaloneText(0, { website, { "UserInfo", "Num", "1" }, c.entry }));
        EXPECT_FALSE(read.ok);
        // Only the field's name in the message is checked, not its full wording.
        EXPECT_NE(read.message.find(c.named), std::string::npos) << read.message;
    }
    // At the limits the values fit.
    const StandaloneRead fits = Read(StandaloneText(0,
        { { "ServerInfo", "ServerIP", std::string(190, 'h') }, website,
            { "ServerInfo", "Agency", std::string(127, 'a') }, { "System", "Sys1", std::string(127, 's') } }));
    // 190 + 1 + 64 = 255, the longest address accepted; 127 is the longest agency and system name.
    EXPECT_TRUE(fits.ok) << fits.message;
    EXPECT_EQ(fits.values.serverAddress.size(), 255u);
}

TEST(StandaloneFile, Mode1IsRefusedWhileTheKeyIsUnset)
{
    // Unlike a wrong mode, which reads ok but empty, a mode-1 file with the key unset fails the
    // read with this exact message.
    const StandaloneRead read = Read(StandaloneText(1, kSite), {});
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.message, "The file is encoded with the program's scrambler key, which is not set.");
}

} // namespace
