/*
 * Checks ParseUnitSimCommandLine against fixed argument lists. Each OptionsCase holds the
 * arguments, whether they must be accepted and, when accepted, the values that the checked fields
 * must end with. The parameterized suite covers the defaults, a full set of options and range or
 * format refusals. A separate test covers the text options and the two discovery ports.
 */
#include "tools/unit-sim/UnitSimCommandLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Fields after plates default to what an empty command line yields, so only cases that change them
// spell them out; refused cases fill the rest with zeros that are never compared.
struct OptionsCase {
    std::string name;
    std::vector<const char*> arguments;
    bool valid;
    std::string address;
    int32_t index;
    int width;
    int fps;
    double plates;
    std::string dataFolder = {};
    bool cameraSettingDocument = true;
    int32_t sourceType = 3;
    friend std::ostream& operator<<(std::ostream& out, const OptionsCase& c) { return out << c.name; }
};

class UnitSimCommandLineParse : public testing::TestWithParam<OptionsCase> { };

TEST_P(UnitSimCommandLineParse, AcceptsOrRefuses)
{
    const OptionsCase& c = GetParam();
    std::string error;
    const auto options = ParseUnitSimCommandLine(c.arguments, error);
    ASSERT_EQ(options.has_value(), c.valid) << error;
    // A refused case must leave a reason in error, and its expected values are never compared.
    if (!c.valid) {
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(options->address, c.address);
    EXPECT_EQ(options->index, c.index);
    EXPECT_EQ(options->width, c.width);
    EXPECT_EQ(options->fps, c.fps);
    EXPECT_EQ(options->platesPerSecond, c.plates);
    EXPECT_EQ(options->dataFolder, c.dataFolder);
    EXPECT_EQ(options->cameraSettingDocument, c.cameraSettingDocument);
    EXPECT_EQ(options->sourceType, c.sourceType);
}

// Refusals by example: 2 for the document flag is outside 0..1, 256 is above the source type's
// 255, 1000 is above kMaxIndex 999, 0 fps is below 1 and -1 plates is below 0.0; "25x" leaves a
// character that from_chars does not consume, and a lone "--fps" has no value.
INSTANTIATE_TEST_SUITE_P(CommandLines, UnitSimCommandLineParse,
    testing::Values(OptionsCase { "Defaults", {}, true, "127.0.0.1", 0, 1920, 25, 1.0 },
        OptionsCase { "AllGiven",
            { "--address", "127.0.0.9", "--index", "2", "--width", "640", "--height", "480", "--fps", "10",
                "--plates-per-second", "0.5", "--data-folder", "/tmp/unit" },
            true, "127.0.0.9", 2, 640, 10, 0.5, "/tmp/unit" },
        OptionsCase { "Q7TWithoutDocument", { "--camera-setting-document", "0", "--source-type", "13" }, true,
            "127.0.0.1", 0, 1920, 25, 1.0, {}, false, 13 },
        OptionsCase { "DocumentFlagNotZeroOrOne", { "--camera-setting-document", "2" }, false, {}, 0, 0, 0, 0 },
        OptionsCase { "SourceTypeTooLarge", { "--source-type", "256" }, false, {}, 0, 0, 0, 0 },
        OptionsCase { "UnknownOption", { "--colour", "1" }, false, {}, 0, 0, 0, 0 },
        OptionsCase { "MissingValue", { "--fps" }, false, {}, 0, 0, 0, 0 },
        OptionsCase { "NotANumber", { "--fps", "25x" }, false, {}, 0, 0, 0, 0 },
        OptionsCase { "IndexOnTheControlPort", { "--index", "1000" }, false, {}, 0, 0, 0, 0 },
        OptionsCase { "ZeroFps", { "--fps", "0" }, false, {}, 0, 0, 0, 0 },
        OptionsCase { "NegativePlates", { "--plates-per-second", "-1" }, false, {}, 0, 0, 0, 0 }),
    [](const auto& p) { return p.param.name; });

TEST(UnitSimCommandLine, UpdateAndDiscoveryOptions)
{
    std::string error;
    const std::vector<const char*> given { "--board-name", "Bellmir-M", "--os", "Ubuntu 22.04", "--machine-hardware",
        "aarch64", "--discovery-port", "40000", "--discovery-reply-port", "40001" };
    const auto options = ParseUnitSimCommandLine(given, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->boardName, "Bellmir-M");
    EXPECT_EQ(options->operatingSystem, "Ubuntu 22.04");
    EXPECT_EQ(options->machineHardware, "aarch64");
    EXPECT_EQ(options->discoveryPort, 40000);
    EXPECT_EQ(options->discoveryReplyPort, 40001);
    // Without --discovery-port the port stays 0, which unit-sim's main takes as no responder.
    EXPECT_EQ(ParseUnitSimCommandLine(std::vector<const char*> {}, error)->discoveryPort, 0) << "no responder";
    // Given explicitly, 0 is below the range 1..65535 and 65536 is out of uint16_t range, so both
    // are refused.
    for (const char* port : { "0", "65536" })
        EXPECT_FALSE(ParseUnitSimCommandLine(std::vector<const char*> { "--discovery-port", port }, error)) << port;
}

} // namespace
