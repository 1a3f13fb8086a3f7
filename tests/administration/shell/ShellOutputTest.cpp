/*
 * Tests the helpers that read shell output: integer parsing, splitting into lines and collecting
 * under a byte cap. It also tests how shell settings load from an ini file, with defaults when the
 * file is missing.
 */
#include "administration/shell/ShellOutput.h"
#include "administration/shell/ShellProgramSettings.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(ShellOutputTest, ReadIntegerNeedsANumber)
{
    // ReadInteger skips leading spaces and blank lines, accepts a sign and stops at the first
    // non-digit. It gives nothing for empty text, a first line that is not a number, or a value
    // beyond the int32_t range.
    const struct {
        const char* output;
        std::optional<int32_t> value;
    } cases[] = {
        { "0\n", 0 },
        { "  \r\n4\n", 4 },
        { "-1\n", -1 },
        { "+2", 2 },
        { "12abc", 12 },
        { "", std::nullopt },
        { "\n", std::nullopt },
        { "Error: no device\n0\n", std::nullopt },
        { "99999999999", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        EXPECT_EQ(ShellOutput::ReadInteger(c.output), c.value);
    }
}

TEST(ShellOutputTest, LinesDropTheirEnds)
{
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(ShellOutput::Lines("a\r\nb\n\nc"), (Lines { "a", "b", "", "c" }));
    EXPECT_EQ(ShellOutput::Lines("a\n"), Lines { "a" });
    EXPECT_EQ(ShellOutput::Lines(""), Lines {});
    EXPECT_EQ(ShellOutput::FirstLine("cdc-wdm0\r\nmore"), "cdc-wdm0");
}

TEST(ShellOutputTest, CollectStopsAtTheCap)
{
    // Starting two bytes short of the cap, appending "bcd" keeps only "bc"; once the cap is
    // reached, further text is dropped.
    std::string output(ShellOutput::kMaxCollectedBytes - 2, 'a');
    ShellOutput::Collect(output, "bcd");
    EXPECT_EQ(output.size(), ShellOutput::kMaxCollectedBytes);
    EXPECT_EQ(output.substr(output.size() - 2), "bc");
    ShellOutput::Collect(output, "e");
    EXPECT_EQ(output.size(), ShellOutput::kMaxCollectedBytes);
}

TEST(ShellProgramSettingsTest, TimeOutAndProbeHostAreSettings)
{
    TempFolder folder;
    // With no file, the line time-out is 120000 ms. Setting LineTimeoutSeconds=30 gives 30000 ms.
    const ShellProgramSettings defaults = LoadShellProgramSettings(folder / "Config.ini");
    EXPECT_EQ(defaults.shell.lineTimeoutMs, 120000);
    EXPECT_EQ(defaults.probe.host, "www.example.com");
    std::ofstream(folder / "Config.ini") << "[Shell]\r\nLineTimeoutSeconds=30\r\nInternetProbeHost=probe.site.net\r\n";
    const ShellProgramSettings set = LoadShellProgramSettings(folder / "Config.ini");
    EXPECT_EQ(set.shell.lineTimeoutMs, 30000);
    EXPECT_EQ(set.probe.host, "probe.site.net");
}

} // namespace
