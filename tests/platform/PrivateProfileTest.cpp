#include "platform/PrivateProfile.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <ostream>
#include <string>

#include <unistd.h>

namespace {

constexpr const char* kConfig = "; shipped settings\r\n"
                                "[IP]\r\n"
                                "IP=192.168.1.20\r\n"
                                "NumCameraSupport=4\r\n"
                                "\r\n"
                                "[QueueWriteVideo]\r\n"
                                "Count=30\r\n"
                                "[Values]\r\n"
                                "Plain=42\r\n"
                                "Signed=  -7x\r\n"
                                "Plus=+15\r\n"
                                "Letters=abc\r\n"
                                "Empty=\r\n"
                                "Huge=99999999999\r\n"
                                "HugeNegative=-99999999999\r\n"
                                "Hex=0x10\r\n"
                                "Spaced=12 34\r\n"
                                "Sign=-\r\n";

class PrivateProfile : public testing::Test {
protected:
    PrivateProfile() { TempFolder::WriteFile(m_file, kConfig); }

    TempFolder m_folder;
    const std::filesystem::path m_file = m_folder / "Config.ini";
};

TEST_F(PrivateProfile, StringLookupIgnoresLetterCase)
{
    EXPECT_EQ(GetPrivateProfileString("IP", "IP", "", 256, m_file), "192.168.1.20");
    EXPECT_EQ(GetPrivateProfileString("ip", "numcamerasupport", "", 256, m_file), "4");
    EXPECT_EQ(GetPrivateProfileString("QUEUEWRITEVIDEO", "COUNT", "", 256, m_file), "30");
}

TEST_F(PrivateProfile, StringDefaultsAndBufferSize)
{
    EXPECT_EQ(GetPrivateProfileString("IP", "Missing", "fallback", 256, m_file), "fallback");
    EXPECT_EQ(GetPrivateProfileString("Missing", "IP", "fallback", 256, m_file), "fallback");
    EXPECT_EQ(GetPrivateProfileString("IP", "IP", "fallback", 256, m_folder / "none.ini"), "fallback");
    // An empty value is a value.
    EXPECT_EQ(GetPrivateProfileString("Values", "Empty", "fallback", 256, m_file), "");
    // A buffer of n bytes holds n - 1 characters.
    EXPECT_EQ(GetPrivateProfileString("IP", "IP", "", 4, m_file), "192");
    EXPECT_EQ(GetPrivateProfileString("IP", "Missing", "fallback", 4, m_file), "fal");
    EXPECT_EQ(GetPrivateProfileString("IP", "IP", "", 0, m_file), "");
}

struct IntCase {
    const char* name;
    const char* key;
    int32_t expected;
};

std::ostream& operator<<(std::ostream& out, const IntCase& c)
{
    return out << c.name;
}

class PrivateProfileInt : public PrivateProfile, public testing::WithParamInterface<IntCase> { };

TEST_P(PrivateProfileInt, LeadingNumberOrDefault)
{
    EXPECT_EQ(GetPrivateProfileInt("values", GetParam().key, -99, m_file), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, PrivateProfileInt,
    testing::Values(IntCase { "plain", "Plain", 42 }, IntCase { "blanks_sign_and_tail", "Signed", -7 },
        IntCase { "plus_sign", "Plus", 15 }, IntCase { "no_digits", "Letters", 0 }, IntCase { "sign_only", "Sign", 0 },
        IntCase { "empty_value", "Empty", -99 }, IntCase { "missing_key", "Missing", -99 },
        IntCase { "above_int32", "Huge", std::numeric_limits<int32_t>::max() },
        IntCase { "below_int32", "HugeNegative", std::numeric_limits<int32_t>::min() },
        IntCase { "hex_is_not_read", "Hex", 0 }, IntCase { "stops_at_blank", "Spaced", 12 },
        IntCase { "key_case", "PLAIN", 42 }),
    [](const testing::TestParamInfo<IntCase>& param) { return std::string(param.param.name); });

TEST_F(PrivateProfile, IntOfAMissingFileIsTheDefault)
{
    EXPECT_EQ(GetPrivateProfileInt("IP", "NumCameraSupport", 6, m_folder / "none.ini"), 6);
}

TEST_F(PrivateProfile, WriteReplacesOneKeyAndKeepsTheRest)
{
    ASSERT_TRUE(WritePrivateProfileString("ip", "ip", "10.0.0.5", m_file));
    EXPECT_EQ(GetPrivateProfileString("IP", "IP", "", 256, m_file), "10.0.0.5");
    EXPECT_EQ(GetPrivateProfileInt("IP", "NumCameraSupport", 0, m_file), 4);
    EXPECT_EQ(GetPrivateProfileInt("QueueWriteVideo", "Count", 0, m_file), 30);
    EXPECT_EQ(GetPrivateProfileString("Values", "Signed", "", 256, m_file), "-7x");
    // The key keeps its place in its section, and no temporary file is left behind.
    const std::string text = TempFolder::ReadFile(m_file);
    EXPECT_NE(text.find("[IP]\r\nip=10.0.0.5\r\nNumCameraSupport=4\r\n"), std::string::npos) << text;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Path()), {}), 1);
}

TEST_F(PrivateProfile, WriteAddsSectionsAndMakesTheFile)
{
    const auto fresh = m_folder / "Fresh.ini";
    ASSERT_TRUE(WritePrivateProfileString("IP", "IP", "127.0.0.1", fresh));
    ASSERT_TRUE(WritePrivateProfileString("Other", "Key", "value", fresh));
    EXPECT_EQ(TempFolder::ReadFile(fresh), "[IP]\r\nIP=127.0.0.1\r\n[Other]\r\nKey=value\r\n");
}

TEST_F(PrivateProfile, WriteRefusesEntriesThatWouldBreakTheLines)
{
    const struct {
        const char* section;
        const char* key;
        std::string value;
    } refused[] = {
        { "IP", "IP", "1.2.3.4\r\n[Injected]" },
        { "IP", "IP", "line\nbreak" },
        { "IP", "IP", std::string("a\0b", 3) },
        { "IP]", "IP", "v" },
        { "IP", "I=P", "v" },
        { "IP", ";IP", "v" },
        { "IP", "[IP", "v" },
        { "", "IP", "v" },
        { "IP", "", "v" },
    };
    for (const auto& entry : refused)
        EXPECT_FALSE(WritePrivateProfileString(entry.section, entry.key, entry.value, m_file)) << entry.key;
    EXPECT_EQ(TempFolder::ReadFile(m_file), kConfig);
}

TEST_F(PrivateProfile, WriteKeepsAFileItCannotRead)
{
    // A folder where the file should be: not replaced.
    const auto folderInstead = m_folder / "Folder.ini";
    std::filesystem::create_directory(folderInstead);
    EXPECT_FALSE(WritePrivateProfileString("IP", "IP", "v", folderInstead));
    EXPECT_TRUE(std::filesystem::is_directory(folderInstead));
}

TEST_F(PrivateProfile, ReadOnlyFile)
{
    std::filesystem::permissions(m_file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    ASSERT_TRUE(ClearReadOnlyAttribute(m_file));
    EXPECT_NE(std::filesystem::status(m_file).permissions() & std::filesystem::perms::owner_write,
        std::filesystem::perms::none);
    EXPECT_FALSE(ClearReadOnlyAttribute(m_folder / "none.ini"));
}

} // namespace
