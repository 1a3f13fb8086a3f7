/*
 * Drives the unit simulator's command handlers over real loopback connections, one request per
 * connection, and compares the raw reply bytes with replies built by hand. A RunningUnit pairs a
 * UnitSimState, made from options over a temporary data folder, with a SimUnit through
 * UnitSimCommands::Install. State set by one exchange is read back by later exchanges of the same
 * case, and every test starts from a fresh folder and unit. Further tests cover captured JPEG
 * frames, log archives, upload names, the command table, the data folder's lifetime, and the
 * helpers UnitSimFiles::BaseName and UnitSimIni::Value.
 */
#include "sim/UnitSimCommands.h"
#include "sim/SimCommandIds.h"
#include "sim/SimTestClient.h"
#include "sim/SimUnit.h"
#include "sim/UnitSimIni.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kReplyWaitMs = 2000; // shorter than the unit's read time-out: a unit waiting for more fails
// Kept well above kReplyWaitMs, so a handler that waits for more bytes than were sent is still
// waiting when Exchange gives up, and the close check fails.
constexpr int kUnitReadTimeoutMs = 10000;
// Camera index shared by the options and the unit; it shows up in request parameters and in
// defaults such as iCameraID=2.
constexpr int32_t kIndex = 2;
// Frame rate given to the unit; the status replies echo it twice.
constexpr int kFps = 25;

// a is taken by value, so the left operand given by the caller is left unchanged.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Wire bytes written out by hand: little-endian words, texts, zero-filled text blocks.
Bytes Words(std::initializer_list<int32_t> words)
{
    Bytes bytes;
    for (const int32_t word : words) {
        // Going through uint32_t keeps the shifts defined for negative words; for example, -1
        // becomes 0xFF 0xFF 0xFF 0xFF, lowest byte first.
        const auto u = static_cast<uint32_t>(word);
        bytes.insert(bytes.end(),
            { static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                static_cast<uint8_t>(u >> 24) });
    }
    return bytes;
}

Bytes Text(const std::string& text)
{
    // No NUL is added; the bytes are exactly the string's characters.
    return Bytes(text.begin(), text.end());
}

Bytes Block(const std::string& text, std::size_t width)
{
    Bytes bytes = Text(text);
    // Pads with zeros up to width; a longer text would be cut to width with no NUL left in it.
    bytes.resize(width, 0);
    return bytes;
}

Bytes Counted(const std::string& text)
{
    // A length word followed by the text. For example, Counted("ab") gives 2 0 0 0 'a' 'b'.
    return Words({ static_cast<int32_t>(text.size()) }) + Text(text);
}

Bytes Request(int32_t command, int32_t parameter, const Bytes& payload = {})
{
    // Every request starts with two words, the command id and a parameter, and the payload follows
    // them directly.
    return Words({ command, parameter }) + payload;
}

Bytes JsonRequest(int32_t command, const std::string& json)
{
    // The parameter carries the JSON text's length in bytes.
    return Request(command, static_cast<int32_t>(json.size()), Text(json));
}

const std::string kJsonOk = R"({"ErrorCode":0,"ErrorMsg":""})";

// One command connection: what the client sends and what the unit must answer before closing.
struct Exchange {
    SimBoard board;
    Bytes request;
    // Left empty when the unit must close without answering.
    Bytes reply;
};

struct CommandCase {
    std::string name;
    std::vector<Exchange> exchanges; // in order, each on a connection of its own
    // Lets gtest print a case by its name in failure messages.
    friend std::ostream& operator<<(std::ostream& out, const CommandCase& c) { return out << c.name; }
};

UnitSimOptions Options(const TempFolder& folder)
{
    UnitSimOptions options;
    options.index = kIndex;
    options.width = 64;
    options.height = 48;
    options.fps = kFps;
    // Everything the unit stores goes under this folder, so each test's TempFolder keeps its files
    // apart from other tests.
    options.dataFolder = folder.Path().string();
    return options;
}

// The tool's unit on a random loopback address, answering from the data folder.
struct RunningUnit {
    explicit RunningUnit(const TempFolder& folder)
        : state(Options(folder))
    {
        // state is declared before unit, so it is built first and destroyed last, which keeps the
        // context alive while the unit serves.
        UnitSimCommands::Install(unit, state.Context());
    }

    // Sends one request and returns everything the unit answers before it closes.
    Bytes Exchange(SimBoard board, const Bytes& request)
    {
        // A fresh connection for each request, since the unit answers one request per connection
        // and then closes.
        SimTestClient client(unit.Address(), unit.ControlPort(board));
        EXPECT_TRUE(client.Connected());
        EXPECT_TRUE(client.Send(request));
        Bytes reply = client.ReadUntilClosed(kReplyWaitMs);
        // ClosedByPeer(0) checks without waiting: if the handler is still reading or writing, the
        // connection is still open here and the check fails.
        EXPECT_TRUE(client.ClosedByPeer(0)) << "the unit still waits after " << reply.size() << " bytes";
        return reply;
    }

    UnitSimState state;
    SimUnit unit { kIndex, SimSettings { kUnitReadTimeoutMs, 5000, 60000, false } };
};

class UnitSimCommandsTest : public testing::Test {
protected:
    TempFolder folder;
    // folder is declared first, so it exists before sim uses it and is removed only after sim is
    // gone.
    RunningUnit sim { folder };
};

class UnitSimCommandTable : public UnitSimCommandsTest, public testing::WithParamInterface<CommandCase> { };

TEST_P(UnitSimCommandTable, AnswersFromItsState)
{
    // The exchanges share the fixture's unit, so a set in one is seen by the gets after it. The
    // failure message prints the command id from the request's first two bytes.
    for (const auto& [board, request, reply] : GetParam().exchanges)
        EXPECT_EQ(sim.Exchange(board, request), reply) << "command " << (request[0] | request[1] << 8);
}

// Defaults reported for a camera whose video source was never set.
const std::string kVideoSourceDefaults = "[VideoSource]\r\niEnable=0\r\niSourceType=3\r\nsIPAddress=127.0.0.1\r\n"
                                         "iPort=80\r\nsUsername=\r\nsPassword=\r\niCameraID=2\r\nsCameraName=Camera\r\n"
                                         "iTrackingEngineID=-1\r\nsProfileName=\r\nsVideoName=\r\niInOutConfig=0\r\n";
// XKF defaults for a camera with no stored text, as camera 0 is in XkfPerCamera.
const std::string kXkfDefaults = "[XKFConfig]\r\nm_iEnable=0\r\nm_sDetectionURL=\r\nm_sHeartbeatURL=\r\n"
                                 "m_sXKFAuthkey=\r\nm_iTimeHeartBeat=60\r\n";
// one zone a tenth of the 64 x 48 picture inside its edges
const std::string kZoneDefaults = "[ZqvZone]\r\niNumZone=1\r\n[Zone00]\r\niDirection=0\r\niNumPoint=4\r\n"
                                  "PointX00=6\r\nPointY00=4\r\nPointX01=58\r\nPointY01=4\r\n"
                                  "PointX02=58\r\nPointY02=44\r\nPointX03=6\r\nPointY03=44\r\n";
// The second board's RTSP record before any set.
const std::string kRtspDefaults = "[RTSPStreamSetting]\r\nm_iIRFramerate=30\r\nm_iColorFramerate=30\r\n"
                                  "m_iIRNeedResizeResolution=0\r\nm_iIRFrameWidth=1640\r\nm_iIRFrameHeight=922\r\n"
                                  "m_iIRJpegQuality=70\r\nm_iIRDownRatio=4\r\nm_iColorNeedResizeResolution=0\r\n"
                                  "m_iColorFrameWidth=1640\r\nm_iColorFrameHeight=922\r\nm_iColorJpegQuality=70\r\n"
                                  "m_iColorDownRatio=4\r\n";
// Every field away from its default, in the writer's order.
const std::string kRtspEdited = "[RTSPStreamSetting]\r\nm_iIRFramerate=25\r\nm_iColorFramerate=12\r\n"
                                "m_iIRNeedResizeResolution=1\r\nm_iIRFrameWidth=1280\r\nm_iIRFrameHeight=720\r\n"
                                "m_iIRJpegQuality=55\r\nm_iIRDownRatio=2\r\nm_iColorNeedResizeResolution=1\r\n"
                                "m_iColorFrameWidth=800\r\nm_iColorFrameHeight=600\r\nm_iColorJpegQuality=65\r\n"
                                "m_iColorDownRatio=3\r\n";
// The main board's switch-sensor setting file before any set. CameraBoardFilesAreItsOwn uses it to
// show that the second board's set leaves this file untouched.
const std::string kCameraSettingDocument = "<CameraSetting>\n"
                                           "\t<MinTimeSwitchCameraALS>10</MinTimeSwitchCameraALS>\n"
                                           "\t<CameraSettingALS name=\"Day\" enable=\"true\" mode=\"0\">\n"
                                           "\t\t<MinALS>500</MinALS>\n"
                                           "\t\t<MaxALS>65000</MaxALS>\n"
                                           "\t\t<M0Setting></M0Setting>\n"
                                           "\t\t<StaticProfile>\n"
                                           "\t\t\t<IRSensorSetting></IRSensorSetting>\n"
                                           "\t\t\t<ColorSensorSetting></ColorSensorSetting>\n"
                                           "\t\t</StaticProfile>\n"
                                           "\t</CameraSettingALS>\n"
                                           "\t<CameraSettingALS name=\"Night\" enable=\"true\" mode=\"1\">\n"
                                           "\t\t<MinALS>0</MinALS>\n"
                                           "\t\t<MaxALS>499</MaxALS>\n"
                                           "\t\t<M0Setting></M0Setting>\n"
                                           "\t\t<StaticProfile>\n"
                                           "\t\t\t<IRSensorSetting></IRSensorSetting>\n"
                                           "\t\t\t<ColorSensorSetting></ColorSensorSetting>\n"
                                           "\t\t</StaticProfile>\n"
                                           "\t</CameraSettingALS>\n"
                                           "</CameraSetting>\n";
// The only user listed before any edit.
const std::string kUser1 = R"({"Permission":{"PerAlarmType":null,"PerCam":null},"m_iIsActive":1,"m_iIsConnecting":0,)"
                           R"("m_iIsForceReceiverComment":1,"m_iMaxConn":0,"m_iUserID":1,"m_strLastTimeSeen":"",)"
                           R"("m_strPassword":"","m_strUsername":"operator"})";
// Ten bytes long, which is why many set requests carry 10 as their parameter or length word.
const std::string kIni = "[A]\r\nb=1\r\n";
// Expected as ProfileDataBase64 once a profile holding kIni's bytes is current.
const std::string kIniBase64 = "W0FdDQpiPTENCg==";

// A reply whose data members sort after "ErrorMsg".
Bytes Ok(const std::string& members = "")
{
    // Ok() gives the error members alone with a length word; any given members are spliced in
    // after a comma.
    return Counted(R"({"ErrorCode":0,"ErrorMsg":"")" + (members.empty() ? "" : "," + members) + "}");
}

Bytes Refused(const std::string& message)
{
    // message is inserted as it is, so it must hold no quote or backslash.
    return Counted(R"({"ErrorCode":1,"ErrorMsg":")" + message + R"("})");
}

Bytes NameBlock(const std::string& name)
{
    // File and profile names travel in 256-byte zero-filled blocks.
    return Block(name, 256);
}

Bytes NetworkRecord(const std::string& host, const Bytes& address, const std::string& mode, const Bytes& others)
{
    // 64 + 4 + 4 + 64 + 4 + 4 = 144 bytes, which is the parameter of the set request in
    // NetworkRecordSetThenGet; others fills the three four-byte fields besides address.
    return Block(host, 64) + address + others + Block(mode, 64) + others + others;
}

std::vector<CommandCase> Cases()
{
    constexpr SimBoard Main = SimBoard::Main;
    // Cam is the second board.
    constexpr SimBoard Cam = SimBoard::Second;
    const Bytes loopback = { 127, 0, 0, 1 };
    const Bytes allOnes = { 0xFF, 0xFF, 0xFF, 0xFF };
    const Bytes mask = { 255, 0, 0, 0 };
    // register 0x10002 = 90.0, and the same register as a read request carries it
    const Bytes sensorRecord = Words({ 0x10002, 0 }) + Bytes { 0, 0, 0, 0, 0, 0x80, 0x56, 0x40 } + Bytes(32, 0);
    // A read request of the record's 48-byte size with the value left zero. Read with parameter 0,
    // the unit returns it exactly as sent.
    const Bytes sensorRequest = Words({ 0x10002, 0 }) + Bytes(40, 0);
    // A register never written, which also reads back exactly as sent.
    const Bytes otherRegister = Words({ 0x10003, 0 }) + Bytes(40, 0);
    // Light-sensor query; the reply repeats the request value after OK.
    const std::string m0Request = "[Data]\r\nRequest=ALS?\r\n";
    // Names the serial port; the firmware's length word and three bytes follow this text in the
    // request.
    const std::string upgradeRequest = "[Data]\r\nport=ttyACM0\r\n";
    // Each case starts on a fresh unit and folder. Per-camera commands take the kind in the
    // parameter's low bits and kIndex shifted four bits up, as in 1 | kIndex << 4. A QZT profile
    // upload with any bad block is refused whole, so the list keeps only Default.ini. A user sent
    // with id -1 is given id 2, the id after the existing user 1.
    return {
        // connecting
        { "RecoveryMode", { { Main, Request(kCmdGetRecoveryMode, 0), Words({ 0 }) } } },
        { "RealtimeStatusWithNoOtherSession",
            { { Main, Request(kCmdGetRealtimeStatus, 1024, Words({ kIndex })),
                Words({ 0, 0, kFps, kFps, 1, 0 }) + Bytes(1000, 0) } } },
        { "ValuesWithoutReply",
            { { Main, Request(kCmdKickCurrentSession, kIndex), {} }, { Main, Request(kCmdChangeLiveVideoType, 1), {} },
                { Main, Request(kCmdSetDayNightMode, 7), {} } } },
        { "ApplicationNameAndVersion",
            { { Main, Request(kCmdGetAppName, 0), Block("unit-sim", 32) },
                { Main, Request(kCmdGetVersionInfo, 0), Block("1.0.0", 20) } } },
        { "Status", { { Main, Request(kCmdGetStatus, kIndex), Words({ 0, 0, kFps, kFps }) } } },
        // values kept until read back
        { "FlagSetThenGet",
            { { Main, Request(kCmdSetBadBootFlag, 1), {} }, { Main, Request(kCmdGetBadBootFlag, 0), Words({ 1 }) },
                { Main, Request(kCmdGetRecoveryBootFlag, 0), Words({ 0 }) } } },
        { "LedValuePerIndex",
            { { Main, Request(kCmdControlLed, 8, Bytes { 0, 0, 0, 0x3F } + Words({ 1 })), {} },
                { Main, Request(kCmdGetCurrentLedValue, 8, Words({ 1 })), Bytes { 0, 0, 0, 0x3F } },
                { Main, Request(kCmdGetCurrentLedValue, 8, Words({ 0 })), Words({ 0 }) } } },
        { "ImagerRegister",
            { { Main, Request(kCmdWriteImager, 16, Words({ 1, 0x3012, 500, 2 })), {} },
                { Main, Request(kCmdReadImager, 12, Words({ 1, 0x3012, 2 })), Words({ 500 }) },
                { Main, Request(kCmdReadImager, 12, Words({ 0, 0x3012, 2 })), Words({ 0 }) } } },
        // fixed records
        { "NetworkRecordSetThenGet",
            { { Main, Request(kCmdGetNetworkInfo, 0),
                  Block("unit-sim", 64) + loopback + mask + Block("Static", 64) + loopback + loopback },
                { Main, Request(kCmdSetNetworkInfo, 144, NetworkRecord("-1", allOnes, "DHCP", allOnes)), {} },
                { Main, Request(kCmdGetNetworkInfo, 0), NetworkRecord("-1", allOnes, "DHCP", allOnes) } } },
        { "ResizeOverviewImage",
            { { Main, Request(kCmdGetResizeOverviewImage, 32), Words({ 0, 640, 70 }) + Bytes(20, 0) },
                { Main, Request(kCmdSetResizeOverviewImage, 32, Words({ 1, 800, 60 }) + Bytes(20, 0)), {} },
                { Main, Request(kCmdGetResizeOverviewImage, 32), Words({ 1, 800, 60 }) + Bytes(20, 0) } } },
        { "KovasTestAndTestMailAnswer",
            { { Main, Request(kCmdTestKovasConnection, 2540, Bytes(2540, 0)), Words({ 0 }) },
                { Main, Request(kCmdTestSendEmail, 2832, Bytes(2832, 0)), Words({ 1 }) } } },
        { "TextBlockSetThenGet",
            { { Main, Request(kCmdGetNTPServer, 256), Block("127.0.0.1", 256) },
                { Main, Request(kCmdSetNTPServer, 256, Block("127.0.0.9", 256)), {} },
                { Main, Request(kCmdGetNTPServer, 256), Block("127.0.0.9", 256) } } },
        // counted texts and INI records
        { "LineupSetThenGet",
            { { Main, Request(kCmdSetLineupIni, 10, Text(kIni)), {} },
                { Main, Request(kCmdGetLineupIni, 0), Counted(kIni) } } },
        { "VideoSourceDefaultsThenSet",
            { { Main, Request(kCmdGetVideoSource, kIndex), Counted(kVideoSourceDefaults) },
                { Main, Request(kCmdSetVideoSource, 10, Text(kIni)), {} },
                { Main, Request(kCmdGetVideoSource, kIndex), Counted(kIni) } } },
        { "WebConfigSetThenGet",
            { { Main, Request(kCmdSetWebConfig, 10, Text(kIni)), {} },
                { Main, Request(kCmdGetWebConfig, 0), Counted(kIni) } } },
        { "XkfPerCamera",
            { { Main, Request(kCmdSetXKFConfig, 10, Words({ 1 }) + Text(kIni)), {} },
                { Main, Request(kCmdGetXKFConfig, 1), Counted(kIni) },
                { Main, Request(kCmdGetXKFConfig, 0), Counted(kXkfDefaults) } } },
        { "ZonesPerKindAndCamera",
            { { Main, Request(kCmdSetZoneList, 1 | kIndex << 4, Words({ 10 }) + Text(kIni)), {} },
                { Main, Request(kCmdGetZoneList, 1 | kIndex << 4), Counted(kIni) },
                { Main, Request(kCmdGetZoneList, 0 | kIndex << 4), Counted(kZoneDefaults) } } },
        // JSON commands
        { "AimingToolModeChecksItsRequest",
            { { Main, JsonRequest(kCmdEnableAimingToolMode, R"({"CamID":2,"Enable":1})"), Ok() },
                { Main, JsonRequest(kCmdEnableAimingToolMode, "null"), Refused("Missing number CamID") },
                { Main, JsonRequest(kCmdEnableAimingToolMode, "{"), Refused("Invalid JSON request") } } },
        { "TimeZoneOfTheLastSet",
            { { Main, JsonRequest(kCmdGetTimeZone, "null"), Ok(R"("TimeZone":"UTC")") },
                { Main, Request(kCmdSetTimezoneID, 256, Block("Europe/Berlin", 256)), {} },
                { Main, JsonRequest(kCmdGetTimeZone, "null"), Ok(R"("TimeZone":"Europe/Berlin")") } } },
        { "HardwareBoxDelaysAndPorts",
            { { Main, JsonRequest(kCmdSetIGNDelayOffTime, R"({"Hours":1,"Minutes":2,"Seconds":3})"), Ok() },
                { Main, JsonRequest(kCmdSetPoePower, R"({"OnOffValue":0,"POEIndex":1})"), Ok() },
                { Main, JsonRequest(kCmdSetPoePower, R"({"OnOffValue":1,"POEIndex":2})"), Refused("No such POE port") },
                { Main, JsonRequest(kCmdGetKadrelHardwareStatus, "null"),
                    Ok(R"("Information":{"IGN_Delay_OFF":{"Hour":1,"Minute":2,"Second":3},"IGN_Status":"ON",)"
                       R"("Input_Voltage":12.6,"MCU_Version":"1.0.0","POE_Power":[{"Name":"POE1","V":48,"mA":250},)"
                       R"({"Name":"POE2","V":0,"mA":0}],"UPS_Delay_OFF":{"Hour":0,"Minute":1,"Second":0}})") } } },
        { "UsersAddedAndDeleted",
            { { Main, JsonRequest(kCmdGetListJQWUser, "null"),
                  Counted(R"({"ArrayUser":[)" + kUser1 + R"(],"ErrorCode":0,"ErrorMsg":""})") },
                { Main,
                    JsonRequest(
                        kCmdEditJQWUserInfo, R"({"JQWUserInfo":{"m_iUserID":-1,"m_strUsername":"ann"},"iAction":0})"),
                    Ok() },
                { Main, JsonRequest(kCmdEditJQWUserInfo, R"({"JQWUserInfo":{"m_iUserID":1},"iAction":2})"), Ok() },
                { Main, JsonRequest(kCmdEditJQWUserInfo, R"({"JQWUserInfo":{"m_iUserID":7},"iAction":1})"),
                    Refused("No such user") },
                { Main, JsonRequest(kCmdGetListJQWUser, "null"),
                    Counted(
                        R"({"ArrayUser":[{"m_iUserID":2,"m_strUsername":"ann"}],"ErrorCode":0,"ErrorMsg":""})") } } },
        { "PermissionList",
            { { Main, JsonRequest(kCmdGetPermissionList, "null"),
                Counted(
                    R"({"ArrayAlarmType":["Stolen Vehicle","Wanted Person","Expired Registration","Amber Alert"],)"
                    R"("ArrayCamName":["Camera 1","Camera 2","Camera 3","Camera 4"],"ErrorCode":0,"ErrorMsg":""})") } } },
        { "ProfileUploadedThenSwitchedTo",
            { { Main,
                  Request(kCmdSetQztProfile, 0) + NameBlock("p.ini") + Words({ 10 }) + Text(kIni)
                      + NameBlock("RawBase.vector") + Words({ 3 }) + Bytes { 1, 2, 3 } + Bytes(256, 0),
                  {} },
                { Main, JsonRequest(kCmdGetQztEngineProfileList, "null"),
                    Counted(
                        R"({"CurrentProfileName":"Default.ini","ErrorCode":0,"ErrorMsg":"","ListName":["Default.ini","p.ini"]})") },
                { Main, JsonRequest(kCmdSwitchingQztEngineProfile, R"({"ProfileName":"q.ini"})"),
                    Refused("No such profile") },
                { Main, JsonRequest(kCmdSwitchingQztEngineProfile, R"({"ProfileName":"p.ini"})"), Ok() },
                { Main, JsonRequest(kCmdGetCurrentQztEngineProfile, "null"),
                    Ok(R"("ProfileDataBase64":")" + kIniBase64
                        + R"(","ProfileName":"p.ini","ProfilePath":"/opt/unit/QztProfile/p.ini")") } } },
        { "ProfileUploadBreakingItsBlocksIsRefusedWhole",
            { { Main,
                  Request(kCmdSetQztProfile, 0) + NameBlock("p.ini") + Words({ 10 }) + Text(kIni)
                      + NameBlock("RawBase.vector") + Words({ 0 }) + Bytes(256, 0),
                  {} },
                { Main,
                    Request(kCmdSetQztProfile, 0) + NameBlock("../q.ini") + Words({ 10 }) + Text(kIni) + Bytes(256, 0),
                    {} },
                { Main, Request(kCmdSetQztProfile, 0) + Bytes(256, 'r') + Words({ 10 }) + Text(kIni) + Bytes(256, 0),
                    {} },
                { Main, JsonRequest(kCmdGetQztEngineProfileList, "null"),
                    Counted(
                        R"({"CurrentProfileName":"Default.ini","ErrorCode":0,"ErrorMsg":"","ListName":["Default.ini"]})") } } },
        { "CurrentProfileRewritten",
            { { Main, JsonRequest(kCmdSetCurrentQztEngineProfile, R"({"ProfileDataBase64":"W0FdDQpi\r\nPTENCg=="})"),
                  Ok() },
                { Main, JsonRequest(kCmdGetCurrentQztEngineProfile, "null"),
                    Ok(R"("ProfileDataBase64":")" + kIniBase64
                        + R"(","ProfileName":"Default.ini","ProfilePath":"/opt/unit/QztProfile/Default.ini")") } } },
        // files
        { "FileUploadThenDownload",
            { { Main, Request(kCmdUpdateFile, 5, NameBlock("up.bin")) + Bytes { 1, 2, 3, 4, 5 }, {} },
                { Main, Request(kCmdGetFile, 256, NameBlock("up.bin")), Words({ 5 }) + Bytes { 1, 2, 3, 4, 5 } },
                { Main, Request(kCmdGetFile, 256, NameBlock("missing.bin")), Words({ 0 }) } } },
        { "SettingFilesSetThenGet",
            { { Main, Request(kCmdSetSwitchSensorSettingConfig, 10, Text(kIni)), {} },
                { Main, Request(kCmdGetSwitchSensorSettingConfig, 0), Counted(kIni) },
                { Main, Request(kCmdSetLunvaleSettingFile, 10, Text(kIni)), Words({ 1 }) },
                { Main, Request(kCmdGetLunvaleSettingFile, 0), Counted(kIni) } } },
        { "FlashAcknowledged",
            { { Main, Request(kCmdFlashRecoveryFileSystem, 5, Bytes { 1, 2, 3, 4, 5 }), Words({ 1 }) },
                { Main, Request(kCmdFlashRecoveryKernel, 150000, Bytes(150000, 7)), Words({ 1 }) } } },
        // second board
        { "CameraBoardAnswersOnItsOwn",
            { { Cam, Request(kCmdBrakmorGetAppName, 0), Block("unit-sim camera", 32) },
                { Cam, Request(kCmdBrakmorGetGetVersionInfo, 0), Block("1.0.0", 20) },
                { Cam, Request(kCmdBrakmorGetBarCodeNumber, 256), Block("SIMCAM1000002", 256) },
                { Main, Request(kCmdGetBarCodeNumber, 256), Block("SIM1000002", 256) } } },
        { "SensorRegisterWriteThenRead",
            { { Cam, Request(kCmdBrakmorWriteBrakmorSensorSetting, 1, sensorRecord), {} },
                { Cam, Request(kCmdBrakmorReadBrakmorSensorSetting, 1, sensorRequest), sensorRecord },
                { Cam, Request(kCmdBrakmorReadBrakmorSensorSetting, 0, sensorRequest), sensorRequest },
                { Cam, Request(kCmdBrakmorReadBrakmorSensorSetting, 1, otherRegister), otherRegister } } },
        { "CameraUserParamsPerBoard",
            { { Cam, Request(kCmdBrakmorWriteUserParamsIni, 0, Words({ 10 }) + Text(kIni)), {} },
                { Cam, Request(kCmdBrakmorGetUserParamsIni, 0), Counted(kIni) },
                { Cam, Request(kCmdBrakmorGetUserParamsIni, 1),
                    Counted("[UserParams]\r\nIRFramerate=30\r\nColorFramerate=30\r\n") } } },
        { "RtspDefaultsThenSet",
            { { Cam, Request(kCmdBrakmorGetRTSPStreamSetting, 0), Counted(kRtspDefaults) },
                { Cam, Request(kCmdBrakmorSetRTSPStreamSetting, 10, Text(kIni)), {} },
                { Cam, Request(kCmdBrakmorGetRTSPStreamSetting, 0), Counted(kIni) } } },
        { "RtspRecordReadsBackAsSet",
            { { Cam,
                  Request(kCmdBrakmorSetRTSPStreamSetting, static_cast<int32_t>(kRtspEdited.size()), Text(kRtspEdited)),
                  {} },
                { Cam, Request(kCmdBrakmorGetRTSPStreamSetting, 0), Counted(kRtspEdited) } } },
        { "LightSensorQueryAndUpgrade",
            { { Cam, Request(kCmdBrakmorQueryM0, static_cast<int32_t>(m0Request.size()), Text(m0Request)),
                  Counted("[Data]\r\nResponse=OK ALS?\r\n") },
                { Cam,
                    Request(kCmdBrakmorUpgradeLightSensorFW, static_cast<int32_t>(upgradeRequest.size()),
                        Text(upgradeRequest))
                        + Words({ 3 }) + Bytes { 7, 8, 9 },
                    Counted("[Data]\r\nErrorCode=0\r\nOutputString=Port ttyACM0|Firmware of 3 bytes written|"
                            "Upgrade done\r\n") } } },
        { "CameraBoardFilesAreItsOwn",
            { { Cam, Request(kCmdBrakmorSetSwitchSensorSettingConfig, 10, Text(kIni)), {} },
                { Cam, Request(kCmdBrakmorGetSwitchSensorSettingConfig, 0), Counted(kIni) },
                { Main, Request(kCmdGetSwitchSensorSettingConfig, 0), Counted(kCameraSettingDocument) },
                { Cam, Request(kCmdBrakmorSetCameraSettingFile, 10, Text(kIni)), {} },
                { Cam, Request(kCmdBrakmorGetCameraSettingFile, 0), Counted(kIni) } } },
        { "OperatingSystem",
            { { Cam, Request(kCmdGetOSInformation, 0),
                Counted(R"j({"MachineHardware":"armv7l","OperatingSystem":"Linux (unit-sim)"})j") } } },
    };
}

// Test names come from each case's name, so names must stay unique and made of letters, digits and
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    Commands, UnitSimCommandTable, testing::ValuesIn(Cases()), [](const auto& p) { return p.param.name; });

struct FrameCase {
    std::string name;
    // Given either as the kind alone or with kIndex shifted four bits up; both forms select the
    // same kind of picture.
    int32_t parameter;
    int components; // 1: the infrared picture, 3: the colour picture
    friend std::ostream& operator<<(std::ostream& out, const FrameCase& c) { return out << c.name; }
};

class UnitSimRawFrame : public UnitSimCommandsTest, public testing::WithParamInterface<FrameCase> { };

TEST_P(UnitSimRawFrame, IsAJpegPictureOfTheKind)
{
    const Bytes reply = sim.Exchange(SimBoard::Main, Request(kCmdCaptureRawFrame, GetParam().parameter));
    ASSERT_GT(reply.size(), 8u);
    // The leading length word, read from its three low bytes, must count every byte after it.
    EXPECT_EQ(reply.size(), 4 + (reply[0] | reply[1] << 8 | reply[2] << 16));
    // The JPEG must start with the SOI marker and end with the EOI marker.
    EXPECT_EQ(Bytes(reply.begin() + 4, reply.begin() + 6), (Bytes { 0xFF, 0xD8 }));
    EXPECT_EQ(Bytes(reply.end() - 2, reply.end()), (Bytes { 0xFF, 0xD9 }));
    const Bytes frameStart = { 0xFF, 0xC0 };
    // The first FF C0 pair is taken as the baseline start-of-frame marker.
    const auto sof = std::search(reply.begin(), reply.end(), frameStart.begin(), frameStart.end());
    ASSERT_LT(sof + 10, reply.end());
    // In that segment, bytes 5 and 6 hold the height and bytes 7 and 8 the width, both big-endian,
    // and byte 9 holds the component count: here 48, 64 and 1 or 3.
    EXPECT_EQ(Bytes(sof + 5, sof + 10), (Bytes { 0, 48, 0, 64, static_cast<uint8_t>(GetParam().components) }));
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnitSimRawFrame,
    testing::Values(FrameCase { "InfraredKind0", 0 | kIndex << 4, 1 }, FrameCase { "InfraredKind2", 2, 1 },
        FrameCase { "ColourKind1", 1 | kIndex << 4, 3 }, FrameCase { "ColourKind15", 15, 3 }),
    [](const auto& p) { return p.param.name; });

TEST_F(UnitSimCommandsTest, LogArchiveIsATarOfTheBoardsLog)
{
    // Each board serves its own log under a name of its own.
    for (const auto& [board, name, firstLine] :
        { std::tuple { SimBoard::Main, "unit.log", "unit-sim: main board of camera 2" },
            std::tuple { SimBoard::Second, "camera.log", "unit-sim: camera board of camera 2" } }) {
        const Bytes reply = sim.Exchange(board, Request(kCmdGetLogFile, 0));
        // A four-byte length word followed by a tar of whole 512-byte blocks leaves the size at 4
        // modulo 512.
        ASSERT_EQ(reply.size() % 512, 4u);
        const std::string header(reply.begin() + 4, reply.begin() + 4 + 512);
        EXPECT_EQ(header.substr(0, header.find('\0')), name);
        // In a ustar header the magic sits at offset 257 and the file size is written as octal
        // digits at offset 124.
        EXPECT_EQ(header.substr(257, 6), std::string("ustar\0", 6));
        const std::size_t size = std::stoul(header.substr(124, 11), nullptr, 8);
        // The file's bytes start right after the 512-byte header.
        const std::string content(reply.begin() + 4 + 512, reply.begin() + 4 + 512 + static_cast<std::ptrdiff_t>(size));
        // rfind from position 0 checks that the content begins with firstLine.
        EXPECT_EQ(content.rfind(firstLine, 0), 0u) << content;
        EXPECT_EQ(content.back(), '\n');
    }
}

TEST_F(UnitSimCommandsTest, UploadedNamesStayInTheUploadFolder)
{
    // Names with folders are stored under their last part, escape.bin, while ".." and "dir/" leave
    // no name and store nothing. None of these uploads gets a reply.
    for (const std::string name : { "../../../escape.bin", "../escape.bin", "..\\escape.bin", "..", "dir/" })
        EXPECT_EQ(sim.Exchange(SimBoard::Main, Request(kCmdUpdateFile, 2, NameBlock(name)) + Bytes { 1, 2 }), Bytes {});

    std::vector<std::filesystem::path> uploads; // every file of the data folder but the unit's own
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        const auto path = std::filesystem::relative(entry.path(), folder.Path());
        // Paths are taken relative to the data folder, so the expectation below does not depend on
        // where TempFolder lives.
        if (entry.is_regular_file() && path.filename().extension() == ".bin")
            uploads.push_back(path);
    }
    // The three escaping names all end up as a single escape.bin under main/files.
    EXPECT_EQ(uploads, std::vector<std::filesystem::path> { "main/files/escape.bin" });
    EXPECT_FALSE(std::filesystem::exists(folder.Path().parent_path() / "escape.bin"));
    // Downloads reduce names the same way, so sub/escape.bin reaches the stored file.
    EXPECT_EQ(sim.Exchange(SimBoard::Main, Request(kCmdGetFile, 256, NameBlock("sub/escape.bin"))),
        (Words({ 2 }) + Bytes { 1, 2 }));
}

TEST_F(UnitSimCommandsTest, SupportedCommandsAreTheMainBoards)
{
    const Bytes reply = sim.Exchange(SimBoard::Main, JsonRequest(kCmdListSupportCommand, "null"));
    ASSERT_GT(reply.size(), 4u);
    // Skips the four-byte length word before parsing.
    const auto json = nlohmann::json::parse(reply.begin() + 4, reply.end());
    EXPECT_EQ(json["ErrorCode"], 0);
    const auto ids = json["ListCommand"].get<std::vector<int32_t>>();
    // Checked first because binary_search below needs sorted ids.
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    for (const int32_t id : { kCmdGetVersionInfo, kCmdGetRecoveryMode, kCmdKickCurrentSession, kCmdEnableAimingToolMode,
             kCmdGetRealtimeStatus, kCmdListSupportCommand })
        EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), id)) << id;
    for (const int32_t id : { kCmdGetOSInformation, kCmdBrakmorRefreshM0Connect }) // second board only
        EXPECT_FALSE(std::binary_search(ids.begin(), ids.end(), id)) << id;
}

TEST(UnitSimCommandSet, EachCommandOnceOnItsBoard)
{
    std::set<std::pair<SimBoard, int32_t>> seen;
    // The key is the pair, so one id may appear on both boards but never twice on the same board.
    for (const UnitSimCommand& command : UnitSimCommands::Table())
        EXPECT_TRUE(seen.insert({ command.board, command.id }).second) << command.id;
}

TEST(UnitSimDataFolder, OutlivesTheUnitAndKeepsItsFiles)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "main");
    // A log.tar already present in the main folder is served as it is instead of a built archive.
    TempFolder::WriteFile(folder.Path() / "main" / "log.tar", "own log");
    {
        RunningUnit first(folder);
        EXPECT_EQ(first.Exchange(SimBoard::Main, Request(kCmdGetLogFile, 0)), Counted("own log"));
        first.Exchange(SimBoard::Main, Request(kCmdUpdateFile, 2, NameBlock("kept.bin")) + Bytes { 7, 8 });
    }
    // A second unit on the same folder finds the file the first one stored.
    RunningUnit second(folder);
    EXPECT_EQ(second.Exchange(SimBoard::Main, Request(kCmdGetFile, 256, NameBlock("kept.bin"))),
        (Words({ 2 }) + Bytes { 7, 8 }));
}

TEST(UnitSimDataFolder, TemporaryFolderIsRemovedAtTheEnd)
{
    std::filesystem::path made;
    {
        // An empty path makes UnitSimFiles create a folder of its own, which it removes when
        // destroyed.
        UnitSimFiles files("");
        made = files.Folder();
        EXPECT_TRUE(files.Save("a", "b.bin", { 1 }));
        EXPECT_TRUE(std::filesystem::exists(made / "a" / "b.bin"));
    }
    EXPECT_FALSE(std::filesystem::exists(made));
}

struct NameCase {
    std::string name;
    std::string sent;
    std::optional<std::string> stored;
    friend std::ostream& operator<<(std::ostream& out, const NameCase& c) { return out << c.name; }
};

class UnitSimFileNames : public testing::TestWithParam<NameCase> { };

TEST_P(UnitSimFileNames, KeepOnlyTheLastPart)
{
    // Keeps what follows the last slash or backslash. Gives nullopt when that part is empty, "."
    // or "..", while a name that merely starts with dots, as in DotsInside, is kept.
    EXPECT_EQ(UnitSimFiles::BaseName(GetParam().sent), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Names, UnitSimFileNames,
    testing::Values(NameCase { "Plain", "a.bin", "a.bin" }, NameCase { "Slash", "x/y/a.bin", "a.bin" },
        NameCase { "Backslash", "x\\a.bin", "a.bin" }, NameCase { "Parent", "..", std::nullopt },
        NameCase { "Current", "x/.", std::nullopt }, NameCase { "FolderOnly", "x/", std::nullopt },
        NameCase { "Empty", "", std::nullopt }, NameCase { "DotsInside", "../..a", "..a" }),
    [](const auto& p) { return p.param.name; });

struct IniCase {
    std::string name;
    std::string text;
    std::optional<std::string> value; // of Data / Request
    friend std::ostream& operator<<(std::ostream& out, const IniCase& c) { return out << c.name; }
};

class UnitSimIniValue : public testing::TestWithParam<IniCase> { };

TEST_P(UnitSimIniValue, FindsTheKeyOfItsSection)
{
    // Section and key match regardless of case, and blanks around the value are trimmed. Lines may
    // end in LF or CRLF, and a key under another section is not found.
    EXPECT_EQ(UnitSimIni::Value(GetParam().text, "Data", "Request"), GetParam().value);
}

// Empty shows that a present key without a value gives an empty string rather than nullopt;
// LastLineUnended shows that the final line needs no line end.
INSTANTIATE_TEST_SUITE_P(Texts, UnitSimIniValue,
    testing::Values(IniCase { "Plain", "[Data]\r\nRequest=abc\r\n", "abc" },
        IniCase { "CaseAndBlanks", "[data]\nrequest = a b \n", "a b" },
        IniCase { "OtherSection", "[Other]\r\nRequest=x\r\n[Data]\r\nX=1\r\n", std::nullopt },
        IniCase { "Empty", "[Data]\r\nRequest=\r\n", "" }, IniCase { "NoSection", "Request=x\r\n", std::nullopt },
        IniCase { "LastLineUnended", "[Data]\r\nRequest=end", "end" }),
    [](const auto& p) { return p.param.name; });

} // namespace
