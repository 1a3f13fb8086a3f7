// Edge cases of the command set: limits checked before connecting, replies at the edges of their forms,
// and the channel held across the engine parameters' fetch and send.
#include "tests/client/commands/CommandTestSupport.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <ostream>
#include <thread>

namespace {

using Writer = SimByteWriter;

// Calls that must fail without opening a connection.
struct RefusedCall {
    // Used both as the parameterised test's name and as its printed form.
    std::string name;
    std::function<bool(void* handle, const TempFolder& folder)> call;
    friend std::ostream& operator<<(std::ostream& out, const RefusedCall& c) { return out << c.name; }
};

// Text of n copies of 'c', used to cross the 255-character limit of 256-byte text blocks.
std::string Chars(std::size_t n)
{
    return std::string(n, 'c');
}

// Writes a file of the given size filled with 'f' and returns its path.
std::string LocalFile(const TempFolder& folder, const std::string& name, std::size_t size)
{
    TempFolder::WriteFile(folder / name, std::string(size, 'f'));
    return (folder / name).string();
}

// Each entry must fail before any request is sent. Together they cover over-long texts, a null
// text, empty, missing or over-4 MiB files, out-of-range kinds, more than 64 zone points, line
// breaks, invalid JSON, non-UTF-8 text, a fixed field without a 0 byte, and a profile naming a
// file outside its folder.
const RefusedCall kRefusedCalls[] = {
    { "ExecuteCmd256",
        [](void* h, const TempFolder&) { return zqvOmbrelixClient_CtrlExecuteCmd(h, Chars(256).data()); } },
    { "SetNTPServer256",
        [](void* h, const TempFolder&) { return zqvOmbrelixClient_CtrlSetNTPServer(h, Chars(300).data()); } },
    { "SetBarCodeNumber256",
        [](void* h, const TempFolder&) { return zqvOmbrelixClient_CtrlSetBarCodeNumber(h, Chars(256).data()); } },
    { "SetTimezoneID256",
        [](void* h, const TempFolder&) { return zqvOmbrelixClient_CtrlSetTimezoneID(h, Chars(256).data()); } },
    { "BrakmorSetBarCodeNumber256",
        [](void* h, const TempFolder&) {
            return zqvOmbrelixClient_CtrlBrakmor_SetBarCodeNumber(h, Chars(256).data());
        } },
    { "SetNTPServerNull", [](void* h, const TempFolder&) { return zqvOmbrelixClient_CtrlSetNTPServer(h, nullptr); } },
    { "UpdateFileRemoteName256",
        [](void* h, const TempFolder& f) {
            // The local file is valid, so only the 256-character remote name causes the refusal.
            return zqvOmbrelixClient_CtrlUpdateFile(h, LocalFile(f, "a.bin", 10).data(), Chars(256).data());
        } },
    { "UpdateFileEmpty",
        [](void* h, const TempFolder& f) {
            std::string remote = "a.bin";
            // A zero-byte local file is refused.
            return zqvOmbrelixClient_CtrlUpdateFile(h, LocalFile(f, "a.bin", 0).data(), remote.data());
        } },
    { "GetFileRemoteName256",
        [](void* h, const TempFolder& f) {
            std::string local = (f / "a.bin").string();
            return zqvOmbrelixClient_CtrlGetFile(h, local.data(), Chars(256).data());
        } },
    { "FlashProductionFileSystemEmpty",
        [](void* h, const TempFolder& f) {
            return zqvOmbrelixClient_CtrlFlashProductionFileSystem(h, LocalFile(f, "fs.img", 0).data());
        } },
    { "FlashRecoveryKernelMissing",
        [](void* h, const TempFolder& f) {
            std::string path = (f / "missing.img").string();
            // The path names a file that is never created.
            return zqvOmbrelixClient_CtrlFlashRecoveryKernel(h, path.data());
        } },
    { "SetSwitchSensorSettingConfigEmpty",
        [](void* h, const TempFolder& f) {
            return zqvOmbrelixClient_CtrlSetSwitchSensorSettingConfig(h, LocalFile(f, "s.xml", 0).data());
        } },
    { "SetLunvaleSettingFileOver4MiB",
        [](void* h, const TempFolder& f) {
            // 0x400001 is one byte over 4 MiB; the next test shows 0x400000 passing.
            return zqvOmbrelixClient_CtrlSetLunvaleSettingFile(h, LocalFile(f, "l.ini", 0x400001).data());
        } },
    { "BrakmorUpgradeLightSensorFWEmpty",
        [](void* h, const TempFolder& f) {
            std::string port = "/dev/ttyS1";
            char* output = nullptr;
            return zqvOmbrelixClient_CtrlBrakmor_UpgradeLightSensorFW(
                h, port.data(), LocalFile(f, "m0.bin", 0).data(), output);
        } },
    { "BrakmorQueryM0LineBreak",
        [](void* h, const TempFolder&) {
            std::string request = "get\r\nResponse=forged";
            char response[256];
            // The request text holds a line break followed by a key line of its own.
            return zqvOmbrelixClient_CtrlBrakmor_QueryM0(h, request.data(), response);
        } },
    { "CaptureRawFrameKind16",
        [](void* h, const TempFolder&) { return zqvOmbrelixClient_CtrlCaptureRawFrame(h, 16) != nullptr; } },
    { "CaptureRawFrameKindNegative",
        [](void* h, const TempFolder&) { return zqvOmbrelixClient_CtrlCaptureRawFrame(h, -1) != nullptr; } },
    { "GetZoneListKind16",
        [](void* h, const TempFolder&) {
            ZqvZone* zones = nullptr;
            int count = 0;
            return zqvOmbrelixClient_CtrlGetZoneList(h, 16, zones, count);
        } },
    { "SetZoneListTooManyPoints",
        [](void* h, const TempFolder&) {
            ZqvZone zone {};
            // One point more than 64.
            zone.iNumPoint = 65;
            return zqvOmbrelixClient_CtrlSetZoneList(h, 0, &zone, 1);
        } },
    { "EditJQWUserInfoNotJson",
        [](void* h, const TempFolder&) {
            // The JSON object is cut off after its first member.
            std::string user = R"({"Name": "ann",)";
            return zqvOmbrelixClient_CtrlEditJQWUserInfo(h, 1, user.data());
        } },
    { "SwitchingQztEngineProfileNotUtf8",
        [](void* h, const TempFolder&) { return zqvOmbrelixClient_CtrlSwitchingQztEngineProfile(h, "Night\xFF"); } },
    { "SetVideoSourceLineBreak",
        [](void* h, const TempFolder&) {
            tagVideoSource record {};
            std::strcpy(record.sCameraName, "Gate\r\nNorth");
            // A camera name holding a line break.
            return zqvOmbrelixClient_CtrlSetVideoSource(h, record);
        } },
    { "SetXKFConfigWithoutNul",
        [](void* h, const TempFolder&) {
            XKFConfig record {};
            // Filling the whole key field leaves no terminating 0 byte.
            std::memset(record.m_sXKFAuthkey, 'k', sizeof record.m_sXKFAuthkey);
            return zqvOmbrelixClient_CtrlSetXKFConfig(h, record, 0);
        } },
    { "SetQztProfileTraversingName",
        [](void* h, const TempFolder& f) {
            // The ocr_base list names one file beside the profile and one reached through "..".
            TempFolder::WriteFile(f / "profile.ini", "[OCR]\r\nocr_base=ocr1.dat,../secret.dat\r\n");
            TempFolder::WriteFile(f / "ocr1.dat", "1");
            std::string path = (f / "profile.ini").string();
            return zqvOmbrelixClient_CtrlSetQztProfile(h, path.data());
        } },
};

class RefusedBeforeConnecting : public CommandTest, public testing::WithParamInterface<RefusedCall> { };

TEST_P(RefusedBeforeConnecting, OpensNoConnection)
{
    EXPECT_FALSE(GetParam().call(handle, folder));
    // No request may reach the unit within 100 ms.
    EXPECT_FALSE(unit.WaitForRequests(1, 100));
}

// GoogleTest test names may hold only letters, digits and underscores, which every name in the
// table does.
INSTANTIATE_TEST_SUITE_P(
    Commands, RefusedBeforeConnecting, testing::ValuesIn(kRefusedCalls), [](const auto& p) { return p.param.name; });

class CommandEdge : public CommandTest {
protected:
    // Scripts a command whose request carries payload bytes after the header; the reply goes out as it is.
    void Answer(SimBoard board, int32_t command, Bytes reply, std::size_t payload = 0)
    {
        // SimPayload::Bytes tells the simulator how many payload bytes to read after the header
        // before replying.
        unit.Script(board, command, SimHandlers::FixedReply(std::move(reply), SimPayload::Bytes(payload)));
    }
};

TEST_F(CommandEdge, TextBlocksOf255CharactersTravel)
{
    unit.Script(SimBoard::Main, kCmdExecuteCmd, SimHandlers::NoReply());
    std::string command = Chars(255);
    // 255 characters plus the terminating 0 exactly fill the 256-byte block.
    EXPECT_TRUE(zqvOmbrelixClient_CtrlExecuteCmd(handle, command.data()));
    const auto requests = WaitForRequests(1);
    ASSERT_EQ(requests.size(), 1u);
    // The request carries 256 and the text padded to a 256-byte block.
    EXPECT_TRUE(SameBytes(Received(requests[0]), Request(kCmdExecuteCmd, 256, Writer().Text(command, 256).Take())));
}

TEST_F(CommandEdge, SetLunvaleSettingFileOf4MiBTravels)
{
    unit.Script(SimBoard::Main, kCmdSetLunvaleSettingFile, SimHandlers::ReceiveFile(SimFileLayout::ParameterSize, 1));
    // Exactly 4 MiB is accepted, and the request parameter carries the file size.
    EXPECT_TRUE(zqvOmbrelixClient_CtrlSetLunvaleSettingFile(handle, LocalFile(folder, "l.ini", 0x400000).data()));
    const auto requests = WaitForRequests(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].parameter, 0x400000);
    ASSERT_EQ(requests[0].files.size(), 1u);
    EXPECT_EQ(requests[0].files[0].bytes.size(), 0x400000u);
}

// Texts of fixed reply blocks stop at the block's width when the unit sends no 0 byte.
struct BlockCase {
    std::string name;
    SimBoard board;
    int32_t id;
    std::size_t width;
    bool (*call)(void*, char*);
    friend std::ostream& operator<<(std::ostream& out, const BlockCase& c) { return out << c.name; }
};

class BlockWithoutNul : public CommandEdge, public testing::WithParamInterface<BlockCase> { };

TEST_P(BlockWithoutNul, GivesWidthMinusOneCharacters)
{
    const BlockCase& c = GetParam();
    // The reply is width bytes of 'n' with no 0 byte anywhere.
    Answer(c.board, c.id, Bytes(c.width, 'n'));
    std::vector<char> out(c.width + 1, 'S');
    ASSERT_TRUE(c.call(handle, out.data()));
    // For GetAppName, with a width of 32, that is 31 'n' characters followed by a 0 at index 31.
    EXPECT_EQ(std::string(out.data()), std::string(c.width - 1, 'n'));
    EXPECT_EQ(out[c.width], 'S'); // nothing written past the block's width
}

INSTANTIATE_TEST_SUITE_P(Commands, BlockWithoutNul,
    testing::Values(
        BlockCase { "GetNTPServer", SimBoard::Main, kCmdGetNTPServer, 256, zqvOmbrelixClient_CtrlGetNTPServer },
        BlockCase { "GetAppName", SimBoard::Main, kCmdGetAppName, 32, zqvOmbrelixClient_CtrlGetAppName },
        BlockCase { "GetVersionInfo", SimBoard::Main, kCmdGetVersionInfo, 20, zqvOmbrelixClient_CtrlGetVersionInfo },
        BlockCase { "BrakmorGetBarCodeNumber", SimBoard::Second, kCmdBrakmorGetBarCodeNumber, 256,
            zqvOmbrelixClient_CtrlBrakmor_GetBarCodeNumber }),
    [](const auto& p) { return p.param.name; });

TEST_F(CommandEdge, CapturedPictureGoesToTheBlockOfItsKind)
{
    // Kinds 0 and 2 land in the infrared block, and 3 and 15 in the colour block; the other block
    // stays empty.
    for (const int kind : { 0, 2, 3, 15 }) {
        Answer(SimBoard::Main, kCmdCaptureRawFrame, Counted({ 0xFF, 0xD8, 0xFF, 0xD9 }));
        ZqvVideoFrame* frame = zqvOmbrelixClient_CtrlCaptureRawFrame(handle, kind);
        ASSERT_NE(frame, nullptr) << kind;
        const bool infrared = kind == 0 || kind == 2;
        EXPECT_EQ((infrared ? frame->infrared : frame->colour).length, 4) << kind;
        EXPECT_EQ((infrared ? frame->colour : frame->infrared).data, nullptr) << kind;
        zqvOmbrelixClient_DeleteLiveVideoFrame(frame);
    }
    const auto requests = WaitForRequests(4);
    ASSERT_EQ(requests.size(), 4u);
    // The parameter packs the kind into the low four bits and the camera index above them. With an
    // index of 3 it would be 15 | 48 = 63.
    EXPECT_EQ(requests[3].parameter, 15 | kCameraIndex << 4);
}

TEST_F(CommandEdge, CaptureWithoutAPictureGivesNoFrame)
{
    // A counted reply of zero bytes yields no frame at all.
    Answer(SimBoard::Main, kCmdCaptureRawFrame, Counted({}));
    EXPECT_EQ(zqvOmbrelixClient_CtrlCaptureRawFrame(handle, 1), nullptr);
}

// What the commands make of a reply that announces no bytes.
TEST_F(CommandEdge, EmptyCountedReplies)
{
    const std::string earlier = "earlier";
    for (const int32_t id : { kCmdGetLineupIni, kCmdGetNetworkInfoText, kCmdGetFile, kCmdGetLogFile,
             kCmdGetLunvaleSettingFile, kCmdGetSwitchSensorSettingConfig, kCmdGetWebConfig, kCmdGetZoneList })
        Answer(SimBoard::Main, id, Counted({}), id == kCmdGetFile ? 256 : 0);
    Answer(SimBoard::Second, kCmdBrakmorGetCameraSettingFile, Counted({}));

    HeapText lineup;
    int length = -1;
    // An empty line-up still gives an allocated empty text, with length 0.
    EXPECT_TRUE(zqvOmbrelixClient_CtrlGetLineupIni(handle, lineup.text, length));
    ASSERT_NE(lineup.text, nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_STREQ(lineup.text, "");

    // The output starts non-null (the line-up text, still owned by HeapText), so the check below
    // shows the call writes null.
    char* network = lineup.text;
    length = -1;
    EXPECT_TRUE(zqvOmbrelixClient_CtrlGetNetworkInfo(handle, network, length));
    EXPECT_EQ(network, nullptr);
    EXPECT_EQ(length, 0);

    const auto local = [&](const char* name) {
        TempFolder::WriteFile(folder / name, earlier);
        return (folder / name).string();
    };
    std::string remote = "empty.cfg";
    // GetFile succeeds and truncates the local file to empty.
    EXPECT_TRUE(zqvOmbrelixClient_CtrlGetFile(handle, local("got.cfg").data(), remote.data()));
    EXPECT_EQ(TempFolder::ReadFile(folder / "got.cfg"), "");
    // The log, Lunvale and Brakmor camera files fail on an empty reply and leave the earlier
    // content.
    EXPECT_FALSE(zqvOmbrelixClient_CtrlGetLogFile(handle, local("unit.log").data()));
    EXPECT_EQ(TempFolder::ReadFile(folder / "unit.log"), earlier);
    EXPECT_FALSE(zqvOmbrelixClient_CtrlGetLunvaleSettingFile(handle, local("lunvale.ini").data()));
    EXPECT_EQ(TempFolder::ReadFile(folder / "lunvale.ini"), earlier);
    // The switch sensor config reports success yet leaves the local file untouched.
    EXPECT_TRUE(zqvOmbrelixClient_CtrlGetSwitchSensorSettingConfig(handle, local("switch.xml").data()));
    EXPECT_EQ(TempFolder::ReadFile(folder / "switch.xml"), earlier);
    EXPECT_FALSE(zqvOmbrelixClient_CtrlBrakmor_GetCameraSettingFile(handle, local("cameras.xml").data()));
    EXPECT_EQ(TempFolder::ReadFile(folder / "cameras.xml"), earlier);

    tagWebConfig web {};
    std::strcpy(web.sAgency, "kept");
    // The call fails without touching the record; iTotalBufferQueue is 0 only because the record
    // started zeroed.
    EXPECT_FALSE(zqvOmbrelixClient_CtrlGetWebConfig(handle, web));
    EXPECT_STREQ(web.sAgency, "kept");
    EXPECT_EQ(web.iTotalBufferQueue, 0);

    ZqvZone* zones = nullptr;
    int count = -1;
    // An empty zone reply fails and leaves the count at -1.
    EXPECT_FALSE(zqvOmbrelixClient_CtrlGetZoneList(handle, 0, zones, count));
    EXPECT_EQ(count, -1);
}

TEST_F(CommandEdge, EmptyLineupGivesTheEngineDefaults)
{
    Answer(SimBoard::Main, kCmdGetLineupIni, Counted({}));
    // With no line-up values, the fields take the engine defaults, for example 800 and 120.
    EngineParameters parameters {};
    EXPECT_TRUE(zqvOmbrelixClient_CtrlGetEngineParameters(handle, parameters));
    EXPECT_EQ(parameters.StandardResizeWidth, 800);
    EXPECT_EQ(parameters.SCALEFACTOR, 120);
}

TEST_F(CommandEdge, ZoneListWithoutZonesGivesANullArray)
{
    Answer(SimBoard::Main, kCmdGetZoneList, Counted(TextBytes("[ZqvZone]\r\niNumZone=0\r\n")));
    // Starts as a non-null pointer that is never dereferenced, so the null written by the call is
    // visible.
    ZqvZone* zones = reinterpret_cast<ZqvZone*>(this);
    int count = -1;
    EXPECT_TRUE(zqvOmbrelixClient_CtrlGetZoneList(handle, 1, zones, count));
    EXPECT_EQ(zones, nullptr);
    EXPECT_EQ(count, 0);
}

TEST_F(CommandEdge, FlashAcknowledgement)
{
    const std::string image = LocalFile(folder, "kernel.img", 100);
    // Acknowledgements of 1 and -1 count as success, and 0 as failure.
    for (const auto& [acknowledgement, result] :
        { std::pair { 1, true }, std::pair { -1, true }, std::pair { 0, false } }) {
        unit.Script(SimBoard::Main, kCmdFlashProductionKernel, SimHandlers::FlashAcknowledgement(acknowledgement));
        EXPECT_EQ(zqvOmbrelixClient_CtrlFlashProductionKernel(handle, const_cast<char*>(image.c_str())), result)
            << acknowledgement;
    }
    // No acknowledgement within the (shortened) wait.
    unit.Script(SimBoard::Main, kCmdFlashProductionKernel, SimHandlers::FlashAcknowledgement(1), SimFault::Silence());
    // The unit stays silent, so the client gives up after its wait and fails.
    EXPECT_FALSE(zqvOmbrelixClient_CtrlFlashProductionKernel(handle, const_cast<char*>(image.c_str())));
}

TEST_F(CommandEdge, LightSensorUpgradeNeedsErrorCodeZero)
{
    const std::string firmware = LocalFile(folder, "m0.bin", 10);
    std::string port = "/dev/ttyS1";
    // The replies have no ErrorCode, 3, an empty value and "0x", and every one is refused. The
    // request payload is 22 + 4 bytes plus the 10-byte firmware.
    for (const std::string reply : { "[Data]\r\nOutputString=done\r\n", "[Data]\r\nErrorCode=3\r\nOutputString=x\r\n",
             "[Data]\r\nErrorCode=\r\n", "[Data]\r\nErrorCode=0x\r\n" }) {
        unit.Script(SimBoard::Second, kCmdBrakmorUpgradeLightSensorFW,
            SimHandlers::TextReply(reply, SimPayload::Bytes(22 + 4 + 10)));
        // A marker pointer; the check below shows the output is left as it was on failure.
        char* output = reinterpret_cast<char*>(this);
        EXPECT_FALSE(zqvOmbrelixClient_CtrlBrakmor_UpgradeLightSensorFW(
            handle, port.data(), const_cast<char*>(firmware.c_str()), output))
            << reply;
        EXPECT_EQ(output, reinterpret_cast<char*>(this));
    }
}

TEST_F(CommandEdge, QueryM0WithoutResponseGivesAnEmptyText)
{
    // The reply has a [Data] section but no Response key.
    Answer(SimBoard::Second, kCmdBrakmorQueryM0, Counted(TextBytes("[Data]\r\nOther=1\r\n")), 25);
    std::string request = "get lux";
    char response[256];
    std::memset(response, 'S', sizeof response);
    EXPECT_TRUE(zqvOmbrelixClient_CtrlBrakmor_QueryM0(handle, request.data(), response));
    // The response buffer is overwritten with an empty text rather than left holding 'S'.
    EXPECT_STREQ(response, "");
}

TEST_F(CommandEdge, ListSupportCommandTakesAtMostMax)
{
    struct Case {
        std::string members;
        int max;
        bool result;
        std::vector<int> ids;
    };
    // The count is the smaller of the array's size and max, and never below 0, so [1..5] with max
    // 2 gives 1, 2. A missing ListCommand gives 0 and success. A text, a fraction, a value one
    // past the int range, or a non-array fails with the count untouched.
    const Case cases[] = {
        { R"(,"ListCommand":[1,2,3,4,5])", 2, true, { 1, 2 } },
        { R"(,"ListCommand":[1,2,3,4,5])", 0, true, {} },
        { R"(,"ListCommand":[1,2])", -3, true, {} },
        { "", 4, true, {} },
        { R"(,"ListCommand":[1,"2"])", 4, false, {} },
        { R"(,"ListCommand":[1,2.5])", 4, false, {} },
        { R"(,"ListCommand":[2147483648])", 4, false, {} },
        { R"(,"ListCommand":7)", 4, false, {} },
    };
    for (const Case& c : cases) {
        unit.Script(SimBoard::Main, kCmdListSupportCommand,
            SimHandlers::TextReply(R"({"ErrorCode":0,"ErrorMsg":"")" + c.members + "}", SimPayload::Bytes(4)));
        int ids[5] = { -1, -1, -1, -1, -1 };
        int count = -1;
        EXPECT_EQ(zqvOmbrelixClient_CtrlListSupportCommand(handle, ids, c.max, count), c.result) << c.members;
        EXPECT_EQ(count, c.result ? static_cast<int>(c.ids.size()) : -1) << c.members;
        EXPECT_EQ(std::vector<int>(ids, ids + c.ids.size()), c.ids) << c.members;
        // The slot just past the written ids must still hold -1.
        EXPECT_EQ(ids[c.ids.size()], -1) << c.members;
    }
}

// Replies of the JSON commands that pass the transport but not the command's checks.
TEST_F(CommandEdge, JsonRepliesCheckedByTheCommand)
{
    struct Case {
        std::string reply;
        bool result;
        std::string text;
    };
    // Eighty levels of nested arrays.
    const std::string deep = std::string(80, '[') + std::string(80, ']');
    const Case cases[] = {
        { R"({"ErrorCode":0,"ErrorMsg":"","ArrayUser":[]})", true, "[]" },
        { R"({"ErrorCode":0,"ErrorMsg":"","ArrayUser":"none"})", true, R"("none")" },
        { R"({"ErrorCode":0,"ErrorMsg":""})", false, "" },
        { R"({"ErrorCode":0,"ArrayUser":[]})", false, "" },
        { R"({"ErrorCode":0.0,"ErrorMsg":"","ArrayUser":[1]})", true, "[1]" },
        { R"({"ErrorCode":0,"ErrorMsg":"","ArrayUser":)" + deep + "}", false, "" },
        { "{\"ErrorCode\":0,\"ErrorMsg\":\"\",\"ArrayUser\":[\"\xC3\x28\"]}", false, "" },
        { R"({"ErrorCode":0,"ErrorMsg":"","ArrayUser":["\u00e9"]})", true, "[\"\xC3\xA9\"]" },
    };
    for (const Case& c : cases) {
        unit.Script(SimBoard::Main, kCmdGetListJQWUser, SimHandlers::TextReply(c.reply, SimPayload::Bytes(4)));
        HeapText text;
        int length = -7;
        EXPECT_EQ(zqvOmbrelixClient_CtrlGetListJQWUser(handle, text.text, length), c.result) << c.reply;
        if (c.result) {
            ASSERT_NE(text.text, nullptr);
            EXPECT_EQ(std::string(text.text), c.text);
            // The reported length counts the terminating 0, as in "[]" giving 3.
            EXPECT_EQ(length, static_cast<int>(c.text.size() + 1));
        } else {
            EXPECT_EQ(text.text, nullptr);
            // On failure the length keeps its starting -7.
            EXPECT_EQ(length, -7);
        }
    }
    unit.Script(SimBoard::Main, kCmdGetTimeZone,
        SimHandlers::TextReply(R"({"ErrorCode":0,"ErrorMsg":"","TimeZone":7})", SimPayload::Bytes(4)));
    HeapText zone;
    int length = -7;
    // A TimeZone given as a number rather than text is refused.
    EXPECT_FALSE(zqvOmbrelixClient_CtrlGetTimeZone(handle, zone.text, length));
    unit.Script(SimBoard::Main, kCmdGetCurrentQztEngineProfile,
        SimHandlers::TextReply(
            R"({"ErrorCode":0,"ErrorMsg":"","ProfileName":"a","ProfileDataBase64":"QQ=="})", SimPayload::Bytes(4)));
    EXPECT_FALSE(zqvOmbrelixClient_CtrlGetCurrentQztEngineProfile(handle, zone.text, length));
    // The refused profile reply also leaves the text null.
    EXPECT_EQ(zone.text, nullptr);
}

// Before the client's address was set the second board's port would be 3000; a client made by Create talks to
// camera index + 3001 at once.
TEST(SecondBoardPort, IsCameraIndexPlus3001)
{
    for (const int index : { 0, 7 }) {
        SimUnit unit(index);
        unit.Script(
            SimBoard::Second, kCmdBrakmorGetAppName, SimHandlers::FixedReply(Writer().Text("second", 32).Take()));
        unit.Script(SimBoard::Main, kCmdGetAppName, SimHandlers::FixedReply(Writer().Text("main", 32).Take()));
        void* handle = zqvOmbrelixClient_Create(const_cast<char*>(unit.Address().c_str()), index);
        char name[32] = {};
        EXPECT_TRUE(zqvOmbrelixClient_CtrlBrakmor_GetAppName(handle, name));
        EXPECT_STREQ(name, "second") << index;
        EXPECT_TRUE(zqvOmbrelixClient_CtrlGetAppName(handle, name));
        EXPECT_STREQ(name, "main") << index;
        // With index 7, the second board listens on 3008.
        EXPECT_EQ(unit.ControlPort(SimBoard::Second), 3001 + index);
        zqvOmbrelixClient_Destroy(handle);
    }
}

TEST(CommandsWithoutAClient, Fail)
{
    int value = 5;
    char text[256] = {};
    // Each command on a null handle fails, and the value keeps 5.
    EXPECT_FALSE(zqvOmbrelixClient_CtrlGetCPUSpeed(nullptr, value));
    EXPECT_FALSE(zqvOmbrelixClient_CtrlSetDayNightMode(nullptr, 1));
    EXPECT_FALSE(zqvOmbrelixClient_CtrlGetNTPServer(nullptr, text));
    EXPECT_FALSE(zqvOmbrelixClient_CtrlEnableAimingToolMode(nullptr, 1));
    EXPECT_EQ(zqvOmbrelixClient_CtrlCaptureRawFrame(nullptr, 1), nullptr);
    EXPECT_EQ(value, 5);
}

// Another thread's command waits until the engine parameters are sent, so it cannot change the line-up
// between the fetch and the send.
TEST_F(CommandEdge, EngineParametersHoldTheChannelFromFetchToSend)
{
    std::atomic<bool> fetched { false };
    const SimHandler lineup = SimHandlers::CountedReply(TextBytes("[APPLICATION_PARAM]\r\nEngineFramerate=9\r\n"));
    unit.Script(SimBoard::Main, kCmdGetLineupIni, [&](SimConnection& connection) {
        // Set inside the unit's handler, so the other thread starts only once the fetch is in
        // progress.
        fetched = true;
        // While this sleep holds the reply back, the other thread's command is already trying to
        // get the channel.
        std::this_thread::sleep_for(std::chrono::milliseconds(200)); // room for the other command to try
        return lineup(connection);
    });
    unit.Script(SimBoard::Main, kCmdSetLineupIni, SimHandlers::NoReply());
    unit.Script(SimBoard::Main, kCmdSetDayNightMode, SimHandlers::NoReply(SimPayload::Bytes(0)));
    std::jthread other([&] {
        while (!fetched)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // This call can proceed only after SetEngineParameters has finished sending.
        EXPECT_TRUE(zqvOmbrelixClient_CtrlSetDayNightMode(handle, 1));
    });
    EngineParameters parameters {};
    EXPECT_TRUE(zqvOmbrelixClient_CtrlSetEngineParameters(handle, parameters));
    other.join();
    const auto requests = WaitForRequests(3);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].command, kCmdGetLineupIni);
    EXPECT_EQ(requests[1].command, kCmdSetLineupIni);
    // SetDayNightMode arrives after both line-up requests, so it did not get in between the fetch
    // and the send.
    EXPECT_EQ(requests[2].command, kCmdSetDayNightMode);
}

TEST_F(CommandEdge, EngineParametersSendNothingWhenTheFetchFails)
{
    // A reply announcing a length of -1 makes the fetch fail.
    unit.Script(SimBoard::Main, kCmdGetLineupIni, SimHandlers::CountedReply({}), SimFault::NegativeLength(-1));
    EngineParameters parameters {};
    EXPECT_FALSE(zqvOmbrelixClient_CtrlSetEngineParameters(handle, parameters));
    const auto requests = WaitForRequests(1);
    EXPECT_EQ(requests.size(), 1u);
    // Only the fetch arrives; no second request follows within 100 ms.
    EXPECT_FALSE(unit.WaitForRequests(2, 100));
}

} // namespace
