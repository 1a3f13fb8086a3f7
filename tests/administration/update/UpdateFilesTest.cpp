/*
 * Tests the readers of update files, using files built byte by byte with the helpers in
 * UpdateFileBytes.h. GetUpdateFileKind picks a kind from the leading bytes of a stream or file.
 * ZqvFirmwareFileFormat::Load parses a firmware header and its sections. ReadEngineFile turns an
 * engine file plus a MAC into an upload stream in a caller's buffer. ZqvReadAppInfo finds the DSP
 * Application block and parses its name, version, MAC and CC version.
 */
#include "administration/update/UpdateFiles.h"
#include "administration/update/ZqvFirmwareFileFormat.h"
#include "administration/update/ZqvReadAppInfo.h"
#include "tests/administration/update/UpdateFileBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// The MAC handed to ReadEngineFile; the first record of every stream carries these six bytes.
const uint8_t kMac[6] = { 0x00, 0x50, 0xC2, 0x0E, 0x41, 0x61 };

int KindOf(const std::string& bytes)
{
    std::istringstream in(bytes);
    return GetUpdateFileKind(in);
}

TEST(UpdateFileKind, IsDecidedByTheFirstBytes)
{
    const struct {
        const char* what;
        std::string bytes;
        int kind;
    } cases[] = {
        { "three bytes", "Fir", UpdateFileNone },
        { "empty", "", UpdateFileNone },
        { "engine magic alone", std::string("\x11\x22\x33\x44", 4), UpdateFileEngine },
        { "engine magic before a firmware magic", std::string("\x11\x22\x33\x44", 4) + "Firmware File Format",
            UpdateFileEngine },
        { "firmware", std::string("Firmware File Format\0junk", 25), UpdateFileFirmware },
        { "firmware, magic at the very end", std::string("Firmware File Format", 20), UpdateFileFirmware },
        { "VarnixSD", std::string("VarnixSD Firmware File Format\0", 30), UpdateFileVarnixSd },
        { "other case", std::string("firmware file format\0", 21), UpdateFileNone },
        { "longer text", std::string("Firmware File Formats\0", 22), UpdateFileNone },
        { "no NUL within 128 bytes", "Firmware File Format" + std::string(200, 'x'), UpdateFileNone },
    };
    // The engine magic is 0x44332211 written low byte first, as EngineFileBytes writes it, and it
    // wins over any text that follows. A firmware magic counts only when it matches exactly, in
    // the same case, followed by a NUL or the end of input within the first 128 bytes. Three
    // bytes, or empty input, give no kind.
    for (const auto& c : cases)
        EXPECT_EQ(KindOf(c.bytes), c.kind) << c.what;

    TempFolder folder;
    // With a path, a missing file gives no kind, and the kind comes from the content, not from the
    // file name.
    EXPECT_EQ(GetUpdateFileKind(folder / "missing.fff"), UpdateFileNone);
    TempFolder::WriteFile(folder / "engine.fff", EngineFileBytes({}));
    EXPECT_EQ(GetUpdateFileKind(folder / "engine.fff"), UpdateFileEngine) << "the extension does not count";
}

TEST(FirmwareFile, LoadsItsSectionsInOrder)
{
    const std::string data(70000, 'd');
    std::istringstream in(FirmwareFile("VarnixSD Firmware File Format",
        { { 1, "/opt/app/bin/cam", data }, { 3, "block", "xyz" } }, "Linux", std::string(64, 'h')));
    ZqvFirmwareFileFormat file;
    ASSERT_TRUE(file.Load(in));
    // This VarnixSD file reports version 1, while the plain firmware file in the next test reports
    // 0.
    EXPECT_EQ(file.Version(), 1);
    ASSERT_EQ(file.Sections().size(), 2u);
    EXPECT_EQ(file.Sections()[0]->type, 1);
    EXPECT_EQ(file.Sections()[0]->NameText(), "/opt/app/bin/cam");
    EXPECT_EQ(std::string(file.Sections()[0]->data.begin(), file.Sections()[0]->data.end()), data);
    EXPECT_EQ(file.Sections()[1]->type, 3);
    EXPECT_EQ(file.Sections()[1]->length, 3);
    EXPECT_EQ(file.OperatingSystem(), "Linux");
    // The hardware field is 64 'h' bytes with no NUL, and only 63 of them are read.
    EXPECT_EQ(file.MachineHardware(), std::string(63, 'h')) << "only the first 63 characters count";
}

TEST(FirmwareFile, ZeroOrNegativeCountLoadsNoSections)
{
    for (const int32_t count : { 0, -5 }) {
        // The section's bytes stay after the header, so a count of 0 or below must read none of
        // them while Load still succeeds.
        std::string bytes = FirmwareFile("Firmware File Format", { { 1, "stray", "after the header" } });
        // The count is overwritten in place, low byte first, as FileBytes writes it.
        bytes.replace(ZqvFirmwareFileFormat::kSectionCountOffset, 4, FileBytes().I32(count).Str());
        std::istringstream in(bytes);
        ZqvFirmwareFileFormat file;
        EXPECT_TRUE(file.Load(in)) << count;
        EXPECT_TRUE(file.Sections().empty()) << count;
        EXPECT_EQ(file.Version(), 0);
    }
}

TEST(FirmwareFile, RefusesBrokenFilesAndResets)
{
    const std::string good = FirmwareFile("Firmware File Format", { { 1, "a", "0123456789" }, { 2, "b", "xy" } });
    // In the FirmwareFile layout, the second section follows the 4228-byte header, the first
    // section's 1036-byte header (type, a zero, length and a 1024-byte name) and its 10 data
    // bytes. Its length field sits 8 bytes in.
    const std::size_t secondSection = ZqvFirmwareFileFormat::kHeaderSize + FFFSection::kHeaderSize + 10;
    std::string negative = good;
    // The length 2 is stored as 02 00 00 00. Setting its first and last bytes to FF gives
    // 0xFF0000FF, which is negative as an int32.
    negative[secondSection + 8] = '\xFF';
    negative[secondSection + 11] = '\xFF';
    std::string beyondEnd = good;
    // A length of 3, where only 2 data bytes follow.
    beyondEnd[secondSection + 8] = 3;
    std::string hugeCount = good;
    // Setting the high byte turns the count of 2 into 0x7F000002.
    hugeCount[ZqvFirmwareFileFormat::kSectionCountOffset + 3] = 0x7F;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        { "header cut short", good.substr(0, 4000) },
        { "other magic", FirmwareFile("Firmware File Format 2", {}) },
        { "section header cut short", good.substr(0, secondSection + 500) },
        { "data cut short", good.substr(0, good.size() - 1) },
        { "negative length", negative },
        { "length beyond the end", beyondEnd },
        { "more sections counted than present", hugeCount },
    };
    // Each case first loads the good file, so a failed Load must drop those sections and restore
    // the default header. That header holds the plain magic, an application block, and zeros from
    // the OS field on. In the FirmwareFile layout that field begins at 128 + 2048 + 4 = 2180 and
    // runs 2048 bytes to 4228.
    for (const auto& c : cases) {
        ZqvFirmwareFileFormat file;
        std::istringstream first(good);
        ASSERT_TRUE(file.Load(first));
        std::istringstream in(c.bytes);
        EXPECT_FALSE(file.Load(in)) << c.what;
        EXPECT_TRUE(file.Sections().empty()) << c.what;
        const std::string header(file.Header().begin(), file.Header().end());
        EXPECT_EQ(header.substr(0, 21), std::string("Firmware File Format\0", 21)) << c.what;
        EXPECT_EQ(header.substr(ZqvFirmwareFileFormat::kAppInfoOffset, 17), "<DSP Application>")
            << "the header holds the defaults again: " << c.what;
        EXPECT_EQ(header.substr(ZqvFirmwareFileFormat::kOperatingSystemOffset), std::string(2048, '\0')) << c.what;
    }
}

// Reads into a buffer of the given capacity, then trims it to the reported length on success or
// empties it on failure.
std::vector<uint8_t> Engine(const std::string& bytes, bool& ok, std::size_t capacity = EngineFile::kStreamCapacity)
{
    std::vector<uint8_t> buffer(capacity);
    int32_t length = -1;
    std::istringstream in(bytes);
    ok = ReadEngineFile(in, kMac, buffer, length);
    buffer.resize(ok ? static_cast<std::size_t>(length) : 0);
    return buffer;
}

TEST(EngineFile, BuildsTheUploadStream)
{
    bool ok = false;
    const std::vector<uint8_t> macOnly = Engine(EngineFileBytes({}), ok);
    ASSERT_TRUE(ok);
    // Even a file with no records gives 14 bytes: a record header of bytes 00 03 00 90 with length
    // 6, followed by kMac.
    EXPECT_EQ(
        macOnly, (std::vector<uint8_t> { 0x00, 0x03, 0x00, 0x90, 6, 0, 0, 0, 0x00, 0x50, 0xC2, 0x0E, 0x41, 0x61 }));

    const std::string file = EngineFileBytes({ { 0x90000000u, "ab" }, { 0x903FFFFFu, "" }, { 0x90000001u, "c" } });
    const std::vector<uint8_t> stream = Engine(file, ok);
    ASSERT_TRUE(ok);
    // The stream is the MAC record, then each record's 8-byte header and data: 14 + (8+2) + (8+0)
    // + (8+1) = 41 bytes. 0x903FFFFF is the highest type accepted.
    ASSERT_EQ(stream.size(), 14u + 8 + 2 + 8 + 8 + 1);
    EXPECT_EQ(std::string(stream.begin() + 14, stream.end()), file.substr(4)) << "records unchanged, no magic";

    // One to three trailing bytes, too few to form a type, are ignored.
    for (const std::size_t stray : { 1u, 2u, 3u }) {
        Engine(file + std::string(stray, '\x90'), ok);
        EXPECT_TRUE(ok) << stray << " stray bytes are ignored";
    }
}

TEST(EngineFile, RefusesBadRecords)
{
    const std::string one = EngineFileBytes({ { 0x90000010u, "abcd" } });
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        { "no magic", std::string("\x11\x22\x33", 3) },
        { "other magic", FileBytes().U32(0x44332212u).Str() },
        { "type below the range", EngineFileBytes({ { 0x8FFFFFFFu, "x" } }) },
        { "type above the range", EngineFileBytes({ { 0x90400000u, "x" } }) },
        { "four stray bytes", one + std::string("\x00\x00\x00\x90", 4) },
        { "seven stray bytes", one + std::string("\x00\x00\x00\x90\x01\x00\x00", 7) },
        { "length beyond the end", one.substr(0, one.size() - 1) },
        { "length near 4 GiB", FileBytes().U32(0x44332211u).U32(0x90000000u).U32(0xFFFFFFF0u).Raw("x").Str() },
    };
    // Types are accepted only from 0x90000000 to 0x903FFFFF. Four stray bytes form a type with no
    // length, and seven form a type with a partial length; both are refused. A length of
    // 0xFFFFFFF0 with one byte behind it is refused like any other length past the end.
    for (const auto& c : cases) {
        bool ok = true;
        Engine(c.bytes, ok);
        EXPECT_FALSE(ok) << c.what;
    }
}

TEST(EngineFile, StreamMustFitTheBuffer)
{
    const std::string file = EngineFileBytes({ { 0x90000000u, std::string(100, 'e') } });
    bool ok = false;
    // 14 + 8 + 100 = 122 bytes is exactly this stream, 121 is one byte short, and 13 cannot hold
    // even the 14-byte MAC record.
    Engine(file, ok, 14 + 8 + 100);
    EXPECT_TRUE(ok) << "exactly full";
    Engine(file, ok, 14 + 8 + 99);
    EXPECT_FALSE(ok);
    Engine(EngineFileBytes({}), ok, 13);
    EXPECT_FALSE(ok) << "not even the MAC record fits";
}

TEST(AppInfo, ReadsTheBlockOfAFile)
{
    TempFolder folder;
    // This block has leading tabs, spaces inside the MAC text and an extra CC Version element.
    TempFolder::WriteFile(folder / "app.fff",
        FirmwareFile("Firmware File Format", { { 1, "x", "y" } }, {}, {}, -1,
            "\t\t<DSP Application>\t\t\t<Application Name>LPR Cam</Application Name>\t\t<Version>3.2.1</Version>"
            "<MAC Address>00, 50, C2, 6E, 41, 61</MAC Address><CC Version>9.9</CC Version>\t</DSP Application>"));
    ZqvReadAppInfo info;
    ASSERT_TRUE(info.Read(folder / "app.fff"));
    EXPECT_TRUE(info.Valid());
    EXPECT_EQ(info.Name(), "LPR Cam");
    EXPECT_EQ(info.Version(), "3.2.1");
    EXPECT_EQ(info.CcVersion(), "9.9");
    // The MAC pieces are hexadecimal, so "6E" gives 0x6E.
    EXPECT_EQ(std::vector<uint8_t>(info.Mac(), info.Mac() + 6),
        (std::vector<uint8_t> { 0x00, 0x50, 0xC2, 0x6E, 0x41, 0x61 }));

    // A failed Read also clears the earlier result, so Valid turns false.
    EXPECT_FALSE(info.Read(folder / "missing.fff"));
    EXPECT_FALSE(info.Valid());
}

TEST(AppInfo, ElementsAndMacTexts)
{
    const struct {
        const char* what;
        std::string block;
        bool ok;
        std::string cc;
    } cases[] = {
        { "no CC version", AppInfoBlock("n", "v", "00,50,C2,6E,41,61"), true, "?.?.??????.????" },
        { "empty name counts as present", AppInfoBlock("", "v", "1 2 3 4 5 6"), true, "?.?.??????.????" },
        { "five numbers", AppInfoBlock("n", "v", "00,50,C2,6E,41"), false, "" },
        { "a piece that is not hexadecimal", AppInfoBlock("n", "v", "00,50,C2,6E,41,6G"), false, "" },
        { "MAC text over 31 characters", AppInfoBlock("n", "v", "00,  50,  C2,  6E,  41,  61,     "), false, "" },
        { "no version", "<Application Name>n</Application Name><MAC Address>1,2,3,4,5,6</MAC Address>", false, "" },
        { "unclosed name", "<Application Name>n<Version>v</Version><MAC Address>1,2,3,4,5,6</MAC Address>", false, "" },
    };
    for (const auto& c : cases) {
        std::istringstream in("head" + c.block + "tail");
        ZqvReadAppInfo info;
        EXPECT_EQ(info.Read(in), c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(info.CcVersion(), c.cc) << c.what;
        }
    }
    uint8_t mac[6] = {};
    // "100" keeps only its low byte, 0x00. The sixth piece "e" gives 0x0E, and the seventh, "f",
    // is never read.
    ASSERT_TRUE(ParseMacNumbers("100,a,b,c,d,e,f", mac));
    EXPECT_EQ(mac[0], 0x00) << "the low byte of a larger number";
    EXPECT_EQ(mac[5], 0x0E) << "pieces after the sixth are not read";
}

TEST(AppInfo, SearchesLargeFilesInPieces)
{
    // The opening tag straddles a piece boundary and zero bytes lie between the elements.
    const std::size_t piece = ZqvReadAppInfo::kSearchPiece;
    // An empty engine file is just its 4-byte magic, so this padding ends 8 bytes before the first
    // piece boundary, inside the 17-byte opening tag.
    std::string bytes = EngineFileBytes({}) + std::string(piece - 4 - 8, '\0');
    std::string block = AppInfoBlock("Engine", "7.0", "00,50,C2,6E,41,61");
    block.insert(block.find("<Version>"), std::string(3, '\0'));
    std::istringstream in(bytes + block + std::string(3 * piece, '\0'));
    ZqvReadAppInfo info;
    ASSERT_TRUE(info.Read(in)) << "a block inside an engine file is read the same way";
    EXPECT_EQ(info.Name(), "Engine");
    EXPECT_EQ(info.Version(), "7.0");

    const std::string open = "<DSP Application><Application Name>n</Application Name><Version>v</Version>"
                             "<MAC Address>1,2,3,4,5,6</MAC Address>";
    // Four pieces of spaces follow the block with no closing tag anywhere.
    std::istringstream unclosed(open + std::string(4 * piece, ' '));
    EXPECT_FALSE(info.Read(unclosed)) << "no closing tag";
    std::istringstream tooLong(open + std::string(ZqvReadAppInfo::kMaxBlock, ' ') + "</DSP Application>");
    EXPECT_FALSE(info.Read(tooLong)) << "a block over its limit";
    // The limit counts the bytes between the 17-byte opening tag and the closing tag. Here that is
    // (open.size() - 17) + (kMaxBlock - open.size() + 17) = kMaxBlock, while tooLong holds
    // open.size() - 17 more than that.
    std::istringstream atLimit(
        open + std::string(ZqvReadAppInfo::kMaxBlock - open.size() + 17, ' ') + "</DSP Application>");
    EXPECT_TRUE(info.Read(atLimit)) << "a block of exactly the limit";
}

} // namespace
