/*
 * Checks the camera rotation helpers against a simulated unit: first the pure half-turn rule, then
 * TurnBothSensors and IsQ7TCamera through a real client handle. The RotationTest fixture starts a
 * SimUnit with UnitSimCommands installed over a UnitSimState kept in a temporary folder, then
 * opens a client for camera 0. Its Store and Read helpers go through the client's sensor-setting
 * calls on the rotation register. Commands drains the unit's request log, so tests call it once
 * after seeding values to discard those writes, and again to see only what the code under test
 * sent.
 */
#include "settings/camerawindows/CameraRotation.h"

#include "client/include/PelmarondClient64.h"
#include "sim/SimCommandIds.h"
#include "sim/SimUnit.h"
#include "sim/UnitSimCommands.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using CameraRotation::Turned;

// The cases show the rule as: add 180, truncate toward zero, then take the C remainder by 360. For
// example, 359.9 becomes 539.9, truncates to 539 and leaves 179, and -200.5 becomes -20.5,
// truncates to -20 and leaves -20. Magnitudes up to 360 are accepted, so -360 gives -180, while
// 360.5, -361, 1e300, NaN and both infinities give no value.
TEST(CameraRotationRule, TurnsByHalfATurnAndRefusesValuesOutOfRange)
{
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        std::optional<double> turned;
    };
    for (const Case& c : {
             Case { 0, 180 },
             Case { 90, 270 },
             Case { 180, 0 },
             Case { 270, 90 },
             Case { 45, 225 },
             Case { -90, 90 },
             Case { 359.9, 179 }, // truncated toward zero after adding
             Case { -200.5, -20 }, // the remainder keeps the sign of the dividend
             Case { 360, 180 },
             Case { -360, -180 },
             Case { 360.5, std::nullopt },
             Case { -361, std::nullopt },
             Case { 1e300, std::nullopt },
             Case { kNan, std::nullopt },
             Case { kInf, std::nullopt },
             Case { -kInf, std::nullopt },
         })
        EXPECT_EQ(Turned(c.value), c.turned) << c.value;
}

// A unit answering from its own state, with a client handle of camera 0.
class RotationTest : public testing::Test {
protected:
    // Order matters here. The state needs the unit's address and the folder path before it is
    // built, and the commands are installed on the unit before the client handle for camera 0 is
    // created against that address.
    explicit RotationTest(UnitSimOptions options = {})
    {
        options.address = unit.Address();
        options.dataFolder = folder.Path().string();
        state = std::make_unique<UnitSimState>(options);
        UnitSimCommands::Install(unit, state->Context());
        std::string address = unit.Address();
        handle = zqvOmbrelixClient_Create(address.data(), 0);
    }
    ~RotationTest() override
    {
        // The client handle is destroyed while the unit still runs; only then is the unit stopped.
        zqvOmbrelixClient_Destroy(handle);
        unit.Stop();
    }

    // Writes one value into a sensor's rotation register, where the tests treat 0 as infrared and
    // 1 as colour. A failed write aborts only this helper, and the test goes on.
    void Store(int32_t sensor, double value)
    {
        BrakmorSensorSetting setting {};
        setting.iRegisterId = CameraRotation::kRotationRegister;
        setting.dValue = value;
        ASSERT_TRUE(zqvOmbrelixClient_CtrlBrakmor_WriteBrakmorSensorSetting(handle, setting, sensor));
    }
    // On a failed read the test is marked failed and the zero-initialised value is returned.
    double Read(int32_t sensor)
    {
        BrakmorSensorSetting setting {};
        setting.iRegisterId = CameraRotation::kRotationRegister;
        EXPECT_TRUE(zqvOmbrelixClient_CtrlBrakmor_ReadBrakmorSensorSetting(handle, setting, sensor));
        return setting.dValue;
    }
    // The second board's commands since the last look, with their sensor (the header parameter; the first
    // field of a save).
    std::vector<std::pair<int32_t, int32_t>> Commands()
    {
        std::vector<std::pair<int32_t, int32_t>> commands;
        for (const SimRequest& request : unit.Requests()) {
            if (request.board != SimBoard::Second || !request.hasHeader)
                continue;
            int32_t sensor = request.parameter;
            // A save carries its sensor as the first int32 of its body rather than in the header
            // parameter, so those four bytes replace the parameter when present.
            if (request.command == kCmdBrakmorSaveSensorSetting && request.bytes.size() >= sizeof(sensor))
                std::memcpy(&sensor, request.bytes.data(), sizeof(sensor));
            commands.emplace_back(request.command, sensor);
        }
        // Clearing the log makes the next call report only newer requests.
        unit.ClearRequests();
        return commands;
    }

    SimUnit unit;
    TempFolder folder;
    std::unique_ptr<UnitSimState> state;
    void* handle = nullptr;
};

TEST_F(RotationTest, TurnsInfraredThenColourAndSavesEachIntoTheCurrentProfile)
{
    // Worked values: 90 turns to 270 and 0 turns to 180; a second turn gives 450 % 360 = 90 and
    // 360 % 360 = 0.
    Store(0, 90);
    Store(1, 0);
    // Discards the two seeding writes from the log.
    Commands();

    EXPECT_EQ(CameraRotation::TurnBothSensors(handle), "");
    using P = std::pair<int32_t, int32_t>;
    // The infrared sensor is handled completely, read then write then save, before the colour
    // sensor is touched.
    const std::vector<P> expected { P { kCmdBrakmorReadBrakmorSensorSetting, 0 },
        P { kCmdBrakmorWriteBrakmorSensorSetting, 0 }, P { kCmdBrakmorSaveSensorSetting, 0 },
        P { kCmdBrakmorReadBrakmorSensorSetting, 1 }, P { kCmdBrakmorWriteBrakmorSensorSetting, 1 },
        P { kCmdBrakmorSaveSensorSetting, 1 } };
    EXPECT_EQ(Commands(), expected);
    EXPECT_EQ(Read(0), 270);
    EXPECT_EQ(Read(1), 180);

    // A second turn brings both back.
    EXPECT_EQ(CameraRotation::TurnBothSensors(handle), "");
    EXPECT_EQ(Read(0), 90);
    EXPECT_EQ(Read(1), 0);
}

TEST_F(RotationTest, SavesTheSensorIntoProfileZero)
{
    Store(0, 0);
    Store(1, 0);
    Commands();
    ASSERT_EQ(CameraRotation::TurnBothSensors(handle), "");
    std::vector<std::vector<uint8_t>> saves;
    for (const SimRequest& request : unit.Requests()) {
        if (request.board == SimBoard::Second && request.command == kCmdBrakmorSaveSensorSetting)
            saves.push_back(request.bytes);
    }
    ASSERT_EQ(saves.size(), 2u);
    for (std::size_t sensor = 0; sensor < saves.size(); ++sensor) {
        // Each save body is 8 bytes: the sensor as an int32, then profile 0.
        ASSERT_EQ(saves[sensor].size(), 8u);
        int32_t fields[2] = {};
        std::memcpy(fields, saves[sensor].data(), sizeof(fields));
        EXPECT_EQ(fields[0], static_cast<int32_t>(sensor));
        EXPECT_EQ(fields[1], 0) << "Current profile";
    }
}

TEST_F(RotationTest, AnInfraredFailureLeavesTheColourSensorUntouched)
{
    struct Case {
        const char* name;
        double infrared; // the unit's value
        std::optional<SimFault> readFault;
        const char* message;
        std::vector<int32_t> sent;
    };
    // Each case makes the infrared step fail before any write: a dropped reply, 720 outside the
    // accepted range, or NaN.
    const Case cases[] = {
        { "read fails", 90, SimFault::CloseBeforeReply(), "Read Setting Failed!",
            { kCmdBrakmorReadBrakmorSensorSetting } },
        { "value out of range", 720, {}, "Read Setting Failed!", { kCmdBrakmorReadBrakmorSensorSetting } },
        { "value not a number", std::nan(""), {}, "Read Setting Failed!", { kCmdBrakmorReadBrakmorSensorSetting } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(0, c.infrared);
        Store(1, 0);
        Commands();
        // The fault is set after seeding and draining, and it hits only read commands, so the
        // seeding writes are unaffected.
        if (c.readFault)
            unit.SetFault(SimBoard::Second, kCmdBrakmorReadBrakmorSensorSetting, *c.readFault);

        EXPECT_EQ(CameraRotation::TurnBothSensors(handle), c.message);
        std::vector<int32_t> sent;
        for (const auto& [command, sensor] : Commands()) {
            sent.push_back(command);
            EXPECT_EQ(sensor, 0) << "nothing for the colour sensor";
        }
        EXPECT_EQ(sent, c.sent);

        // Cleared before Read(1), which is itself a read, and before the next case seeds again.
        unit.SetFault(SimBoard::Second, kCmdBrakmorReadBrakmorSensorSetting, {});
        EXPECT_EQ(Read(1), 0);
    }
}

TEST_F(RotationTest, OnlyAQ7TSourceCountsAsQ7T)
{
    // A fresh unit's default source is not the Q7T type.
    EXPECT_FALSE(CameraRotation::IsQ7TCamera(handle, 0));
    tagVideoSource source {};
    ASSERT_TRUE(zqvOmbrelixClient_CtrlGetVideoSource(handle, source, 0));
    source.iSourceType = CameraRotation::kQ7TSourceType;
    ASSERT_TRUE(zqvOmbrelixClient_CtrlSetVideoSource(handle, source));
    EXPECT_TRUE(CameraRotation::IsQ7TCamera(handle, 0));
    // A source that cannot be read counts as the default one.
    unit.SetRefused(SimBoard::Main, true);
    EXPECT_FALSE(CameraRotation::IsQ7TCamera(handle, 0));
}

} // namespace
