/*
 * Tests the lens-shading file checker and the maintenance forms built on it.
 * LensShadingFile::Examine turns raw bytes into a verdict, an Info record and a grid-size warning,
 * and LensShadingFile::Read loads bytes from disk under a size cap. ColorLensShadingForm runs both
 * on a chosen path and keeps the last accepted file's path, bytes and info until a later choice is
 * accepted or Cancel drops them. The light-sensor forms are tested as plain text checks, where an
 * empty string means the input is accepted.
 */
#include "settings/maintenance/MaintenanceForms.h"
#include "settings/maintenance/LensShadingFile.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;
using LensShadingFile::Verdict;

// Builds a CRLF-terminated [Global] section. Height defaults to "1", so Shading("2", grid) calls
// for 2 x 1 x 4 = 8 grid numbers, which is exactly what the well-formed case supplies.
std::string Shading(const std::string& width, const std::string& grid, const std::string& height = "1")
{
    return "[Global]\r\nref_transform=2\r\ngrid_width=" + width + "\r\ngrid_height=" + height + "\r\ngrid=" + grid
        + "\r\n";
}

// Returns piece joined times times over; a count of zero gives an empty string.
std::string Repeat(const std::string& piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(LensShadingFile, ChecksTheNumbersAndCountsTheGrid)
{
    // Info compares field by field with a brace list. By these cases the order is ref_transform,
    // width, height, grid count, so REF_TRANSFORM=1, width 1, height 1 and four numbers give { 1,
    // 1, 1, 4 }.
    struct Case {
        const char* name;
        std::string bytes;
        Verdict verdict;
        LensShadingFile::Info info;
        bool warning;
    };
    // Numbers are read from their leading digits, so "1x" and "1 row" both give 1, and 1 x 1 x 4 =
    // 4 raises no warning. Blanks and runs of commas add no grid entries. A width that is 0,
    // missing, negative or cut to fifteen zeros leaves the file NotParsed with a grid count of 0.
    // The 65536 x 65536 case gives a warning rather than a false match. An empty file is
    // Unreadable.
    const Case cases[] = {
        { "well formed", Shading("2", "1,2,3,4,5,6,7,8"), Verdict::Accepted, { 2, 2, 1, 8 }, false },
        { "blanks after commas", Shading("2", "1, 2,\t3, 4 ,5,6,7,8"), Verdict::Accepted, { 2, 2, 1, 8 }, false },
        { "runs of commas separate once", Shading("2", ",1,,2,3,4,5,6,7,8,,"), Verdict::Accepted, { 2, 2, 1, 8 },
            false },
        { "one number too many", Shading("2", "1,2,3,4,5,6,7,8,9"), Verdict::Accepted, { 2, 2, 1, 9 }, true },
        { "no grid", Shading("2", ""), Verdict::Accepted, { 2, 2, 1, 0 }, true },
        { "leading numbers", Shading("1x", "1,2,3,4", "1 row"), Verdict::Accepted, { 2, 1, 1, 4 }, false },
        { "names in any case", "[GLOBAL]\nREF_TRANSFORM=1\nGrid_Width=1\ngrid_HEIGHT=1\nGRID=1,2,3,4\n",
            Verdict::Accepted, { 1, 1, 1, 4 }, false },
        { "dimensions beyond int32 when multiplied", Shading("65536", "1", "65536"), Verdict::Accepted,
            { 2, 65536, 65536, 1 }, true },
        { "width 0", Shading("0", "1,2,3,4"), Verdict::NotParsed, { 2, 0, 1, 0 }, false },
        { "width missing", "[Global]\nref_transform=2\ngrid_height=1\ngrid=1\n", Verdict::NotParsed, { 2, 0, 1, 0 },
            false },
        { "width negative", Shading("-2", "1,2,3,4,5,6,7,8"), Verdict::NotParsed, { 2, -2, 1, 0 }, false },
        { "number cut to 15 characters", Shading("0000000000000002", "1,2,3,4,5,6,7,8"), Verdict::NotParsed,
            { 2, 0, 1, 0 }, false },
        { "keys outside Global", "[Other]\nref_transform=1\ngrid_width=1\ngrid_height=1\n", Verdict::NotParsed, {},
            false },
        { "empty file", "", Verdict::Unreadable, {}, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Examine works on bytes in memory, so no file is needed for these cases.
        const LensShadingFile::Check check = LensShadingFile::Examine(c.bytes);
        EXPECT_EQ(check.verdict, c.verdict);
        EXPECT_EQ(check.info, c.info);
        EXPECT_EQ(check.gridSizeLooksWrong, c.warning);
    }
}

TEST(LensShadingFile, CountsOnlyTheGridThatFitsItsBuffer)
{
    // 349526 items of three characters: the last one lies beyond the 1048575 characters read.
    const std::string grid = Repeat("10,", 349526);
    ASSERT_GT(grid.size(), static_cast<std::size_t>(LensShadingFile::kGridBufferSize - 1));
    const LensShadingFile::Check check = LensShadingFile::Examine(Shading("349525", grid, "1"));
    // Only whole items that fit are counted: 349525 x 3 = 1048575 characters. The overlong grid is
    // counted short rather than rejected.
    EXPECT_EQ(check.info.gridSize, 349525);
}

TEST(LensShadingFile, ReadsFilesUpToTheCap)
{
    TempFolder folder;
    TempFolder::WriteFile(folder / "cap.ini", std::string(LensShadingFile::kMaxFileSize, 'x'));
    TempFolder::WriteFile(folder / "over.ini", std::string(LensShadingFile::kMaxFileSize + 1, 'x'));
    // The two files sit on either side of the cap, so the boundary is exact: kMaxFileSize bytes
    // read, one more is TooLarge.
    std::string bytes = "earlier";
    EXPECT_EQ(LensShadingFile::Read(folder / "over.ini", bytes), LensShadingFile::ReadStatus::TooLarge);
    EXPECT_EQ(LensShadingFile::Read(folder / "missing.ini", bytes), LensShadingFile::ReadStatus::Unreadable);
    EXPECT_EQ(LensShadingFile::Read(folder.Path(), bytes), LensShadingFile::ReadStatus::Unreadable);
    // A failed read of any kind, whether too large, missing or a folder, leaves the output string
    // as it was.
    EXPECT_EQ(bytes, "earlier");
    EXPECT_EQ(LensShadingFile::Read(folder / "cap.ini", bytes), LensShadingFile::ReadStatus::Read);
    EXPECT_EQ(bytes.size(), LensShadingFile::kMaxFileSize);
}

TEST(ColorLensShadingForm, KeepsTheCheckedBytesAndTheEarlierFileOnARefusal)
{
    using Message = ColorLensShadingForm::Message;
    using Severity = ColorLensShadingForm::Severity;
    using Buttons = ColorLensShadingForm::Buttons;
    TempFolder folder;
    const std::string good = Shading("2", "1,2,3,4,5,6,7,8");
    TempFolder::WriteFile(folder / "good.ini", good);
    TempFolder::WriteFile(folder / "zero.ini", Shading("0", "1"));
    TempFolder::WriteFile(folder / "long.ini", Shading("2", "1,2,3,4,5,6,7,8,9"));
    TempFolder::WriteFile(folder / "big.ini", std::string(LensShadingFile::kMaxFileSize + 1, ' '));
    TempFolder::WriteFile(folder / "empty.ini", "");

    // A new form has no accepted file, so upload starts disabled.
    ColorLensShadingForm form;
    EXPECT_FALSE(form.UploadEnabled());
    // Choose returns the messages to show, and an empty vector means the file was accepted.
    EXPECT_TRUE(form.Choose(folder / "good.ini").empty());
    EXPECT_TRUE(form.UploadEnabled());
    // The file changes after the check: the checked bytes are the ones kept.
    TempFolder::WriteFile(folder / "good.ini", "changed");
    EXPECT_EQ(form.Bytes(), good);

    // NotParsed, TooLarge and Unreadable each map to their own message. Both an empty file and a
    // missing one count as unreadable.
    const std::vector<std::pair<const char*, Message>> refusals = {
        { "zero.ini",
            { "Cannot parse file\nPlease check the file format.", "File Error", Severity::Error, Buttons::Ok } },
        { "big.ini", { "The file is larger than 4194304 bytes.", "File Error", Severity::Error, Buttons::Ok } },
        // "Unable to open file." offers OK and Cancel.
        { "empty.ini", { "Unable to open file.", "File Error", Severity::Error, Buttons::OkCancel } },
        { "missing.ini", { "Unable to open file.", "File Error", Severity::Error, Buttons::OkCancel } },
    };
    // A refused choice keeps the earlier accepted file's path, bytes and info, and upload stays
    // enabled.
    for (const auto& [name, message] : refusals) {
        SCOPED_TRACE(name);
        EXPECT_EQ(form.Choose(folder / name), std::vector<Message> { message });
        EXPECT_EQ(form.Path(), (folder / "good.ini").string());
        EXPECT_EQ(form.Bytes(), good);
        EXPECT_EQ(form.Info(), (LensShadingFile::Info { 2, 2, 1, 8 }));
        EXPECT_TRUE(form.UploadEnabled());
    }

    // The grid-size warning does not refuse the file. It is accepted with its count of 9, and the
    // message carries Warning severity.
    EXPECT_EQ(form.Choose(folder / "long.ini"),
        (std::vector<Message> {
            { "Warning, grid size looks not right (width x height x 4).", "Grid Size Warning", Severity::Warning } }));
    EXPECT_EQ(form.Info().gridSize, 9);
    // Cancel drops the accepted file, so a later refusal has nothing to fall back on and upload
    // stays disabled.
    form.Cancel();
    EXPECT_FALSE(form.UploadEnabled());
    EXPECT_EQ(form.Choose(folder / "zero.ini").size(), 1u);
    EXPECT_FALSE(form.UploadEnabled());
}

TEST(LightSensorForms, RefuseLineBreaksAndEmptyFields)
{
    // The empty string means the command is accepted.
    EXPECT_EQ(LightSensorCommandForm::Check("get lux"), "");
    // A \n or \r anywhere in the command refuses it, whether at the start, in the middle or at the
    // end.
    for (const char* command : { "get\nlux", "get lux\r", "\r\nx" })
        EXPECT_EQ(LightSensorCommandForm::Check(command), "The command cannot hold a line break.") << command;
    // The response line joins the command, " Response:" and the reply with no other change.
    EXPECT_EQ(LightSensorCommandForm::ResponseLine("get lux", "OK 12"), "get lux Response:OK 12");

    struct Case {
        const char* port;
        const char* path;
        const char* problem;
    };
    // A port of only blanks or tabs counts as empty. A line break in the port is refused even with
    // text around it.
    const Case cases[] = {
        { "ttyACM0", "/tmp/fw.bin", "" },
        { "", "/tmp/fw.bin", "Please enter the port." },
        { " \t", "/tmp/fw.bin", "Please enter the port." },
        { "ttyACM0\n", "/tmp/fw.bin", "The port cannot hold a line break." },
        { "tty\rACM0", "/tmp/fw.bin", "The port cannot hold a line break." },
        { "ttyACM0", "", "Please choose the firmware file." },
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpgradeLightSensorFWForm::Check(c.port, c.path), c.problem) << c.port << " " << c.path;

    // The report puts a heading and a dash rule before the body and keeps the body's own line
    // breaks.
    EXPECT_EQ(UpgradeLightSensorFWForm::Report("a\nb"),
        "Finish Upgrade FW for M0\n---------------------------------------------\na\nb");
}

} // namespace
