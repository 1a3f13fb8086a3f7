// The wire table of the command set: every export with the request the unit must receive, written out by
// hand from the protocol tables, the unit's canned reply, and the result and outputs the call must give.
#include "tests/client/commands/CommandTestSupport.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

namespace {

using Writer = SimByteWriter;

// One connection's worth of expectations. The test reads the command id from the first 4 bytes of
// request to script the unit, and passes request.size() minus 8 as the payload length the unit
// must read.
struct WireExchange {
    Bytes request; // header and everything after it
    Bytes reply;
    // Checks what arrived where the request cannot be written out beforehand; request then gives its size.
    std::function<void(const Bytes&)> check {};
};

// Everything a row's call lambda needs: the client handle and the fixture's folder for local
// files. The folder is held by reference and outlives the call.
struct WireContext {
    void* handle;
    const TempFolder& folder;
};

// One parameterised case: the board the exchanges go to, the connections expected in order, and
// the call that drives them and checks the outputs.
struct WireRow {
    std::string name;
    SimBoard board;
    std::vector<WireExchange> exchanges; // one per connection, in order
    std::function<void(const WireContext&)> call; // makes the call and checks its result and outputs
    friend std::ostream& operator<<(std::ostream& out, const WireRow& row) { return out << row.name; }
};

using Rows = std::vector<WireRow>;

// more is taken by value, so the temporary lists returned by the family functions are moved into
// rows rather than copied.
void Append(Rows& rows, Rows more)
{
    rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// The process's local time zone for one call, so that local time and UTC differ.
class LocalTimeZone {
public:
    // The old TZ text is copied before setenv, because setenv may replace the storage that getenv
    // returned. tzset then makes the C library's local-time functions use the new zone.
    explicit LocalTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // Restores TZ exactly as it was, including the case where it was unset, and calls tzset again
    // so later tests see the original local time.
    ~LocalTimeZone()
    {
        if (m_old)
            ::setenv("TZ", m_old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    // Copying is deleted because two copies would each restore TZ in their destructors, and the
    // second would undo whatever was set in between.
    LocalTimeZone(const LocalTimeZone&) = delete;
    LocalTimeZone& operator=(const LocalTimeZone&) = delete;

private:
    // Empty when TZ was unset on entry. In that case the destructor removes TZ instead of setting
    // it.
    std::optional<std::string> m_old;
};

// Eight uint16 after the header: year, month, day of week, day, hour, minute, second, milliseconds of the
// current UTC time.
void ExpectCurrentUtcTime(const Bytes& received)
{
    // 24 bytes is the 8-byte header plus eight 2-byte fields. ASSERT stops the check before the
    // byte reads below could run past the end.
    ASSERT_EQ(received.size(), 24u);
    EXPECT_EQ(SimReadI32(received, 0), kCmdSetCurrentGmtTime);
    // The header parameter is the payload length, 16 bytes.
    EXPECT_EQ(SimReadI32(received, 4), 16);
    uint16_t field[8];
    for (std::size_t i = 0; i < 8; ++i)
        field[i] = static_cast<uint16_t>(received[8 + 2 * i] | received[9 + 2 * i] << 8);
    // Value-initialised so tm_isdst and the other fields timegm reads start at 0. The day of week
    // and milliseconds are not put in tm; they are checked separately.
    std::tm sent {};
    sent.tm_year = field[0] - 1900;
    sent.tm_mon = field[1] - 1;
    sent.tm_mday = field[3];
    sent.tm_hour = field[4];
    sent.tm_min = field[5];
    sent.tm_sec = field[6];
    // timegm reads the fields as UTC. If the client had sent local time from the Asia/Kolkata zone
    // set by the row, the result would be hours away from now.
    const std::time_t at = ::timegm(&sent);
    // 60 seconds of slack covers the time between the client reading the clock and this check.
    EXPECT_LE(std::abs(at - std::time(nullptr)), 60);
    EXPECT_EQ(field[2], sent.tm_wday); // timegm worked it out from the date
    // Milliseconds must lie in 0 to 999.
    EXPECT_LT(field[7], 1000);
}

// Values: the value is the header parameter, nothing follows, nothing comes back.
Rows ValueRows()
{
    // One value command: an export that takes only the handle and an int, plus the command id it
    // must send.
    struct Value {
        const char* name;
        bool (*call)(void*, int);
        int32_t id;
    };
    const Value values[] = {
        { "SetDayNightMode", zqvOmbrelixClient_CtrlSetDayNightMode, kCmdSetDayNightMode },
        { "ChangeLiveVideoType", zqvOmbrelixClient_CtrlChangeLiveVideoType, kCmdChangeLiveVideoType },
        { "ChangeVideoOutputType", zqvOmbrelixClient_CtrlChangeVideoOutputType, kCmdChangeVideoOutputType },
        { "SetEnableEngine", zqvOmbrelixClient_CtrlSetEnableEngine, kCmdSetEnableEngine },
        { "EnableCCM", zqvOmbrelixClient_CtrlEnableCCM, kCmdEnableCCM },
        { "SetFramerateToRunVideoFile", zqvOmbrelixClient_CtrlSetFramerateToRunVideoFile,
            kCmdSetFramerateToRunVideoFile },
        { "SetRecoveryBootFlag", zqvOmbrelixClient_CtrlSetRecoveryBootFlag, kCmdSetRecoveryBootFlag },
        { "SetBadBootFlag", zqvOmbrelixClient_CtrlSetBadBootFlag, kCmdSetBadBootFlag },
        { "SetNewFirmwareFlag", zqvOmbrelixClient_CtrlSetNewFirmwareFlag, kCmdSetNewFirmwareFlag },
        { "EnableAutoSwitchDayNightMode", zqvOmbrelixClient_CtrlEnableAutoSwitchDayNightMode,
            kCmdEnableAutoSwitchDayNightMode },
        { "SetUseVideoModeFlag", zqvOmbrelixClient_CtrlSetUseVideoModeFlag, kCmdSetUseVideoModeFlag },
        { "EnableLeds", zqvOmbrelixClient_CtrlEnableLeds, kCmdEnableLeds },
        { "EnableIRIlluminator", zqvOmbrelixClient_CtrlEnableIRIlluminator, kCmdEnableIRIlluminator },
        { "SaveIRIlluminatorSetting", zqvOmbrelixClient_CtrlSaveIRIlluminatorSetting, kCmdSaveIRIlluminatorSetting },
        { "RestoreIRIlluminatorSetting", zqvOmbrelixClient_CtrlRestoreIRIlluminatorSetting,
            kCmdRestoreIRIlluminatorSetting },
        { "EnableMissingPlate", zqvOmbrelixClient_CtrlEnableMissingPlate, kCmdEnableMissingPlate },
        { "EnableColorSpeed", zqvOmbrelixClient_CtrlEnableColorSpeed, kCmdEnableColorSpeed },
        { "EnableIRSpeed", zqvOmbrelixClient_CtrlEnableIRSpeed, kCmdEnableIRSpeed },
    };
    Rows rows;
    for (const Value& v : values) {
        // The value -7 goes out as the header parameter with no payload, so a sign or width error
        // in the client shows up in the request bytes. An empty reply means the unit answers
        // nothing.
        rows.push_back({ v.name, SimBoard::Main, { { Request(v.id, -7), {} } },
            [call = v.call](const WireContext& c) { EXPECT_TRUE(call(c.handle, -7)); } });
    }
    // ResetBoard takes no value, and its header parameter is 0.
    rows.push_back({ "ResetBoard", SimBoard::Main, { { Request(kCmdResetBoard, 0), {} } },
        [](const WireContext& c) { EXPECT_TRUE(zqvOmbrelixClient_CtrlResetBoard(c.handle)); } });
    // The header parameter is the camera index the client was created with (2), even though the
    // export takes no argument.
    rows.push_back({ "KickCurrentSession", SimBoard::Main, { { Request(kCmdKickCurrentSession, kCameraIndex), {} } },
        [](const WireContext& c) { EXPECT_TRUE(zqvOmbrelixClient_CtrlKickCurrentSession(c.handle)); } });
    return rows;
}

// Fixed replies of one int32.
Rows Int32QueryRows()
{
    // One int32 query: the export writes one int into a reference, and the request has parameter 0
    // and no payload.
    struct Query {
        const char* name;
        bool (*call)(void*, int&);
        int32_t id;
    };
    const Query queries[] = {
        { "GetCPUSpeed", zqvOmbrelixClient_CtrlGetCPUSpeed, kCmdGetCPUSpeed },
        { "GetRAMSize", zqvOmbrelixClient_CtrlGetRAMSize, kCmdGetRAMSize },
        { "GetRecoveryBootFlag", zqvOmbrelixClient_CtrlGetRecoveryBootFlag, kCmdGetRecoveryBootFlag },
        { "GetBadBootFlag", zqvOmbrelixClient_CtrlGetBadBootFlag, kCmdGetBadBootFlag },
        { "GetNewFirmwareFlag", zqvOmbrelixClient_CtrlGetNewFirmwareFlag, kCmdGetNewFirmwareFlag },
        { "GetRecoveryMode", zqvOmbrelixClient_CtrlGetRecoveryMode, kCmdGetRecoveryMode },
        { "GetEndVideoFileList", zqvOmbrelixClient_CtrlGetEndVideoFileList, kCmdGetEndVideoFileList },
    };
    Rows rows;
    for (const Query& q : queries) {
        // -123456 is negative and uses all four bytes, so a byte order or sign error in reading
        // the reply would change it.
        rows.push_back({ q.name, SimBoard::Main, { { Request(q.id, 0), Writer().I32(-123456).Take() } },
            [call = q.call](const WireContext& c) {
                int value = 0;
                EXPECT_TRUE(call(c.handle, value));
                EXPECT_EQ(value, -123456);
            } });
    }
    return rows;
}

// Built once and shared by the Get and Set rows of both boards. The strcpy calls fill fixed char
// arrays that start zeroed.
const tagIP_STRUCT kIpStruct = [] {
    tagIP_STRUCT info {};
    std::strcpy(info.sHostName, "unit-7");
    info.uIPAddress = 0x0A01A8C0; // 192.168.1.10
    info.uSubnetMask = 0x00FFFFFF;
    std::strcpy(info.sMode, "Static");
    info.uDefaultGateway = 0x0101A8C0;
    info.uDNSServer = 0x08080808;
    return info;
}();
// The record's wire form: 64 + 4 + 4 + 64 + 4 + 4 = 144 bytes. That is the header parameter of
// both SetNetworkInfo rows.
const Bytes kIpStructBytes = Writer()
                                 .Text("unit-7", 64)
                                 .U32(0x0A01A8C0)
                                 .U32(0x00FFFFFF)
                                 .Text("Static", 64)
                                 .U32(0x0101A8C0)
                                 .U32(0x08080808)
                                 .Take();

// Checks every field, so a Get row fails if any field was taken from the wrong offset of the 144
// bytes.
void ExpectIpStruct(const tagIP_STRUCT& info)
{
    EXPECT_STREQ(info.sHostName, "unit-7");
    EXPECT_EQ(info.uIPAddress, 0x0A01A8C0u);
    EXPECT_EQ(info.uSubnetMask, 0x00FFFFFFu);
    EXPECT_STREQ(info.sMode, "Static");
    EXPECT_EQ(info.uDefaultGateway, 0x0101A8C0u);
    EXPECT_EQ(info.uDNSServer, 0x08080808u);
}

// The last reserved byte gets 0xAB, so a copy that stops one byte short, or is shifted, changes
// the comparison.
const tagHealthMonitorConfig kHealth = [] {
    tagHealthMonitorConfig config {};
    config.iEnable = 1;
    std::strcpy(config.sWebService, "http://health.test/report");
    config.iTimeCheckTemperature = 60;
    config.iTimeUpload = 300;
    config.iMaxTemperature = 85;
    config.iMinEMMCSpace = 1048576;
    config.iUnitValue = 9;
    config.byReserved[1019] = 0xAB;
    return config;
}();
// 4 + 256 + 5×4 + 1019 + 1 = 1300 bytes, which is the header parameter of both health config rows.
// The final byte is the 0xAB placed in byReserved[1019].
const Bytes kHealthBytes = Writer()
                               .I32(1)
                               .Text("http://health.test/report", 256)
                               .I32(60)
                               .I32(300)
                               .I32(85)
                               .I32(1048576)
                               .I32(9)
                               .Zeros(1019)
                               .Bytes(Bytes { 0xAB })
                               .Take();

// 2832 patterned bytes with seed 5. No two neighbouring offsets hold the same value, so any shift
// in the copy is visible.
const Bytes kEmailBytes = Pattern(2832, 5);
const tagEmailConfig kEmail = [] {
    tagEmailConfig config {};
    // The record is filled by raw copy of sizeof byData bytes from the pattern. The record
    // therefore holds the wire bytes directly, and the rows compare it with memcmp.
    std::memcpy(config.byData, kEmailBytes.data(), sizeof config.byData);
    return config;
}();

// The raw form of a back-office record: server address, GMT offset and one image-upload flag.
const tagWebConfig kWebConfig = [] {
    // The record starts at zero, so only the address, the offset and the one flag are non-zero.
    tagWebConfig config {};
    std::strcpy(config.sServerAddress, "https://kovas.test");
    config.iGMTOffset = -5;
    config.iSeparateImageToAmazonS3 = 1;
    return config;
}();
// 256 + 768 + 4 + 92 + 4 + 1416 = 2540 bytes. The offset -5 sits at byte 1024 and the flag at byte
// 1120; this is the header parameter of TestKovasConnection.
const Bytes kWebConfigBytes
    = Writer().Text("https://kovas.test", 256).Zeros(768).I32(-5).Zeros(92).I32(1).Zeros(1416).Take();

// Fixed replies and fixed-size requests.
Rows FixedRows()
{
    // Requests and replies of fixed size, where the header parameter, when not 0, is the byte
    // count of the fixed payload or reply.
    return {
        { "GetPercentSkipFrame", SimBoard::Main,
            { { Request(kCmdGetPercentSkipFrame, 0), Writer().F32(12.5F).Take() } },
            [](const WireContext& c) {
                // 12.5 and 0.75 are exact in binary floating point, so EXPECT_EQ on the floats is
                // exact.
                float value = 0;
                EXPECT_TRUE(zqvOmbrelixClient_CtrlGetPercentSkipFrame(c.handle, value));
                EXPECT_EQ(value, 12.5F);
            } },
        { "ReadImager", SimBoard::Main,
            { { Request(kCmdReadImager, 12, Writer().I32(1).I32(-2).I32(3).Take()), Writer().I32(99).Take() } },
            [](const WireContext& c) {
                int value = 0;
                // The three input arguments (1, -2 and 3) become the 12-byte payload in that
                // order, and value is filled from the int32 reply.
                EXPECT_TRUE(zqvOmbrelixClient_CtrlReadImager(c.handle, 1, -2, value, 3));
                EXPECT_EQ(value, 99);
            } },
        { "GetCurrentLedValue", SimBoard::Main,
            { { Request(kCmdGetCurrentLedValue, 8, Writer().I32(5).Take()), Writer().F32(0.75F).Take() } },
            [](const WireContext& c) {
                float value = 0;
                EXPECT_TRUE(zqvOmbrelixClient_CtrlGetCurrentLedValue(c.handle, value, 5));
                EXPECT_EQ(value, 0.75F);
            } },
        { "GetAppName", SimBoard::Main, { { Request(kCmdGetAppName, 0), Writer().Text("VarnixQztFull", 32).Take() } },
            [](const WireContext& c) {
                char out[32];
                EXPECT_TRUE(zqvOmbrelixClient_CtrlGetAppName(c.handle, out));
                EXPECT_STREQ(out, "VarnixQztFull");
            } },
        { "GetVersionInfo", SimBoard::Main, { { Request(kCmdGetVersionInfo, 0), Writer().Text("5.2.17", 20).Take() } },
            [](const WireContext& c) {
                char out[20];
                EXPECT_TRUE(zqvOmbrelixClient_CtrlGetVersionInfo(c.handle, out));
                EXPECT_STREQ(out, "5.2.17");
            } },
        { "GetBoardName", SimBoard::Main, { { Request(kCmdGetBoardName, 0), Writer().Text("QZT-8", 32).Take() } },
            [](const WireContext& c) {
                char out[32];
                EXPECT_TRUE(zqvOmbrelixClient_CtrlGetBoardName(c.handle, out));
                EXPECT_STREQ(out, "QZT-8");
            } },
        { "GetNetworkInfo", SimBoard::Main, { { Request(kCmdGetNetworkInfo, 0), kIpStructBytes } },
            [](const WireContext& c) {
                tagIP_STRUCT info {};
                EXPECT_TRUE(zqvOmbrelixClient_CtrlGetNetworkInfo(c.handle, info));
                ExpectIpStruct(info);
            } },
        { "SetNetworkInfo", SimBoard::Main, { { Request(kCmdSetNetworkInfo, 144, kIpStructBytes), {} } },
            [](const WireContext& c) {
                tagIP_STRUCT info = kIpStruct;
                EXPECT_TRUE(zqvOmbrelixClient_CtrlSetNetworkInfo(c.handle, info));
            } },
        { "GetStatus", SimBoard::Main,
            { { Request(kCmdGetStatus, kCameraIndex), Writer().I32(1).I32(2).I32(25).I32(12).Take() } },
            [](const WireContext& c) {
                tagVarnixSDStatus status {};
                EXPECT_TRUE(zqvOmbrelixClient_CtrlGetStatus(c.handle, &status));
                EXPECT_EQ(status.iUnitValue0, 1);
                EXPECT_EQ(status.iUnitValue1, 2);
                EXPECT_EQ(status.iCameraFramerate, 25);
                EXPECT_EQ(status.iEngineFramerate, 12);
            } },
        { "GetRealtimeStatus", SimBoard::Main,
            { { Request(kCmdGetRealtimeStatus, 1024, Writer().I32(kCameraIndex).Take()),
                Writer().U32(0x0500007F).U32(0).I32(25).I32(12).I32(1).I32(3).Zeros(999).Bytes(Bytes { 7 }).Take() } },
            [](const WireContext& c) {
                tagRealtimeStatus status {};
                EXPECT_TRUE(zqvOmbrelixClient_CtrlGetRealtimeStatus(c.handle, &status));
                EXPECT_EQ(status.uClientVideoStream, 0x0500007Fu);
                EXPECT_EQ(status.uClientPlateStream, 0u);
                EXPECT_EQ(status.iCameraFramerate, 25);
                EXPECT_EQ(status.iEngineFramerate, 12);
                EXPECT_EQ(status.iCameraStatus, 1);
                EXPECT_EQ(status.iCameraSource, 3);
                EXPECT_EQ(status.byReserved[999], 7);
            } },
        { "ReadHealthMonitorConfig", SimBoard::Main, { { Request(kCmdReadHealthMonitorConfig, 1300), kHealthBytes } },
            [](const WireContext& c) {
                tagHealthMonitorConfig config {};
                EXPECT_TRUE(zqvOmbrelixClient_CtrlReadHealthMonitorConfig(c.handle, &config));
                EXPECT_EQ(std::memcmp(&config, &kHealth, sizeof config), 0);
            } },
        { "WriteHealthMonitorConfig", SimBoard::Main,
            { { Request(kCmdWriteHealthMonitorConfig, 1300, kHealthBytes), {} } },
            [](const WireContext& c) {
                tagHealthMonitorConfig config = kHealth;
                EXPECT_TRUE(zqvOmbrelixClient_CtrlWriteHealthMonitorConfig(c.handle, &config));
            } },
        { "GetEmailConfig", SimBoard::Main, { { Request(kCmdGetEmailConfig, 2832), kEmailBytes } },
            [](const WireContext& c) {
                tagEmailConfig config {};
                EXPECT_TRUE(zqvOmbrelixClient_CtrlGetEmailConfig(c.handle, &config));
                EXPECT_EQ(std::memcmp(&config, &kEmail, sizeof config), 0);
            } },
        { "SetEmailConfig", SimBoard::Main, { { Request(kCmdSetEmailConfig, 2832, kEmailBytes), {} } },
            [](const WireContext& c) {
                tagEmailConfig config = kEmail;
                EXPECT_TRUE(zqvOmbrelixClient_CtrlSetEmailConfig(c.handle, &config));
            } },
        { "TestSendEmail", SimBoard::Main,
            { { Request(kCmdTestSendEmail, 2832, kEmailBytes), Writer().I32(0).Take() } },
            [](const WireContext& c) {
                tagEmailConfig config = kEmail;
                EXPECT_TRUE(zqvOmbrelixClient_CtrlTestSendEmail(c.handle, &config, 0));
            } },
        { "TestKovasConnection", SimBoard::Main,
            { { Request(kCmdTestKovasConnection, 2540, kWebConfigBytes), Writer().I32(-3).Take() } },
            [](const WireContext& c) {
                tagWebConfig config = kWebConfig;
                int result = 0;
                EXPECT_TRUE(zqvOmbrelixClient_CtrlTestKovasConnection(c.handle, &config, result));
                EXPECT_EQ(result, -3);
            } },
        { "ManualHardwareTest", SimBoard::Main,
            { { Request(kCmdManualHardwareTest, 24), Writer().I32(1).I32(2).I32(3).I32(4).I32(5).I32(-6).Take() } },
            [](const WireContext& c) {
                int a = 0, b = 0, d = 0, e = 0, f = 0, g = 0;
                EXPECT_TRUE(zqvOmbrelixClient_CtrlManualHardwareTest(c.handle, a, b, d, e, f, g));
                EXPECT_EQ((std::vector<int> { a, b, d, e, f, g }), (std::vector<int> { 1, 2, 3, 4, 5, -6 }));
            } },
        { "GetResizeOverviewImage", SimBoard::Main,
            { { Request(kCmdGetResizeOverviewImage, 32), Writer().I32(640).I32(480).I32(2).I32(77).Zeros(16).Take() } },
            [](const WireContext& c) {
                int a = 0, b = 0, d = 0;
                EXPECT_TRUE(zqvOmbrelixClient_CtrlGetResizeOverviewImage(c.handle, a, b, d));
                EXPECT_EQ((std::vector<int> { a, b, d }), (std::vector<int> { 640, 480, 2 }));
            } },
    };
}

// Values and payloads, and data behind a header parameter that states its length; no reply.
Rows PayloadRows()
{
    // Builds a row for a command that only sends: one connection with an empty reply, where the
    // call need only return true.
    const auto sent = [](const char* name, Bytes request, std::function<bool(void*)> call) {
        return WireRow { name, SimBoard::Main, { { std::move(request), {} } },
            [call](const WireContext& c) { EXPECT_TRUE(call(c.handle)); } };
    };
    // Static so the capture-less call lambdas can pass its address. It holds 10 characters,
    // "lineup=1" followed by CR LF.
    static char data[] = "lineup=1\r\n";
    return {
        sent("ChangeImagerGain", Request(kCmdChangeImagerGain, 1, Writer().I32(-40).Take()),
            [](void* h) { return zqvOmbrelixClient_CtrlChangeImagerGain(h, 1, -40); }),
        sent("ChangeImagerExposure", Request(kCmdChangeImagerExposure, 0, Writer().I32(2000).Take()),
            [](void* h) { return zqvOmbrelixClient_CtrlChangeImagerExposure(h, 0, 2000); }),
        sent("SetJpegQuality", Request(kCmdSetJpegQuality, 1, Writer().I32(85).Take()),
            [](void* h) { return zqvOmbrelixClient_CtrlSetJpegQuality(h, 1, 85); }),
        sent("SaveSensorSetting", Request(kCmdSaveSensorSetting, 8, Writer().I32(3).I32(-4).Take()),
            [](void* h) { return zqvOmbrelixClient_CtrlSaveSensorSetting(h, 3, -4); }),
        sent("RestoreSensorSetting", Request(kCmdRestoreSensorSetting, 8, Writer().I32(5).I32(6).Take()),
            [](void* h) { return zqvOmbrelixClient_CtrlRestoreSensorSetting(h, 5, 6); }),
        sent("WriteImager", Request(kCmdWriteImager, 16, Writer().I32(1).I32(2).I32(3).I32(-4).Take()),
            [](void* h) { return zqvOmbrelixClient_CtrlWriteImager(h, 1, 2, 3, -4); }),
        sent("ControlLed", Request(kCmdControlLed, 8, Writer().F32(0.5F).I32(3).Take()),
            [](void* h) { return zqvOmbrelixClient_CtrlControlLed(h, 0.5F, 3); }),
        sent("SetResizeOverviewImage",
            Request(kCmdSetResizeOverviewImage, 32, Writer().I32(640).I32(480).I32(1).Zeros(20).Take()),
            [](void* h) { return zqvOmbrelixClient_CtrlSetResizeOverviewImage(h, 640, 480, 1); }),
        sent("GeneralControl", Request(9001, 5, TextBytes("lin")),
            [](void* h) { return zqvOmbrelixClient_CtrlGeneralControl(h, 9001, 5, data, 3); }),
        sent("SetVideoList", Request(kCmdSetVideoList, 10, TextBytes("lineup=1\r\n")),
            [](void* h) { return zqvOmbrelixClient_CtrlSetVideoList(h, data, 10); }),
        sent("InitColorCalibration", Request(kCmdInitColorCalibration, 6, TextBytes("lineup")),
            [](void* h) { return zqvOmbrelixClient_CtrlInitColorCalibration(h, data, 6); }),
        sent("SetLineupIni", Request(kCmdSetLineupIni, 10, TextBytes("lineup=1\r\n")),
            [](void* h) {
                // The length goes in through a non-const int reference, so it needs a named
                // variable here.
                int length = 10;
                return zqvOmbrelixClient_CtrlSetLineupIni(h, data, length);
            }),
        sent("SetUserParamsIni", Request(kCmdSetUserParamsIni, 8, TextBytes("lineup=1")),
            [](void* h) { return zqvOmbrelixClient_CtrlSetUserParamsIni(h, data, 8); }),
        sent("SetNetworkInfoText", Request(kCmdSetNetworkInfoText, 10, TextBytes("lineup=1\r\n")),
            [](void* h) { return zqvOmbrelixClient_CtrlSetNetworkInfo(h, data, 10); }),
        { "SetCurrentGmtTime", SimBoard::Main,
            { { Request(kCmdSetCurrentGmtTime, 16, Bytes(16)), {}, ExpectCurrentUtcTime } },
            [](const WireContext& c) {
                // India's offset from UTC is not a whole number of hours, so local time and UTC
                // differ by more than the 60 seconds ExpectCurrentUtcTime allows.
                const LocalTimeZone zone("Asia/Kolkata");
                EXPECT_TRUE(zqvOmbrelixClient_CtrlSetCurrentGmtTime(c.handle));
            } },
    };
}

// 256-byte text blocks.
Rows TextBlockRows()
{
    // One 256-byte text command: the export takes a char buffer, and reply tells which way the
    // block travels.
    struct Block {
        const char* name;
        bool (*call)(void*, char*);
        int32_t id;
        bool reply; // the block comes back; else it goes out
    };
    const Block blocks[] = {
        { "GetBarCodeNumber", zqvOmbrelixClient_CtrlGetBarCodeNumber, kCmdGetBarCodeNumber, true },
        { "SetBarCodeNumber", zqvOmbrelixClient_CtrlSetBarCodeNumber, kCmdSetBarCodeNumber, false },
        { "GetNTPServer", zqvOmbrelixClient_CtrlGetNTPServer, kCmdGetNTPServer, true },
        { "SetNTPServer", zqvOmbrelixClient_CtrlSetNTPServer, kCmdSetNTPServer, false },
        { "SetTimezoneID", zqvOmbrelixClient_CtrlSetTimezoneID, kCmdSetTimezoneID, false },
        { "ExecuteCmd", zqvOmbrelixClient_CtrlExecuteCmd, kCmdExecuteCmd, false },
    };
    // The semicolon and quotes show the text travels as raw bytes in the block, with nothing
    // escaped or cut.
    const std::string text = "pool.ntp.test; echo 'x'";
    // The same 256-byte zero-padded block is the expected payload for the sending rows and the
    // canned reply for the reading rows.
    const Bytes block = Writer().Text(text, 256).Take();
    Rows rows;
    for (const Block& b : blocks) {
        if (b.reply) {
            rows.push_back({ b.name, SimBoard::Main, { { Request(b.id, 256), block } },
                [call = b.call, text](const WireContext& c) {
                    // Exactly 256 bytes, the size of the block the unit returns.
                    char out[256];
                    EXPECT_TRUE(call(c.handle, out));
                    EXPECT_EQ(std::string(out), text);
                } });
        } else {
            rows.push_back({ b.name, SimBoard::Main, { { Request(b.id, 256, block), {} } },
                [call = b.call, text](const WireContext& c) {
                    // A writable copy, because the exports take a non-const char pointer.
                    std::string copy = text;
                    EXPECT_TRUE(call(c.handle, copy.data()));
                } });
        }
    }
    return rows;
}

// Counted texts into memory.
Rows CountedTextRows()
{
    // A counted text with CR LF line ends. It is 41 characters, and the length output must equal
    // that with no terminator counted.
    const std::string text = "[APPLICATION_PARAM]\r\nEngineFramerate=10\r\n";
    // lengthOnEntry is the value the length variable holds before the call. For GetUserParamsIni
    // it is 3, and the expected request shows that value going out as the header parameter.
    const auto counted = [&](const char* name, SimBoard board, Bytes request,
                             std::function<bool(void*, char*&, int&)> call, int lengthOnEntry = -1) {
        return WireRow { name, board, { { std::move(request), CountedText(text) } },
            [call, text, lengthOnEntry](const WireContext& c) {
                // The client allocates the text on its heap. HeapText frees it with the library's
                // free when the lambda ends, even if an ASSERT stops it early.
                HeapText out;
                int length = lengthOnEntry;
                EXPECT_TRUE(call(c.handle, out.text, length));
                ASSERT_NE(out.text, nullptr);
                EXPECT_EQ(length, static_cast<int>(text.size()));
                // Constructing from out.text stops at the first 0 byte, so this also checks that a
                // terminator follows the text.
                EXPECT_EQ(std::string(out.text), text);
            } };
    };
    return {
        counted("GetLineupIni", SimBoard::Main, Request(kCmdGetLineupIni, 0), zqvOmbrelixClient_CtrlGetLineupIni),
        counted("GetUserParamsIni", SimBoard::Main, Request(kCmdGetUserParamsIni, 3),
            zqvOmbrelixClient_CtrlGetUserParamsIni, 3),
        counted("GetHealthInfomation", SimBoard::Main, Request(kCmdGetHealthInfomation, 0),
            zqvOmbrelixClient_CtrlGetHealthInfomation),
        { "GetNetworkInfoText", SimBoard::Main, { { Request(kCmdGetNetworkInfoText, 0), CountedText(text) } },
            [text](const WireContext& c) {
                // Unlike the rows above, this one reads exactly length bytes through View, so it
                // does not rely on a terminator after the text.
                HeapText out;
                int length = -1;
                EXPECT_TRUE(zqvOmbrelixClient_CtrlGetNetworkInfo(c.handle, out.text, length));
                // ASSERT rather than EXPECT, because View below uses length as a byte count.
                ASSERT_EQ(length, static_cast<int>(text.size()));
                EXPECT_EQ(out.View(length), text);
            } },
    };
}

std::string AsText(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Files that are not multiples of the 64 KiB pieces.
const Bytes kImage = Pattern(70000, 1);
const Bytes kUpload = Pattern(2 * 65536 + 7, 2);
const Bytes kDownload = Pattern(65536 + 11, 3);

// The returned path is a temporary string. Callers take .data() within the same full expression as
// the export call, so the pointer stays valid for the call.
std::string WriteLocal(const WireContext& c, const std::string& name, const Bytes& bytes)
{
    const std::filesystem::path path = c.folder / name;
    TempFolder::WriteFile(path, AsText(bytes));
    return path.string();
}

void ExpectLocal(const WireContext& c, const std::string& name, const Bytes& bytes)
{
    // Reads the whole file and compares it byte by byte with the expected bytes. On a mismatch it
    // reports the sizes, the first differing offset and the file name.
    EXPECT_TRUE(SameBytes(TextBytes(TempFolder::ReadFile(c.folder / name)), bytes)) << name;
}

// The engine profile of the upload row and the data files it names; base_99_50.dat, named by default, is
// missing and left out.
const std::string kProfile = "[ImageSearch]\r\nVectorBase=RawBase.vector\r\n[MACHINE_LEARNING]\r\n"
                             "MLBaseFileTitle_12=net\r\n[OCR]\r\nocr_base=ocr1.dat,,ocr2.dat\r\n";
const std::vector<std::pair<std::string, Bytes>> kProfileFiles = {
    { "profile.ini", TextBytes(kProfile) },
    { "RawBase.vector", Pattern(65536 + 1, 4) },
    { "net.map", TextBytes("map") },
    { "net.cnn", Pattern(300, 5) },
    { "ocr1.dat", TextBytes("1") },
    { "ocr2.dat", TextBytes("22") },
};

// The expected single request: the command with parameter 0, then each file as a 256-byte name
// block, an int32 size and its bytes, ended by a 256-byte block of zeros.
Bytes ProfileUpload()
{
    Writer upload;
    upload.I32(kCmdSetQztProfile).I32(0);
    for (const auto& [name, bytes] : kProfileFiles)
        upload.Text(name, 256).I32(static_cast<int32_t>(bytes.size())).Bytes(bytes);
    return upload.Zeros(256).Take();
}

// Files, flashing, profile upload and frame capture.
Rows FileRows()
{
    // One flash command: the export takes a local image path, and the id is the command it must
    // send.
    struct Flash {
        const char* name;
        bool (*call)(void*, char*);
        int32_t id;
    };
    const Flash flashes[] = {
        { "FlashRecoveryKernel", zqvOmbrelixClient_CtrlFlashRecoveryKernel, kCmdFlashRecoveryKernel },
        { "FlashProductionKernel", zqvOmbrelixClient_CtrlFlashProductionKernel, kCmdFlashProductionKernel },
        { "FlashRecoveryFileSystem", zqvOmbrelixClient_CtrlFlashRecoveryFileSystem, kCmdFlashRecoveryFileSystem },
        { "FlashProductionFileSystem", zqvOmbrelixClient_CtrlFlashProductionFileSystem, kCmdFlashProductionFileSystem },
    };
    Rows rows;
    for (const Flash& f : flashes) {
        // The header parameter is the image size, 70000, and the whole image follows. The unit's
        // int32 reply 1 is the acknowledgement the call waits for.
        rows.push_back({ f.name, SimBoard::Main, { { Request(f.id, 70000, kImage), Writer().I32(1).Take() } },
            [call = f.call](
                const WireContext& c) { EXPECT_TRUE(call(c.handle, WriteLocal(c, "image.bin", kImage).data())); } });
    }
    // 2×65536 + 7 = 131079, used as the header parameter of the upload rows.
    const int32_t uploadSize = static_cast<int32_t>(kUpload.size());
    Append(rows,
        {
            { "UpdateFile", SimBoard::Main,
                { { Request(kCmdUpdateFile, uploadSize, Writer().Text("app/remote.bin", 256).Bytes(kUpload).Take()),
                    {} } },
                [](const WireContext& c) {
                    std::string remote = "app/remote.bin";
                    EXPECT_TRUE(zqvOmbrelixClient_CtrlUpdateFile(
                        c.handle, WriteLocal(c, "u.bin", kUpload).data(), remote.data()));
                } },
            { "GetFile", SimBoard::Main,
                { { Request(kCmdGetFile, 256, Writer().Text("etc/unit.cfg", 256).Take()), Counted(kDownload) } },
                [](const WireContext& c) {
                    std::string local = (c.folder / "unit.cfg").string();
                    std::string remote = "etc/unit.cfg";
                    EXPECT_TRUE(zqvOmbrelixClient_CtrlGetFile(c.handle, local.data(), remote.data()));
                    ExpectLocal(c, "unit.cfg", kDownload);
                } },
            { "GetLogFile", SimBoard::Main, { { Request(kCmdGetLogFile, 0), Counted(kDownload) } },
                [](const WireContext& c) {
                    std::string local = (c.folder / "unit.log").string();
                    EXPECT_TRUE(zqvOmbrelixClient_CtrlGetLogFile(c.handle, local.data()));
                    ExpectLocal(c, "unit.log", kDownload);
                } },
            { "GetSwitchSensorSettingConfig", SimBoard::Main,
                { { Request(kCmdGetSwitchSensorSettingConfig, 0), Counted(kDownload) } },
                [](const WireContext& c) {
                    std::string local = (c.folder / "switch.xml").string();
                    EXPECT_TRUE(zqvOmbrelixClient_CtrlGetSwitchSensorSettingConfig(c.handle, local.data()));
                    ExpectLocal(c, "switch.xml", kDownload);
                } },
            { "SetSwitchSensorSettingConfig", SimBoard::Main,
                { { Request(kCmdSetSwitchSensorSettingConfig, uploadSize, kUpload), {} } },
                [](const WireContext& c) {
                    EXPECT_TRUE(zqvOmbrelixClient_CtrlSetSwitchSensorSettingConfig(
                        c.handle, WriteLocal(c, "switch.xml", kUpload).data()));
                } },
            { "GetLunvaleSettingFile", SimBoard::Main,
                { { Request(kCmdGetLunvaleSettingFile, 0), Counted(kDownload) } },
                [](const WireContext& c) {
                    std::string local = (c.folder / "lunvale.ini").string();
                    EXPECT_TRUE(zqvOmbrelixClient_CtrlGetLunvaleSettingFile(c.handle, local.data()));
                    ExpectLocal(c, "lunvale.ini", kDownload);
                } },
            { "SetLunvaleSettingFile", SimBoard::Main,
                { { Request(kCmdSetLunvaleSettingFile, uploadSize, kUpload), Writer().I32(1).Take() } },
                [](const WireContext& c) {
                    EXPECT_TRUE(zqvOmbrelixClient_CtrlSetLunvaleSettingFile(
                        c.handle, WriteLocal(c, "lunvale.ini", kUpload).data()));
                } },
            { "SetQztProfile", SimBoard::Main, { { ProfileUpload(), {} } },
                [](const WireContext& c) {
                    // Every file is written before the call, because the client reads the profile
                    // and the data files it names from the same folder.
                    for (const auto& [name, bytes] : kProfileFiles)
                        WriteLocal(c, name, bytes);
                    std::string profile = (c.folder / "profile.ini").string();
                    EXPECT_TRUE(zqvOmbrelixClient_CtrlSetQztProfile(c.handle, profile.data()));
                } },
            { "CaptureRawFrame", SimBoard::Main,
                { { Request(kCmdCaptureRawFrame, 1 | kCameraIndex << 4), Counted(kDownload) } },
                [](const WireContext& c) {
                    ZqvVideoFrame* frame = zqvOmbrelixClient_CtrlCaptureRawFrame(c.handle, 1);
                    ASSERT_NE(frame, nullptr);
                    EXPECT_EQ(frame->valid, 1);
                    const ZqvVideoFrameBlock& colour = frame->colour;
                    EXPECT_EQ((std::vector<int64_t> { colour.value1, colour.value2, colour.value3, colour.value4 }),
                        (std::vector<int64_t> { -1, -1, 2, 0 }));
                    // The client stamps the block with a time when it builds the frame, so it must
                    // be positive.
                    EXPECT_GT(colour.time, 0);
                    ASSERT_EQ(colour.length, static_cast<int32_t>(kDownload.size()));
                    // The buffer is sized to the reply exactly, so capacity and length are both
                    // 65547.
                    EXPECT_EQ(colour.capacity, colour.length);
                    EXPECT_TRUE(SameBytes(Bytes(colour.data, colour.data + colour.length), kDownload));
                    // Only one picture came back, so the infrared block stays empty.
                    EXPECT_EQ(frame->infrared.data, nullptr);
                    EXPECT_EQ(frame->infrared.length, 0);
                    // The frame was made by the library and goes back through its own delete
                    // export.
                    zqvOmbrelixClient_DeleteLiveVideoFrame(frame);
                } },
        });
    return rows;
}

// iReserved is left 0, and the last byte of byReserved is 0x5A, so a copy that is short or shifted
// shows in the 48 wire bytes.
const BrakmorSensorSetting kSensorSetting = [] {
    BrakmorSensorSetting setting {};
    setting.iRegisterId = 9;
    setting.dValue = 1.25;
    setting.byReserved[31] = 0x5A;
    return setting;
}();
// 4 + 4 + 8 + 31 + 1 = 48 bytes in field order: register id, the zero iReserved, the double, then
// the reserved bytes ending in 0x5A.
const Bytes kSensorSettingBytes = Writer().I32(9).I32(0).F64(1.25).Zeros(31).Bytes(Bytes { 0x5A }).Take();

const RTSPStreamSetting kRtsp { 25, 15, 1, 1280, 720, 80, 2, 0, 1920, 1080, 3, 60 }; // colour: down ratio 3, quality 60
// The expected text puts colour quality before colour down ratio, while the record holds down
// ratio first. The client therefore writes the text by key name, not by field position.
const std::string kRtspText = CrLf({ "[RTSPStreamSetting]", "m_iIRFramerate=25", "m_iColorFramerate=15",
    "m_iIRNeedResizeResolution=1", "m_iIRFrameWidth=1280", "m_iIRFrameHeight=720", "m_iIRJpegQuality=80",
    "m_iIRDownRatio=2", "m_iColorNeedResizeResolution=0", "m_iColorFrameWidth=1920", "m_iColorFrameHeight=1080",
    "m_iColorJpegQuality=60", "m_iColorDownRatio=3" });

Rows SecondBoardRows()
{
    // Static so the capture-less call lambdas can pass it. The rows send its first 2 or 3 bytes.
    static char data[] = "abc";
    // Has no trailing CR LF, so the length output must be exactly 18.
    const std::string counted = "line one\r\nline two";
    // Same shape as the counted rows of the main board, but sent to the second board, with the
    // length variable starting at -1.
    const auto countedRow = [&](const char* name, Bytes request, std::function<bool(void*, char*&, int&)> call) {
        return WireRow { name, SimBoard::Second, { { std::move(request), CountedText(counted) } },
            [call, counted](const WireContext& c) {
                HeapText out;
                int length = -1;
                EXPECT_TRUE(call(c.handle, out.text, length));
                ASSERT_NE(out.text, nullptr);
                EXPECT_EQ(length, static_cast<int>(counted.size()));
                EXPECT_EQ(std::string(out.text), counted);
            } };
    };
    const auto sent = [](const char* name, Bytes request, std::function<bool(void*)> call) {
        return WireRow { name, SimBoard::Second, { { std::move(request), {} } },
            [call](const WireContext& c) { EXPECT_TRUE(call(c.handle)); } };
    };
    // The unit's reply text. Its OutputString uses '|' where the call's output must have a line
    // break.
    const std::string firmwareReply = CrLf({ "[Data]", "ErrorCode=0", "OutputString=flashed|verified" });
    // 65636 bytes, which is just over one 64 KiB piece.
    const Bytes firmware = Pattern(65536 + 100, 6);
    const std::string portText = CrLf({ "[Data]", "port=/dev/ttyS1" });
    return {
        sent("Brakmor_GenneralControl", Request(7050, -2, TextBytes("abc")),
            [](void* h) { return zqvOmbrelixClient_CtrlBrakmor_GenneralControl(h, 7050, -2, data, 3); }),
        { "Brakmor_GenneralControlEx", SimBoard::Second, { { Request(7051, 4, TextBytes("ab")), TextBytes("12345") } },
            [](const WireContext& c) {
                // "-----" fills the first five bytes and out[5] is already 0, so STREQ passes only
                // if all five reply bytes were written.
                char out[6] = "-----";
                EXPECT_TRUE(zqvOmbrelixClient_CtrlBrakmor_GenneralControlEx(c.handle, 7051, 4, data, 2, out, 5));
                EXPECT_STREQ(out, "12345");
            } },
        sent("Brakmor_WriteBrakmorSensorSetting", Request(kCmdBrakmorWriteBrakmorSensorSetting, 3, kSensorSettingBytes),
            [](void* h) {
                BrakmorSensorSetting setting = kSensorSetting;
                return zqvOmbrelixClient_CtrlBrakmor_WriteBrakmorSensorSetting(h, setting, 3);
            }),
        { "Brakmor_ReadBrakmorSensorSetting", SimBoard::Second,
            { { Request(kCmdBrakmorReadBrakmorSensorSetting, 4, kSensorSettingBytes),
                Writer().I32(10).I32(1).F64(-2.5).Zeros(32).Take() } },
            [](const WireContext& c) {
                BrakmorSensorSetting setting = kSensorSetting;
                EXPECT_TRUE(zqvOmbrelixClient_CtrlBrakmor_ReadBrakmorSensorSetting(c.handle, setting, 4));
                EXPECT_EQ(setting.iRegisterId, 10);
                EXPECT_EQ(setting.iReserved, 1);
                EXPECT_EQ(setting.dValue, -2.5);
                // The 0x5A placed in the last reserved byte is now 0, proving the whole reply
                // record replaced the caller's one.
                EXPECT_EQ(setting.byReserved[31], 0);
            } },
        sent("Brakmor_SaveSensorSetting", Request(kCmdBrakmorSaveSensorSetting, 8, Writer().I32(1).I32(2).Take()),
            [](void* h) { return zqvOmbrelixClient_CtrlBrakmor_SaveSensorSetting(h, 1, 2); }),
        sent("Brakmor_RestoreSensorSetting", Request(kCmdBrakmorRestoreSensorSetting, 8, Writer().I32(3).I32(4).Take()),
            [](void* h) { return zqvOmbrelixClient_CtrlBrakmor_RestoreSensorSetting(h, 3, 4); }),
        { "Brakmor_GetSwitchSensorSettingConfig", SimBoard::Second,
            { { Request(kCmdBrakmorGetSwitchSensorSettingConfig, 0), Counted(kDownload) } },
            [](const WireContext& c) {
                std::string local = (c.folder / "switch.xml").string();
                EXPECT_TRUE(zqvOmbrelixClient_CtrlBrakmor_GetSwitchSensorSettingConfig(c.handle, local.data()));
                ExpectLocal(c, "switch.xml", kDownload);
            } },
        { "Brakmor_SetSwitchSensorSettingConfig", SimBoard::Second,
            { { Request(kCmdBrakmorSetSwitchSensorSettingConfig, static_cast<int32_t>(kUpload.size()), kUpload), {} } },
            [](const WireContext& c) {
                EXPECT_TRUE(zqvOmbrelixClient_CtrlBrakmor_SetSwitchSensorSettingConfig(
                    c.handle, WriteLocal(c, "switch.xml", kUpload).data()));
            } },
        { "Brakmor_GetCameraSettingFile", SimBoard::Second,
            { { Request(kCmdBrakmorGetCameraSettingFile, 0), Counted(kDownload) } },
            [](const WireContext& c) {
                std::string local = (c.folder / "cameras.xml").string();
                EXPECT_TRUE(zqvOmbrelixClient_CtrlBrakmor_GetCameraSettingFile(c.handle, local.data()));
                ExpectLocal(c, "cameras.xml", kDownload);
            } },
        { "Brakmor_SetCameraSettingFile", SimBoard::Second,
            { { Request(kCmdBrakmorSetCameraSettingFile, static_cast<int32_t>(kUpload.size()), kUpload), {} } },
            [](const WireContext& c) {
                EXPECT_TRUE(zqvOmbrelixClient_CtrlBrakmor_SetCameraSettingFile(
                    c.handle, WriteLocal(c, "cameras.xml", kUpload).data()));
            } },
        { "Brakmor_QueryM0", SimBoard::Second,
            { { Request(kCmdBrakmorQueryM0, 25, TextBytes(CrLf({ "[Data]", "Request=get lux" }))),
                CountedText(CrLf({ "[Data]", "Response=lux=412" })) } },
            [](const WireContext& c) {
                // The spaces around the request are trimmed before it goes out, as the wire text
                // "Request=get lux" shows.
                std::string request = "  get lux ";
                char response[256];
                EXPECT_TRUE(zqvOmbrelixClient_CtrlBrakmor_QueryM0(c.handle, request.data(), response));
                // The response buffer gets only the value after "Response=", not the whole INI
                // text.
                EXPECT_STREQ(response, "lux=412");
            } },
        sent("Brakmor_RefreshM0Connect", Request(kCmdBrakmorRefreshM0Connect, 0),
            [](void* h) { return zqvOmbrelixClient_CtrlBrakmor_RefreshM0Connect(h); }),
        sent("Brakmor_ResetBoard", Request(kCmdBrakmorResetBoard, 0),
            [](void* h) { return zqvOmbrelixClient_CtrlBrakmor_ResetBoard(h); }),
        countedRow("Brakmor_GetUserParamsIni", Request(kCmdBrakmorGetUserParamsIni, 6),
            [](void* h, char*& text, int& length) {
                return zqvOmbrelixClient_CtrlBrakmor_GetUserParamsIni(h, 6, text, length);
            }),
        sent("Brakmor_WriteUserParamsIni",
            Request(kCmdBrakmorWriteUserParamsIni, 1, Writer().I32(3).Bytes(TextBytes("abc")).Take()),
            [](void* h) { return zqvOmbrelixClient_CtrlBrakmor_WriteUserParamsIni(h, 1, data, 3); }),
        { "Brakmor_GetNetworkInfo", SimBoard::Second, { { Request(kCmdBrakmorGetNetworkInfo, 0), kIpStructBytes } },
            [](const WireContext& c) {
                tagIP_STRUCT info {};
                EXPECT_TRUE(zqvOmbrelixClient_CtrlBrakmor_GetNetworkInfo(c.handle, info));
                ExpectIpStruct(info);
            } },
        sent("Brakmor_SetNetworkInfo", Request(kCmdBrakmorSetNetworkInfo, 144, kIpStructBytes),
            [](void* h) {
                tagIP_STRUCT info = kIpStruct;
                return zqvOmbrelixClient_CtrlBrakmor_SetNetworkInfo(h, info);
            }),
        { "Brakmor_UpgradeLightSensorFW", SimBoard::Second,
            { { Request(kCmdBrakmorUpgradeLightSensorFW, static_cast<int32_t>(portText.size()),
                    Writer()
                        .Bytes(TextBytes(portText))
                        .I32(static_cast<int32_t>(firmware.size()))
                        .Bytes(firmware)
                        .Take()),
                CountedText(firmwareReply) } },
            [firmware](const WireContext& c) {
                std::string port = "/dev/ttyS1";
                HeapText output;
                EXPECT_TRUE(zqvOmbrelixClient_CtrlBrakmor_UpgradeLightSensorFW(
                    c.handle, port.data(), WriteLocal(c, "m0.bin", firmware).data(), output.text));
                ASSERT_NE(output.text, nullptr);
                // The OutputString value is returned with each '|' turned into a newline.
                EXPECT_STREQ(output.text, "flashed\nverified");
            } },
        sent("Brakmor_WriteLenShadingFile", Request(kCmdBrakmorWriteLenShadingFile, 3, TextBytes("abc")),
            [](void* h) { return zqvOmbrelixClient_CtrlBrakmor_WriteLenShadingFile(h, data, 3); }),
        { "Brakmor_GetBarCodeNumber", SimBoard::Second,
            { { Request(kCmdBrakmorGetBarCodeNumber, 256), Writer().Text("BC-77", 256).Take() } },
            [](const WireContext& c) {
                char out[256];
                EXPECT_TRUE(zqvOmbrelixClient_CtrlBrakmor_GetBarCodeNumber(c.handle, out));
                EXPECT_STREQ(out, "BC-77");
            } },
        sent("Brakmor_SetBarCodeNumber", Request(kCmdBrakmorSetBarCodeNumber, 256, Writer().Text("BC-77", 256).Take()),
            [](void* h) {
                std::string text = "BC-77";
                return zqvOmbrelixClient_CtrlBrakmor_SetBarCodeNumber(h, text.data());
            }),
        { "Brakmor_GetGetVersionInfo", SimBoard::Second,
            { { Request(kCmdBrakmorGetGetVersionInfo, 0), Writer().Text("2.0.1", 20).Take() } },
            [](const WireContext& c) {
                char out[20];
                EXPECT_TRUE(zqvOmbrelixClient_CtrlBrakmor_GetGetVersionInfo(c.handle, out));
                EXPECT_STREQ(out, "2.0.1");
            } },
        { "Brakmor_GetAppName", SimBoard::Second,
            { { Request(kCmdBrakmorGetAppName, 0), Writer().Text("BrakmorApp", 32).Take() } },
            [](const WireContext& c) {
                char out[32];
                EXPECT_TRUE(zqvOmbrelixClient_CtrlBrakmor_GetAppName(c.handle, out));
                EXPECT_STREQ(out, "BrakmorApp");
            } },
        { "Brakmor_GetLogFile", SimBoard::Second, { { Request(kCmdBrakmorGetLogFile, 0), Counted(kDownload) } },
            [](const WireContext& c) {
                std::string local = (c.folder / "brakmor.log").string();
                EXPECT_TRUE(zqvOmbrelixClient_CtrlBrakmor_GetLogFile(c.handle, local.data()));
                ExpectLocal(c, "brakmor.log", kDownload);
            } },
        countedRow("Brakmor_GetHealthInfomation", Request(kCmdBrakmorGetHealthInfomation, 0),
            zqvOmbrelixClient_CtrlBrakmor_GetHealthInfomation),
        sent("Brakmor_SetRTSPStreamSetting",
            Request(kCmdBrakmorSetRTSPStreamSetting, static_cast<int32_t>(kRtspText.size()), TextBytes(kRtspText)),
            [](void* h) {
                RTSPStreamSetting setting = kRtsp;
                return zqvOmbrelixClient_CtrlBrakmor_SetRTSPStreamSetting(h, &setting);
            }),
        { "Brakmor_GetRTSPStreamSetting", SimBoard::Second,
            { { Request(kCmdBrakmorGetRTSPStreamSetting, 0),
                CountedText(CrLf({ "[RTSPStreamSetting]", "m_iIRFramerate=12", "m_iColorDownRatio=7" })) } },
            [](const WireContext& c) {
                // The record starts as kRtsp. Fields the reply lacks get the client's defaults
                // instead of keeping the caller's values, so 15 and 1280 become 30 and 1640.
                RTSPStreamSetting setting = kRtsp;
                EXPECT_TRUE(zqvOmbrelixClient_CtrlBrakmor_GetRTSPStreamSetting(c.handle, &setting));
                EXPECT_EQ(setting.m_iIRFramerate, 12);
                EXPECT_EQ(setting.m_iColorDownRatio, 7);
                EXPECT_EQ(setting.m_iColorFramerate, 30); // defaults for the keys the text lacks
                EXPECT_EQ(setting.m_iIRFrameWidth, 1640);
            } },
        countedRow("GetOSInformation", Request(kCmdGetOSInformation, 0), zqvOmbrelixClient_CtrlGetOSInformation),
    };
}

// members must begin with a comma, because they are appended after the ErrorMsg member of the
// standard reply.
Bytes JsonReply(std::string_view members)
{
    return CountedText(R"({"ErrorCode":0,"ErrorMsg":"")" + std::string(members) + "}");
}

// A JSON command whose reply carries nothing but the checks.
WireRow JsonSet(const char* name, int32_t id, std::string_view request, std::function<bool(void*)> call)
{
    // The request body is the given JSON text with its length as the header parameter. The unit
    // answers with the counted kJsonOk, which holds only the error fields.
    return { name, SimBoard::Main, { { JsonRequest(id, request), CountedText(kJsonOk) } },
        [call](const WireContext& c) { EXPECT_TRUE(call(c.handle)); } };
}

// A JSON command with a text output: the text and its 0 byte.
WireRow JsonText(const char* name, int32_t id, std::string_view members, std::string expected,
    std::function<bool(void*, char*&, int&)> call)
{
    // The query is sent with the body "null". The output text is what the client takes out of the
    // members.
    return { name, SimBoard::Main, { { JsonRequest(id, "null"), JsonReply(members) } },
        [call, expected](const WireContext& c) {
            HeapText out;
            int length = -1;
            EXPECT_TRUE(call(c.handle, out.text, length));
            ASSERT_NE(out.text, nullptr);
            // The length counts the terminating 0 byte, so "Europe/Oslo" gives 12.
            EXPECT_EQ(length, static_cast<int>(expected.size() + 1));
            EXPECT_EQ(std::string(out.text), expected);
        } };
}

Rows JsonRows()
{
    // Spaces and key order here differ from the expected request, which has Age before Name and no
    // spaces. The client therefore rewrites the caller's JSON rather than passing it on.
    static char user[] = R"({ "Name": "ann", "Age": 3 })";
    // 60 bytes encode to 80 characters: a full line of 76, CR LF, then 4 more.
    static const std::string profile(60, 'A');
    // Builds the escaped base64 text. Groups 0 to 18 give 76 characters, and group 19 adds a
    // JSON-escaped CR LF before the last "QUFB".
    std::string encoded;
    for (int group = 0; group < 20; ++group)
        encoded += group == 19 ? "\\r\\nQUFB" : "QUFB";
    return {
        JsonSet("EnableAimingToolMode", kCmdEnableAimingToolMode, R"({"CamID":2,"Enable":1})",
            [](void* h) { return zqvOmbrelixClient_CtrlEnableAimingToolMode(h, 1); }),
        JsonText("GetKadrelHardwareStatus", kCmdGetKadrelHardwareStatus,
            R"(,"Information":{"ups":{"volt":12.5},"fan":1})", R"({"fan":1,"ups":{"volt":12.5}})",
            zqvOmbrelixClient_CtrlGetKadrelHardwareStatus),
        JsonText("GetTimeZone", kCmdGetTimeZone, R"(,"TimeZone":"Europe/Oslo")", "Europe/Oslo",
            zqvOmbrelixClient_CtrlGetTimeZone),
        JsonSet("SetIGNDelayOffTime", kCmdSetIGNDelayOffTime, R"({"Hours":1,"Minutes":2,"Seconds":3})",
            [](void* h) { return zqvOmbrelixClient_CtrlSetIGNDelayOffTime(h, 1, 2, 3); }),
        JsonSet("SetUPSDelayOffTime", kCmdSetUPSDelayOffTime, R"({"Hours":0,"Minutes":30,"Seconds":-1})",
            [](void* h) { return zqvOmbrelixClient_CtrlSetUPSDelayOffTime(h, 0, 30, -1); }),
        JsonSet(
            "ResetHotlist", kCmdResetHotlist, "null", [](void* h) { return zqvOmbrelixClient_CtrlResetHotlist(h); }),
        JsonSet("SetPoePower", kCmdSetPoePower, R"({"OnOffValue":1,"POEIndex":2})",
            [](void* h) { return zqvOmbrelixClient_CtrlSetPoePower(h, 2, 1); }),
        JsonText("GetListJQWUser", kCmdGetListJQWUser, R"(,"ArrayUser":[{"b":1,"a":"x"}])", R"([{"a":"x","b":1}])",
            zqvOmbrelixClient_CtrlGetListJQWUser),
        JsonSet("EditJQWUserInfo", kCmdEditJQWUserInfo, R"({"JQWUserInfo":{"Age":3,"Name":"ann"},"iAction":1})",
            [](void* h) { return zqvOmbrelixClient_CtrlEditJQWUserInfo(h, 1, user); }),
        { "GetPermissionList", SimBoard::Main,
            { { JsonRequest(kCmdGetPermissionList, "null"),
                JsonReply(R"(,"ArrayAlarmType":["Stolen"],"ArrayCamName":["Lane 1","Lane 2"])") } },
            [](const WireContext& c) {
                HeapText cameras;
                HeapText types;
                int camerasLength = -1;
                int typesLength = -1;
                EXPECT_TRUE(zqvOmbrelixClient_CtrlGetPermissionList(
                    c.handle, cameras.text, camerasLength, types.text, typesLength));
                ASSERT_NE(cameras.text, nullptr);
                ASSERT_NE(types.text, nullptr);
                EXPECT_STREQ(cameras.text, R"(["Lane 1","Lane 2"])");
                // ["Lane 1","Lane 2"] is 19 characters, plus the 0 byte gives 20. ["Stolen"] is
                // 10, giving 11.
                EXPECT_EQ(camerasLength, 20);
                EXPECT_STREQ(types.text, R"(["Stolen"])");
                EXPECT_EQ(typesLength, 11);
            } },
        { "GetCurrentQztEngineProfile", SimBoard::Main,
            { { JsonRequest(kCmdGetCurrentQztEngineProfile, "null"),
                JsonReply(
                    R"(,"ProfileName":"Day","ProfilePath":"/opt/qzt/Day.ini","ProfileDataBase64":"W0RTUFBhcmFtc10=")") } },
            [](const WireContext& c) {
                HeapText data;
                int length = -1;
                EXPECT_TRUE(zqvOmbrelixClient_CtrlGetCurrentQztEngineProfile(c.handle, data.text, length));
                // Here the length counts only the 11 decoded bytes. The check below shows a 0 byte
                // still follows them.
                ASSERT_EQ(length, 11);
                EXPECT_EQ(data.View(length), "[DSPParams]");
                EXPECT_EQ(data.text[11], '\0');
            } },
        JsonSet("SetCurrentQztEngineProfile", kCmdSetCurrentQztEngineProfile,
            R"({"ProfileDataBase64":")" + encoded + R"("})",
            [](void* h) {
                // profile is static, so this capture-less lambda can use it.
                return zqvOmbrelixClient_CtrlSetCurrentQztEngineProfile(
                    h, profile.data(), static_cast<int>(profile.size()));
            }),
        JsonSet("SwitchingQztEngineProfile", kCmdSwitchingQztEngineProfile, R"({"ProfileName":"Night"})",
            [](void* h) { return zqvOmbrelixClient_CtrlSwitchingQztEngineProfile(h, "Night"); }),
        JsonSet("ClearPexaEngineBase", kCmdClearPexaEngineBase, R"({"BaseType":2})",
            [](void* h) { return zqvOmbrelixClient_CtrlClearPexaEngineBase(h, 2); }),
        { "ListSupportCommand", SimBoard::Main,
            { { JsonRequest(kCmdListSupportCommand, "null"), JsonReply(R"(,"ListCommand":[4003,7104,-7132])") } },
            [](const WireContext& c) {
                // Eight slots with a count of -1 on entry. Only the first count entries are
                // compared, and the negative id must pass through unchanged.
                int ids[8] = {};
                int count = -1;
                EXPECT_TRUE(zqvOmbrelixClient_CtrlListSupportCommand(c.handle, ids, 8, count));
                EXPECT_EQ(std::vector<int>(ids, ids + count), (std::vector<int> { 4003, 7104, -7132 }));
            } },
        JsonText("GeneralJsonResponse", kCmdGetQztEngineProfileList, R"(,"ListName":["a"],"CurrentProfileName":"a")",
            R"({"CurrentProfileName":"a","ErrorCode":0,"ErrorMsg":"","ListName":["a"]})",
            [](void* h, char*& text, int& length) {
                return zqvOmbrelixClient_CtrlGeneralJsonResponse(h, kCmdGetQztEngineProfileList, text, length);
            }),
    };
}

// The lines of a record's INI text.
Bytes IniText(std::initializer_list<std::string_view> lines)
{
    return TextBytes(CrLf(lines));
}

// A record Set: the record's text, its length as the header parameter.
WireRow RecordSet(const char* name, int32_t id, const Bytes& text, std::function<bool(void*)> call)
{
    // The header parameter is the size of the text, and the text is the entire payload.
    return { name, SimBoard::Main, { { Request(id, static_cast<int32_t>(text.size()), text), {} } },
        [call](const WireContext& c) { EXPECT_TRUE(call(c.handle)); } };
}

// A record Get from a text that holds some keys: those are read, the others take their defaults.
template <class Record>
WireRow RecordGet(const char* name, Bytes request, const Bytes& text, bool (*call)(void*, Record&),
    std::function<void(const Record&)> check)
{
    // make_unique value-initialises the record to zeros. A non-zero field after the call, such as
    // a default, therefore came from the client.
    return { name, SimBoard::Main, { { std::move(request), Counted(text) } }, [call, check](const WireContext& c) {
                auto record = std::make_unique<Record>();
                EXPECT_TRUE(call(c.handle, *record));
                check(*record);
            } };
}

// The text lines "key=0" of keys that a zero record writes as 0.
std::vector<std::string> Zeros(std::initializer_list<const char*> keys)
{
    // Builds one "key=0" line per key, in the order given.
    std::vector<std::string> lines;
    for (const char* key : keys)
        lines.push_back(std::string(key) + "=0");
    return lines;
}

// Flattens the groups in order, ending every line with CR LF.
Bytes Lines(const std::vector<std::vector<std::string>>& groups)
{
    std::string text;
    for (const auto& group : groups)
        for (const std::string& line : group)
            (text += line) += "\r\n";
    return TextBytes(text);
}

// The engine line-up text after a record of zeros with EngineFramerate 12 was merged into the unit's text:
// its keys overwritten, its other keys and sections kept, the missing keys and sections added at the end.
Bytes MergedLineup()
{
    // The unit's StandardResizeWidth=800 is overwritten in place with 0, and CustomKey stays. The
    // record's keys that the unit's section lacked follow in [APPLICATION_PARAM], before [Other].
    return Lines({
        { "[APPLICATION_PARAM]", "StandardResizeWidth=0", "CustomKey=keep", "EngineFramerate=12" },
        Zeros({ "RunWithModeCheckIn", "TimeEndTracking", "TimeEndTracking_2", "TimeDelayAfterEndTracking" }),
        { "[Other]", "x=1", "[GENERAL_PARAMETERS]" },
        Zeros({ "Skip_Frame", "STEP_MOTION", "MOTION_THRESH", "MIN_DIFF", "STEP_FRAME", "MONO_THRESH", "LAYER_THRESH",
            "KC_THRESH", "NUMFACE_REG", "DefaultTrackingError", "APPEAR_TIMEOUT", "APPEAR_TIMEOUT_2",
            "TRACKING_TIME_OUT", "TRACKING_TIME_OUT_2", "TRACKING_VECTOR_DIFF", "TRACKING_VECTOR_DIFF_2",
            "VEC_TRACKING_TIME_OUT", "TRACKING_FRAME_MAX", "TRACKING_TYLE_MAX", "TRACKING_TYLE_POS_MAX", "DIFF_FRQ",
            "TRACKING_FRAME_MIN", "TS_MIN_V0", "TS_MIN_HN0", "MAX_ERR_V0", "MAX_ERR_HN0", "TS_ERR_V0", "TS_ERR_HN0",
            "MIN_FRQ" }),
        { "[MATCHING_VIDEO]" },
        Zeros({ "MINFACEWIDTH", "MinEdgeDensity", "MaxEdgeDensity", "MaxPotentialFaceNum", "SelectFaceAll",
            "UseRemoveNoise", "Skip_Face_Tho_Step", "Skip_Face_Tinh_Step", "Skip_Frame_Max", "STEP_SKIP",
            "PERCENT_FACE_WIDTH", "MinResVector", "Sharpness", "Skip", "NguongMono", "Matric", "NonFaceFactorThrsh",
            "Max_Num_Stage_Thrsh", "PerWidthMax", "Max_Edge_Point", "SCALEFACTOR" }),
    });
}

// Configuration records. The Sets send records of zeros with a few fields set.
Rows RecordRows()
{
    // One zone with three points: (10,20), (30,40) and (50,60). It serves as the Set row's
    // expected text and the Get row's reply.
    const Bytes zoneText = IniText({ "[ZqvZone]", "iNumZone=1", "[Zone00]", "iDirection=-1", "iNumPoint=3",
        "PointX00=10", "PointY00=20", "PointX01=30", "PointY01=40", "PointX02=50", "PointY02=60" });
    // The expected Set text: every key of the record in order, with empty values for strings the
    // record leaves empty.
    const Bytes xkfText = IniText({ "[XKFConfig]", "m_iEnable=1", "m_sDetectionURL=https://xkf.test/d",
        "m_sHeartbeatURL=", "m_sXKFAuthkey=", "m_iTimeHeartBeat=0" });
    return {
        RecordSet("SetVideoSource", kCmdSetVideoSource,
            IniText({ "[VideoSource]", "iEnable=1", "iSourceType=0", "sIPAddress=10.0.0.5", "iPort=0",
                "sUsername=", "sPassword=", "iCameraID=3", "sCameraName=", "iTrackingEngineID=0",
                "sProfileName=", "sVideoName=", "iInOutConfig=0" }),
            [](void* h) {
                tagVideoSource record {};
                record.iEnable = 1;
                std::strcpy(record.sIPAddress, "10.0.0.5");
                record.iCameraID = 3;
                return zqvOmbrelixClient_CtrlSetVideoSource(h, record);
            }),
        { "GetVideoSource", SimBoard::Main,
            { { Request(kCmdGetVideoSource, 1),
                Counted(IniText({ "[VideoSource]", "iPort=554", "sCameraName=Gate" })) } },
            [](const WireContext& c) {
                tagVideoSource record {};
                EXPECT_TRUE(zqvOmbrelixClient_CtrlGetVideoSource(c.handle, record, 1));
                EXPECT_EQ(record.iPort, 554);
                EXPECT_STREQ(record.sCameraName, "Gate");
                EXPECT_EQ(record.iSourceType, 3);
            } },
        RecordSet("SetWebConfig", kCmdSetWebConfig,
            Lines({ { "[WebConfig]", "sServerAddress=https://kovas.test" },
                { "sUsername=", "sPassword=", "sAgency=", "sSystemName=", "sCameraName=", "sGpsLongitude=",
                    "sGpsLatitude=", "sTimeZoneName=", "iGMTOffset=-5", "sToken=" },
                Zeros({ "iTotalBufferQueue", "iNeedUploadToKovas", "iSSLVersion", "iEnableHotList", "iTimeCheckHotList",
                    "iCheckPlate2", "iSeparateImageToQMD" }),
                { "sQMDServerURL=", "iSeparateImageToAmazonS3=1" },
                Zeros({ "iNeedUploadDataForQVZIndia", "iKovasMultiCameraConfiguration" }),
                { "sIndiaAmazonS3_ServerAddress=", "sIndiaAmazonS3_BucketName=", "sIndiaAmazonS3_AccessKeyID=",
                    "sIndiaAmazonS3_SecretAccessKey=", "sIndiaAmazonS3_RegionEndpoint=" } }),
            [](void* h) {
                tagWebConfig record = kWebConfig;
                return zqvOmbrelixClient_CtrlSetWebConfig(h, record);
            }),
        RecordGet<tagWebConfig>("GetWebConfig", Request(kCmdGetWebConfig, 0),
            IniText({ "[WebConfig]", "sAgency=County PD" }), zqvOmbrelixClient_CtrlGetWebConfig,
            [](const tagWebConfig& r) {
                EXPECT_STREQ(r.sAgency, "County PD");
                // iTotalBufferQueue is not in the reply, so it takes the default of 100.
                EXPECT_EQ(r.iTotalBufferQueue, 100);
            }),
        RecordSet("SetKovasDiagnosticSystemConfig", kCmdSetKovasDiagnosticSystemConfig,
            Lines({ { "[KovasDiagnosticSystemConfig]", "bEnable=1", "sServerAddress=http://diag.test",
                        "iMaxTimeForStatistic=900", "iMaxRecordForStatistic=200" },
                Zeros({ "bEnableUploadImage", "iTotalTimeUploadImage", "iTotalImageNeedUpload", "bNeedUploadImageIR",
                    "bNeedUploadImageColor", "iFrequencyUploadImage", "iNeedUploadPlateImage" }) }),
            [](void* h) {
                tagKovasDiagnosticSystemConfig record {};
                record.bEnable = 1;
                std::strcpy(record.sServerAddress, "http://diag.test");
                record.iMaxRecordForStatistic = 200;
                record.iMaxTimeForStatistic = 900;
                return zqvOmbrelixClient_CtrlSetKovasDiagnosticSystemConfig(h, record);
            }),
        RecordGet<tagKovasDiagnosticSystemConfig>("GetKovasDiagnosticSystemConfig",
            Request(kCmdGetKovasDiagnosticSystemConfig, 0),
            IniText({ "[KovasDiagnosticSystemConfig]", "iFrequencyUploadImage=15" }),
            zqvOmbrelixClient_CtrlGetKovasDiagnosticSystemConfig,
            [](const tagKovasDiagnosticSystemConfig& r) {
                EXPECT_EQ(r.iFrequencyUploadImage, 15);
                EXPECT_EQ(r.iMaxTimeForStatistic, 900);
            }),
        RecordSet("SetRFIDSetting", kCmdSetRFIDSetting,
            Lines({ { "[RFIDSetting]", "m_iEnable=1", "m_sServerIP=10.1.2.3", "m_iPort=8883", "m_sTopic=" },
                Zeros({ "m_iEnableLogReceive", "m_iDistance", "m_iMinSpeed", "m_iMaxSpeed", "m_iAveSpeed" }),
                { "m_dFactorTime=2.75", "m_iEngineDelay=0", "m_iMaxPlate=0" } }),
            [](void* h) {
                RFIDSetting record {};
                record.m_iEnable = 1;
                std::strcpy(record.m_sServerIP, "10.1.2.3");
                record.m_iPort = 8883;
                record.m_dFactorTime = 2.75;
                return zqvOmbrelixClient_CtrlSetRFIDSetting(h, record);
            }),
        RecordGet<RFIDSetting>("GetRFIDSetting", Request(kCmdGetRFIDSetting, 0),
            IniText({ "[RFIDSetting]", "m_dFactorTime=0.5" }), zqvOmbrelixClient_CtrlGetRFIDSetting,
            [](const RFIDSetting& r) {
                EXPECT_EQ(r.m_dFactorTime, 0.5);
                // m_iPort is not in the reply text, so it takes the default of 1883.
                EXPECT_EQ(r.m_iPort, 1883);
            }),
        RecordSet("SetJQWCenterConfig", kCmdSetJQWCenterConfig,
            IniText({ "[JQWCenterConfig]", "m_iEnable=1", "m_iListenPort=4321" }),
            [](void* h) {
                // Aggregate order: m_iEnable then m_iListenPort.
                JQWCenterConfig record { 1, 4321 };
                return zqvOmbrelixClient_CtrlSetJQWCenterConfig(h, record);
            }),
        RecordGet<JQWCenterConfig>("GetJQWCenterConfig", Request(kCmdGetJQWCenterConfig, 0),
            IniText({ "[JQWCenterConfig]", "m_iEnable=1" }), zqvOmbrelixClient_CtrlGetJQWCenterConfig,
            [](const JQWCenterConfig& r) {
                EXPECT_EQ(r.m_iEnable, 1);
                // m_iListenPort is not in the reply, so it gets 1234.
                EXPECT_EQ(r.m_iListenPort, 1234);
            }),
        RecordSet("SetAutoUpgradeConfig", kCmdSetAutoUpgradeConfig,
            IniText({ "[AutoUpgradeConfig]", "m_iEnable=1", "m_iEnableAutoUpgradeWRJ=0",
                "m_sServerAddress=http://mirror.test", "m_iSecondTimeChecking=60" }),
            [](void* h) {
                AutoUpgradeConfig record {};
                record.m_iEnable = 1;
                std::strcpy(record.m_sServerAddress, "http://mirror.test");
                record.m_iSecondTimeChecking = 60;
                return zqvOmbrelixClient_CtrlSetAutoUpgradeConfig(h, record);
            }),
        RecordGet<AutoUpgradeConfig>("GetAutoUpgradeConfig", Request(kCmdGetAutoUpgradeConfig, 0),
            IniText({ "[AutoUpgradeConfig]", "m_iEnableAutoUpgradeWRJ=1" }), zqvOmbrelixClient_CtrlGetAutoUpgradeConfig,
            [](const AutoUpgradeConfig& r) {
                EXPECT_EQ(r.m_iEnableAutoUpgradeWRJ, 1);
                // m_iSecondTimeChecking is not in the reply, so it gets 600.
                EXPECT_EQ(r.m_iSecondTimeChecking, 600);
            }),
        RecordSet("SetEmailAlertConfig", kCmdSetEmailAlertConfig,
            Lines({ { "[EmailAlertConfig]", "m_iEnableEmailAlert=1", "m_sSMTPServer=smtp.test",
                        "m_sSenderEmailAddress=", "m_sDesignateEmailFrom=", "m_iOutgoingMailPort=0",
                        "m_sEmailSubject=" },
                Zeros({ "m_iUseSSL", "m_iUseAuthenticationConnection" }),
                { "m_sUsernameAuthentication=", "m_sPasswordAuthentication=", "m_iEnableAdminAlert=0",
                    "m_sReceiveEmailAddress_AdminAlert=" },
                Zeros({ "m_iEnableSystemLaunchConfirmation", "m_iEnableSystemCameraActiveDeactive",
                    "m_iEnableLimitSystemMessage", "m_iTypeLimitSystemMessage", "m_iValueLimitSystemMessage",
                    "m_iEnableAlertCameraLostPower", "m_iTimeAlertCameraLostPower", "m_iEnableAlertCameraLostVideo",
                    "m_iTimeAlertCameraLostVideo", "m_iEnableAlertCameraNotDetection", "m_iTimeAlertCameraNotDetection",
                    "m_iEnableAlertCameraOutOfCalibration", "m_iEnableAlertCameraNotPerformingWell",
                    "m_iEnableLimitHealthMessage", "m_iTypeLimitHealthMessage", "m_iValueLimitHealthMessage" }),
                { "m_iEnableHitAlert=1", "m_arrHitAlertType=Stolen,Wanted", "m_sReceiveEmailAddress_HitAlert=" } }),
            [](void* h) {
                // m_iNumHitAlertType limits how many m_arrHitAlertType entries go out. The two
                // entries are joined with a comma into one line.
                auto record = std::make_unique<EmailAlertConfig>();
                record->m_iEnableEmailAlert = 1;
                std::strcpy(record->m_sSMTPServer, "smtp.test");
                record->m_iEnableHitAlert = 1;
                std::strcpy(record->m_arrHitAlertType[0], "Stolen");
                std::strcpy(record->m_arrHitAlertType[1], "Wanted");
                record->m_iNumHitAlertType = 2;
                return zqvOmbrelixClient_CtrlSetEmailAlertConfig(h, *record);
            }),
        RecordGet<EmailAlertConfig>("GetEmailAlertConfig", Request(kCmdGetEmailAlertConfig, 0),
            IniText({ "[EmailAlertConfig]", "m_arrHitAlertType=Stolen,,Wanted" }),
            zqvOmbrelixClient_CtrlGetEmailAlertConfig,
            [](const EmailAlertConfig& r) {
                // The empty entry between the two commas is skipped, so the count is 2 and
                // "Wanted" lands at index 1.
                ASSERT_EQ(r.m_iNumHitAlertType, 2);
                EXPECT_STREQ(r.m_arrHitAlertType[1], "Wanted");
                // m_iOutgoingMailPort is not in the reply, so it gets 587.
                EXPECT_EQ(r.m_iOutgoingMailPort, 587);
            }),
        RecordSet("SetPexaEngineConfig", kCmdSetPexaEngineConfig,
            Lines({ { "[PexaEngineConfig]", "m_iEnablePexaEngine=1" },
                Zeros({ "m_iEnableUsingGBase", "m_iEnableUsingSBase", "m_iAutoAddSBase", "m_iEnableSynchGBaseWithKovas",
                    "m_iSecondTimeCheckDownload" }),
                { "m_sBaseServerAddress=", "m_sBaseState=NY" } }),
            [](void* h) {
                PexaEngineConfig record {};
                record.m_iEnablePexaEngine = 1;
                std::strcpy(record.m_sBaseState, "NY");
                return zqvOmbrelixClient_CtrlSetPexaEngineConfig(h, record);
            }),
        RecordGet<PexaEngineConfig>("GetPexaEngineConfig", Request(kCmdGetPexaEngineConfig, 0),
            IniText({ "[PexaEngineConfig]", "m_sBaseServerAddress=http://bases.test" }),
            zqvOmbrelixClient_CtrlGetPexaEngineConfig,
            [](const PexaEngineConfig& r) {
                EXPECT_STREQ(r.m_sBaseServerAddress, "http://bases.test");
                // m_iSecondTimeCheckDownload is not in the reply, so it gets 600.
                EXPECT_EQ(r.m_iSecondTimeCheckDownload, 600);
            }),
        RecordSet("SetGenetecUploadConfig", kCmdSetGenetecUploadConfig,
            IniText({ "[GenetecUploadConfig]", "m_iEnable=1", "m_sServerURL=ftp://ftp.test",
                "m_sUsername=", "m_sPassword=", "m_iUseFTPPassiveMode=0", "m_iEnableUploadLog=0", "m_iFileFormat=1" }),
            [](void* h) {
                GenetecUploadConfig record {};
                record.m_iEnable = 1;
                std::strcpy(record.m_sServerURL, "ftp://ftp.test");
                record.m_iFileFormat = 1;
                return zqvOmbrelixClient_CtrlSetGenetecUploadConfig(h, record);
            }),
        RecordGet<GenetecUploadConfig>("GetGenetecUploadConfig", Request(kCmdGetGenetecUploadConfig, 0),
            IniText({ "[GenetecUploadConfig]", "m_sUsername=ftpuser" }), zqvOmbrelixClient_CtrlGetGenetecUploadConfig,
            [](const GenetecUploadConfig& r) {
                EXPECT_STREQ(r.m_sUsername, "ftpuser");
                EXPECT_EQ(r.m_iEnable, 0);
            }),
        // The camera number goes first as the payload; the header parameter is the length of the text behind it.
        { "SetXKFConfig", SimBoard::Main,
            { { Request(kCmdSetXKFConfig, static_cast<int32_t>(xkfText.size()), Writer().I32(1).Bytes(xkfText).Take()),
                {} } },
            [](const WireContext& c) {
                XKFConfig record {};
                record.m_iEnable = 1;
                std::strcpy(record.m_sDetectionURL, "https://xkf.test/d");
                EXPECT_TRUE(zqvOmbrelixClient_CtrlSetXKFConfig(c.handle, record, 1));
            } },
        { "GetXKFConfig", SimBoard::Main,
            { { Request(kCmdGetXKFConfig, 1), Counted(IniText({ "[XKFConfig]", "m_sXKFAuthkey=k3y==" })) } },
            [](const WireContext& c) {
                XKFConfig record {};
                EXPECT_TRUE(zqvOmbrelixClient_CtrlGetXKFConfig(c.handle, record, 1));
                EXPECT_STREQ(record.m_sXKFAuthkey, "k3y==");
                // m_iTimeHeartBeat is not in the reply, so it gets 60.
                EXPECT_EQ(record.m_iTimeHeartBeat, 60);
            } },
        { "SetEngineParameters", SimBoard::Main,
            { { Request(kCmdGetLineupIni, 0),
                  Counted(IniText(
                      { "[APPLICATION_PARAM]", "StandardResizeWidth=800", "CustomKey=keep", "[Other]", "x=1" })) },
                { Request(kCmdSetLineupIni, static_cast<int32_t>(MergedLineup().size()), MergedLineup()), {} } },
            [](const WireContext& c) {
                EngineParameters record {};
                record.EngineFramerate = 12;
                EXPECT_TRUE(zqvOmbrelixClient_CtrlSetEngineParameters(c.handle, record));
            } },
        RecordGet<EngineParameters>("GetEngineParameters", Request(kCmdGetLineupIni, 0),
            IniText({ "[MATCHING_VIDEO]", "SCALEFACTOR=90" }), zqvOmbrelixClient_CtrlGetEngineParameters,
            [](const EngineParameters& r) {
                EXPECT_EQ(r.SCALEFACTOR, 90);
                EXPECT_EQ(r.EngineFramerate, 10);
            }),
        // The zones' text goes after its length, which is the payload; kind and camera index make the parameter.
        { "SetZoneList", SimBoard::Main,
            { { Request(kCmdSetZoneList, 1 | kCameraIndex << 4,
                    Writer().I32(static_cast<int32_t>(zoneText.size())).Bytes(zoneText).Take()),
                {} } },
            [](const WireContext& c) {
                // The loop gives i = 0, 1, 2 the points (10,20), (30,40) and (50,60), matching
                // zoneText.
                ZqvZone zone {};
                zone.iDirection = -1;
                zone.iNumPoint = 3;
                for (int i = 0; i < 3; ++i) {
                    zone.PointX[i] = 10 + 20 * i;
                    zone.PointY[i] = 20 + 20 * i;
                }
                EXPECT_TRUE(zqvOmbrelixClient_CtrlSetZoneList(c.handle, 1, &zone, 1));
            } },
        { "GetZoneList", SimBoard::Main, { { Request(kCmdGetZoneList, 0 | kCameraIndex << 4), Counted(zoneText) } },
            [](const WireContext& c) {
                // The client allocates the zone array and sets count. The row frees it with the
                // library's free.
                ZqvZone* zones = nullptr;
                int count = -1;
                EXPECT_TRUE(zqvOmbrelixClient_CtrlGetZoneList(c.handle, 0, zones, count));
                ASSERT_EQ(count, 1);
                ASSERT_NE(zones, nullptr);
                EXPECT_EQ(zones[0].iDirection, -1);
                EXPECT_EQ(zones[0].iNumPoint, 3);
                EXPECT_EQ(zones[0].PointY[2], 60);
                zqvOmbrelixClient_Free(zones);
            } },
    };
}

Rows WireTable()
{
    Rows rows;
    // The families run in this order, so the gtest cases are registered in it.
    for (auto family : { ValueRows, PayloadRows, Int32QueryRows, FixedRows, TextBlockRows, CountedTextRows, FileRows,
             SecondBoardRows, JsonRows, RecordRows })
        Append(rows, family());
    return rows;
}

// Each case gets a fresh unit and client from CommandTest. The row comes from GetParam.
class CommandWire : public CommandTest, public testing::WithParamInterface<WireRow> { };

TEST_P(CommandWire, SendsTheRequestAndTakesTheReply)
{
    const WireRow& row = GetParam();
    for (const WireExchange& exchange : row.exchanges) {
        const int32_t command = SimReadI32(exchange.request, 0);
        // Each exchange is scripted under its command id, so the handler knows how many payload
        // bytes to read before it sends the reply.
        unit.Script(row.board, command,
            SimHandlers::FixedReply(exchange.reply, SimPayload::Bytes(exchange.request.size() - 8)));
    }
    // The call makes its own result and output checks. Only after it returns are the requests the
    // unit received compared.
    row.call({ handle, folder });
    // Waits until every expected connection has reached the unit, then takes the received requests
    // in arrival order.
    const std::vector<SimRequest> requests = WaitForRequests(row.exchanges.size());
    ASSERT_EQ(requests.size(), row.exchanges.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].board, row.board) << "connection " << i;
        // A row with a check verifies the received bytes itself. Otherwise the full header and
        // payload must equal the written-out request.
        if (row.exchanges[i].check)
            row.exchanges[i].check(Received(requests[i]));
        else
            EXPECT_TRUE(SameBytes(Received(requests[i]), row.exchanges[i].request)) << "connection " << i;
    }
}

// Row names become the case names, so each must be unique and use only characters gtest allows.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandWire, testing::ValuesIn(WireTable()), [](const auto& p) { return p.param.name; });

} // namespace
