/*
 * Tests ZqvIniFile parsing, writing back with CRLF line ends, case-insensitive lookup with
 * truncation into a caller buffer, value setting, fixed-size memory output, and saving and loading
 * files. Each document is written back through ZqvMemFile, so the written bytes show exactly what
 * the parser kept.
 */
#include "foundation/ZqvIniFile.h"
#include "foundation/ZqvMemFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

ZqvIniFile Parsed(const std::string& text)
{
    ZqvIniFile ini;
    // Parsing is expected to succeed for every text given here, including an empty one.
    EXPECT_TRUE(ini.ParseFromMemory(text.data(), static_cast<int32_t>(text.size())));
    return ini;
}

std::string Written(const ZqvIniFile& ini)
{
    ZqvMemFile out;
    EXPECT_TRUE(ini.WriteToMemFile(out));
    // Only Length() bytes are taken, so the written text need not end in a 0 byte.
    return std::string(out.Data(), static_cast<std::size_t>(out.Length()));
}

struct ParseCase {
    const char* name;
    std::string text;
    std::string written;
    friend std::ostream& operator<<(std::ostream& out, const ParseCase& c) { return out << c.name; }
};

class IniParseAndWrite : public ::testing::TestWithParam<ParseCase> { };

TEST_P(IniParseAndWrite, WritesExpectedBytes)
{
    EXPECT_EQ(Written(Parsed(GetParam().text)), GetParam().written);
}

// Only lines starting with ';' after blanks are comments, and a ';' after a value stays part of
// the value. The line is trimmed, but the text between the brackets is not. Keys before any
// section and lines without '=' are dropped. Duplicate sections and keys are written back in their
// original order, and a 0 byte ends the text.
INSTANTIATE_TEST_SUITE_P(Cases, IniParseAndWrite,
    ::testing::Values(ParseCase { "Empty", "", "" }, ParseCase { "OnlyBlankLines", "\r\n \t\r\n\n", "" },
        ParseCase { "TrimsKeyAndValue", "[Net]\r\nIP = 192.168.1.10 \r\n", "[Net]\r\nIP=192.168.1.10\r\n" },
        ParseCase { "LfOnlyAndNoFinalLineEnd", "[A]\nk=1\n\tj\t=\t2", "[A]\r\nk=1\r\nj=2\r\n" },
        ParseCase { "SemicolonCommentsHashIsAKey", "; top\r\n[A]\r\n  ;k=1\r\n#k=2\r\n", "[A]\r\n#k=2\r\n" },
        ParseCase { "NoCommentAfterValue", "[A]\r\nk=1 ; two\r\n", "[A]\r\nk=1 ; two\r\n" },
        ParseCase {
            "DropsKeyBeforeSectionAndLineWithoutEquals", "k=0\r\n[A]\r\nnoequals\r\nk=1\r\n", "[A]\r\nk=1\r\n" },
        ParseCase { "SectionNameNotTrimmed", " [ Net ] \r\n", "[ Net ]\r\n" },
        ParseCase { "FirstBracketEndsNameRestIgnored", "[a]b] tail\r\nk=v\r\n", "[a]\r\nk=v\r\n" },
        ParseCase { "EmptySectionName", "[]\r\nk=v\r\n", "[]\r\nk=v\r\n" },
        ParseCase { "OpenBracketWithoutCloseIsAKeyLine", "[A]\r\n[x=1\r\n[y\r\n", "[A]\r\n[x=1\r\n" },
        ParseCase { "SplitsAtFirstEquals", "[A]\r\nk = a=b \r\n=v\r\ne=\r\n", "[A]\r\nk=a=b\r\n=v\r\ne=\r\n" },
        ParseCase { "KeepsDuplicatesInOrder", "[B]\r\nk=1\r\nk=2\r\n[A]\r\n[B]\r\nk=3\r\n",
            "[B]\r\nk=1\r\nk=2\r\n[A]\r\n[B]\r\nk=3\r\n" },
        ParseCase { "CarriageReturnInsideLineStays", "[A]\r\nk=a\rb\r\n", "[A]\r\nk=a\rb\r\n" },
        ParseCase { "ZeroByteEndsText", std::string("[A]\r\nk=1\0\r\nj=2\r\n", 16), "[A]\r\nk=1\r\n" }),
    [](const auto& param) { return std::string(param.param.name); });

TEST(IniFile, ParseReplacesTheDocumentAndIgnoresBytesPastLength)
{
    ZqvIniFile ini = Parsed("[Old]\r\nk=1\r\n");
    const char text[] = "[New]\r\nk=2\r\n[Cut]";
    // Length 12 stops before "[Cut]", and each parse discards the previous document entirely.
    ASSERT_TRUE(ini.ParseFromMemory(text, 12));
    EXPECT_EQ(Written(ini), "[New]\r\nk=2\r\n");
    ASSERT_TRUE(ini.ParseFromMemory(text, 0));
    EXPECT_EQ(Written(ini), "");
}

// Sections: Net (IP, Mask), " Pad " (k), Dup without K, Dup with K=2 and K=3, @ with "@"=at.
const std::string kLookupDocument = "[Net]\r\nIP = 192.168.1.10\r\nMask=255.255.255.0\r\n"
                                    "[ Pad ]\r\nk=padded\r\n"
                                    "[Dup]\r\nother=0\r\n[DUP]\r\nK=2\r\nk=3\r\n"
                                    "[@]\r\n@=at\r\nv=\xc4\r\n";

// outSize is the room in the output buffer, counting the closing 0.
struct LookupCase {
    const char* name;
    std::string section;
    std::string key;
    std::string defaultValue;
    int32_t outSize;
    std::string expected;
    friend std::ostream& operator<<(std::ostream& out, const LookupCase& c) { return out << c.name; }
};

class IniGetValue : public ::testing::TestWithParam<LookupCase> { };

TEST_P(IniGetValue, CopiesValueOrDefault)
{
    const LookupCase& c = GetParam();
    const ZqvIniFile ini = Parsed(kLookupDocument);
    // The '#' fill shows which bytes GetValue writes and which it leaves alone.
    std::vector<char> out(64, '#');
    const int32_t length = ini.GetValue(c.section, c.key, c.defaultValue, out.data(), c.outSize);
    // The return value is the copied length without the closing 0.
    EXPECT_EQ(length, static_cast<int32_t>(c.expected.size()));
    EXPECT_EQ(std::string(out.data(), c.expected.size()), c.expected);
    // The rest of the given size is zeroed, nothing past it is touched.
    const auto size = static_cast<std::size_t>(std::max(c.outSize, 0));
    for (std::size_t i = c.expected.size(); i < out.size(); ++i)
        ASSERT_EQ(out[i], i < size ? '\0' : '#') << "byte " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, IniGetValue,
    ::testing::Values(LookupCase { "Exact", "Net", "IP", "x", 32, "192.168.1.10" },
        LookupCase { "CaseInsensitive", "net", "ip", "x", 32, "192.168.1.10" },
        LookupCase { "TrimsSectionAndKey", " nEt\t", "\r\nMASK ", "x", 32, "255.255.255.0" },
        LookupCase { "UntrimmedSectionNotFoundByTrimmedName", "Pad", "k", "none", 32, "none" },
        LookupCase { "UntrimmedSectionNotFoundEvenWithBlanks", " Pad ", "k", "none", 32, "none" },
        LookupCase { "LaterSectionOfSameNameHoldsKey", "dup", "k", "x", 32, "2" },
        LookupCase { "MissingKeyGivesDefault", "Net", "Gateway", "0.0.0.0", 32, "0.0.0.0" },
        LookupCase { "MissingSectionGivesDefault", "Wifi", "IP", "", 32, "" },
        LookupCase { "FoldsOnlyAsciiLetters", "@", "`", "none", 32, "none" },
        LookupCase { "ValueCutToOutSizeMinusOne", "Net", "IP", "x", 4, "192" },
        LookupCase { "DefaultCutToOutSizeMinusOne", "Net", "Gateway", "0.0.0.0", 3, "0." },
        LookupCase { "HighByteValue", "@", "V", "x", 32, "\xc4" },
        LookupCase { "RoomForTerminatorOnly", "Net", "IP", "x", 1, "" },
        LookupCase { "ZeroSizeWritesNothing", "Net", "IP", "x", 0, "" },
        LookupCase { "NegativeSizeWritesNothing", "Net", "IP", "x", -8, "" }),
    [](const auto& param) { return std::string(param.param.name); });

struct SetCase {
    const char* name;
    std::string text;
    std::string section;
    std::string key;
    std::string value;
    std::string written;
    friend std::ostream& operator<<(std::ostream& out, const SetCase& c) { return out << c.name; }
};

class IniSetValue : public ::testing::TestWithParam<SetCase> { };

// SetValue succeeds in every case here, and the whole written document is compared.
TEST_P(IniSetValue, ChangesTheDocument)
{
    const SetCase& c = GetParam();
    ZqvIniFile ini = Parsed(c.text);
    EXPECT_TRUE(ini.SetValue(c.section, c.key, c.value));
    EXPECT_EQ(Written(ini), c.written);
}

// The query key is trimmed and replaces the stored key text too, so "ip" becomes "IP". A missing
// key is appended to the first section of that name, even when a later one holds it. Only the
// first duplicate key changes. A new section gets the trimmed name and goes at the end.
INSTANTIATE_TEST_SUITE_P(Cases, IniSetValue,
    ::testing::Values(SetCase { "ReplacesKeyTextAndValue", "[Net]\r\nip=1\r\nmask=2\r\n", "NET", " IP ", " 10 ",
                          "[Net]\r\nIP=10\r\nmask=2\r\n" },
        SetCase { "AppendsKeyToFirstSectionOfName", "[Dup]\r\na=1\r\n[Dup]\r\nK=2\r\n", "dup", "K", "9",
            "[Dup]\r\na=1\r\nK=9\r\n[Dup]\r\nK=2\r\n" },
        SetCase { "ReplacesOnlyFirstDuplicateKey", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", "3", "[A]\r\nk=3\r\nk=2\r\n" },
        SetCase { "AppendsTrimmedSectionAtEnd", "[A]\r\nk=1\r\n", "\t B ", "k", "v", "[A]\r\nk=1\r\n[B]\r\nk=v\r\n" },
        SetCase { "UntrimmedStoredNameIsNotMatched", "[ B ]\r\n", "B", "k", "v", "[ B ]\r\n[B]\r\nk=v\r\n" },
        SetCase { "EmptyDocument", "", "S", "k", "", "[S]\r\nk=\r\n" }),
    [](const auto& param) { return std::string(param.param.name); });

TEST(IniFile, WriteToFixedBufferStopsAtTheLineThatDoesNotFit)
{
    const ZqvIniFile ini = Parsed("[A]\r\nx=1\r\n[B]\r\n");
    struct {
        int32_t capacity;
        bool written;
        std::string text;
    } const cases[] = { { 15, true, "[A]\r\nx=1\r\n[B]\r\n" }, { 14, false, "[A]\r\nx=1\r\n" }, { 9, false, "[A]\r\n" },
        { 0, false, "" } };
    for (const auto& c : cases) {
        // The extra byte keeps the buffer non-empty even at capacity 0.
        std::vector<char> buffer(static_cast<std::size_t>(c.capacity) + 1);
        // The memory file is given the capacity, not the buffer size, so the extra byte is never
        // written.
        ZqvMemFile out(buffer.data(), c.capacity);
        EXPECT_EQ(ini.WriteToMemFile(out), c.written) << "capacity " << c.capacity;
        EXPECT_EQ(std::string(out.Data(), static_cast<std::size_t>(out.Length())), c.text) << "capacity " << c.capacity;
    }
}

class IniFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ini-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    // The throwing overload of remove_all reports a failed cleanup as an error in the test.
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    static std::string ReadBytes(const std::filesystem::path& path)
    {
        // Binary mode keeps the CRLF pairs as written.
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::filesystem::path m_folder;
};

TEST_F(IniFileOnDisk, SavesExactBytesAndLoadsThemBack)
{
    const std::string text = "[Net]\r\nIP=10.0.0.2\r\n[ Wifi ]\r\nSSID=a=b\r\n[Empty]\r\n";
    const ZqvIniFile saved = Parsed(text);
    const auto path = m_folder / "Config.ini";
    ASSERT_TRUE(saved.SaveToFile(path));
    EXPECT_EQ(ReadBytes(path), text);

    ZqvIniFile loaded = Parsed("[Old]\r\nk=1\r\n");
    ASSERT_TRUE(loaded.LoadFromFile(path));
    // Loading replaces the "[Old]" document, and the written bytes match the saved file exactly.
    EXPECT_EQ(Written(loaded), text);
}

TEST_F(IniFileOnDisk, SaveTruncatesAndEmptyDocumentGivesEmptyFile)
{
    const auto path = m_folder / "Config.ini";
    ASSERT_TRUE(Parsed("[Long]\r\nkey=a long value\r\n").SaveToFile(path));
    // Saving an empty document must shorten the earlier, longer file down to nothing.
    ASSERT_TRUE(ZqvIniFile().SaveToFile(path));
    EXPECT_EQ(ReadBytes(path), "");
}

TEST_F(IniFileOnDisk, SaveFailsWhenFolderIsMissing)
{
    EXPECT_FALSE(Parsed("[A]\r\n").SaveToFile(m_folder / "missing" / "Config.ini"));
}

TEST_F(IniFileOnDisk, LoadFailureLeavesDocumentUnchanged)
{
    const auto empty = m_folder / "empty.ini";
    std::ofstream(empty).close();
    const auto huge = m_folder / "huge.ini";
    std::ofstream(huge).close();
    // One byte over 64 MiB, which LoadFromFile must refuse.
    std::filesystem::resize_file(huge, 64u * 1024u * 1024u + 1u);

    // The four cases are a missing path, an empty file, a folder and an oversized file. After each
    // failed load the "[Keep]" document must survive unchanged.
    for (const auto& path : { m_folder / "missing.ini", empty, m_folder, huge }) {
        ZqvIniFile ini = Parsed("[Keep]\r\nk=1\r\n");
        EXPECT_FALSE(ini.LoadFromFile(path)) << path;
        EXPECT_EQ(Written(ini), "[Keep]\r\nk=1\r\n") << path;
    }
}

} // namespace
