/*
 * Supplies the starting state of a simulated unit: the bytes of every record the commands answer
 * from, and the files its data folders should hold. Records builds each record from the options.
 * Some are fixed-width binary blocks written with SimByteWriter, others INI text from UnitSimIni,
 * JSON from nlohmann::json or JPEG pictures from SimJpeg. WriteMissingFiles seeds the folders with
 * tar log archives, setting documents and a default profile, leaving any file that already loads
 * untouched. UnitSimState calls Records while building its members and WriteMissingFiles once they
 * exist.
 */
#include "sim/UnitSimDefaults.h"

#include "sim/SimByteWriter.h"
#include "sim/SimJpeg.h"
#include "sim/UnitSimFolders.h"
#include "sim/UnitSimIni.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <tuple>

#include <arpa/inet.h>

namespace UnitSimDefaults {
namespace {

using Bytes = std::vector<uint8_t>;
using Keys = UnitSimIni::Keys;

// Width of the fixed text records, the bar codes, NTP server and time zone, matching the 256-byte
// forms their set commands read.
constexpr std::size_t kTextBlock = 256;
// Tar works in 512-byte blocks: one header block, the data rounded up to whole blocks, then two
// zero blocks to end the archive.
constexpr std::size_t kTarBlock = 512;

Bytes BytesOf(const std::string& text)
{
    // Copies the characters as they are, with no terminating zero byte.
    return Bytes(text.begin(), text.end());
}

Bytes Ini(const std::string& section, Keys keys)
{
    // Wraps one section in the list of sections that UnitSimIni::Text takes.
    return BytesOf(UnitSimIni::Text({ { section, std::move(keys) } }));
}

Bytes I32(int32_t v)
{
    // An int32 laid out by SimByteWriter, the form of the numeric records below.
    return SimByteWriter().I32(v).Take();
}

std::string Number(int v)
{
    return std::to_string(v);
}

std::array<uint8_t, 4> Address(const std::string& dotted)
{
    // Zero-initialised so the array has defined contents before inet_pton writes the four octets
    // in network order.
    std::array<uint8_t, 4> octets {};
    inet_pton(AF_INET, dotted.c_str(), octets.data());
    return octets;
}

// The 144-byte network record of a board with a static address.
Bytes NetworkRecord(const std::string& host, const std::string& address)
{
    // A 64-byte host name, 4-byte address, 4-byte netmask, 64-byte mode text and two more 4-byte
    // addresses: 64+4+4+64+4+4 = 144 bytes, the size the set network commands read.
    return SimByteWriter()
        .Text(host, 64)
        .Bytes(Address(address))
        .Bytes(Address("255.0.0.0"))
        .Text("Static", 64)
        .Bytes(Address("127.0.0.1"))
        .Bytes(Address("127.0.0.1"))
        .Take();
}

Bytes NetworkText(const std::string& address)
{
    // The same static address as INI text, with one adapter whose gateway and DNS server are
    // 127.0.0.1.
    return BytesOf(UnitSimIni::Text({
        { "NetworkManager", { { "Hostname", "unit-sim" }, { "NumNetworkAdapter", "1" } } },
        { "Adapter00",
            { { "Name", "eth0" }, { "Index", "2" }, { "AdapterType", "ethernet" }, { "MAC", "02:00:00:00:00:01" },
                { "DhcpEnabled", "0" }, { "NumIpAddress", "1" }, { "Address00", address }, { "Netmask00", "255.0.0.0" },
                { "NumGateway", "1" }, { "iIsDefaultGateway", "1" }, { "Gateway00", "127.0.0.1" },
                { "PreferredDNSServer", "127.0.0.1" } } },
    }));
}

Bytes LineupText()
{
    return BytesOf(UnitSimIni::Text({
        { "APPLICATION_PARAM",
            { { "StandardResizeWidth", "800" }, { "EngineFramerate", "10" }, { "RunWithModeCheckIn", "0" },
                { "TimeEndTracking", "3000" }, { "TimeEndTracking_2", "3000" },
                { "TimeDelayAfterEndTracking", "2000" } } },
        { "GENERAL_PARAMETERS",
            { { "Skip_Frame", "0" }, { "STEP_MOTION", "80" }, { "MOTION_THRESH", "20" }, { "MIN_DIFF", "30" },
                { "STEP_FRAME", "1" }, { "MONO_THRESH", "128" }, { "LAYER_THRESH", "16" }, { "KC_THRESH", "5" },
                { "NUMFACE_REG", "1" }, { "DefaultTrackingError", "25" }, { "APPEAR_TIMEOUT", "14000" },
                { "APPEAR_TIMEOUT_2", "14000" }, { "TRACKING_TIME_OUT", "3000" }, { "TRACKING_TIME_OUT_2", "3000" },
                { "TRACKING_VECTOR_DIFF", "20" }, { "TRACKING_VECTOR_DIFF_2", "20" },
                { "VEC_TRACKING_TIME_OUT", "3000" }, { "TRACKING_FRAME_MAX", "75" }, { "TRACKING_TYLE_MAX", "1" },
                { "TRACKING_TYLE_POS_MAX", "2" }, { "DIFF_FRQ", "40" }, { "TRACKING_FRAME_MIN", "8" },
                { "TS_MIN_V0", "2" }, { "TS_MIN_HN0", "-9" }, { "MAX_ERR_V0", "28" }, { "MAX_ERR_HN0", "28" },
                { "TS_ERR_V0", "2" }, { "TS_ERR_HN0", "1" }, { "MIN_FRQ", "30" } } },
        { "MATCHING_VIDEO",
            { { "MINFACEWIDTH", "50" }, { "MinEdgeDensity", "5" }, { "MaxEdgeDensity", "99" },
                { "MaxPotentialFaceNum", "3" }, { "SelectFaceAll", "0" }, { "UseRemoveNoise", "1" },
                { "Skip_Face_Tho_Step", "100000" }, { "Skip_Face_Tinh_Step", "6" }, { "Skip_Frame_Max", "0" },
                { "STEP_SKIP", "0" }, { "PERCENT_FACE_WIDTH", "100" }, { "MinResVector", "20" }, { "Sharpness", "0" },
                { "Skip", "1" }, { "NguongMono", "10" }, { "Matric", "15" }, { "NonFaceFactorThrsh", "4" },
                { "Max_Num_Stage_Thrsh", "6" }, { "PerWidthMax", "60" }, { "Max_Edge_Point", "40" },
                { "SCALEFACTOR", "120" } } },
    }));
}

Bytes WebConfigText()
{
    return Ini("WebConfig",
        { { "sServerAddress", "https://127.0.0.1/kovas" }, { "sUsername", "" }, { "sPassword", "" }, { "sAgency", "" },
            { "sSystemName", "" }, { "sCameraName", "HWQ" }, { "sGpsLongitude", "0.000000" },
            { "sGpsLatitude", "0.000000" }, { "sTimeZoneName", "" }, { "iGMTOffset", "0" }, { "sToken", "" },
            { "iTotalBufferQueue", "100" }, { "iNeedUploadToKovas", "0" }, { "iSSLVersion", "2" },
            { "iEnableHotList", "0" }, { "iTimeCheckHotList", "10000" }, { "iCheckPlate2", "0" },
            { "iSeparateImageToQMD", "0" }, { "sQMDServerURL", "" }, { "iSeparateImageToAmazonS3", "0" },
            { "iNeedUploadDataForQVZIndia", "0" }, { "iKovasMultiCameraConfiguration", "0" },
            { "sIndiaAmazonS3_ServerAddress", "https://127.0.0.1/unit-sim" },
            { "sIndiaAmazonS3_BucketName", "unit-sim" }, { "sIndiaAmazonS3_AccessKeyID", "" },
            { "sIndiaAmazonS3_SecretAccessKey", "" }, { "sIndiaAmazonS3_RegionEndpoint", "APSouth1" } });
}

Bytes EmailAlertText()
{
    return Ini("EmailAlertConfig",
        { { "m_iEnableEmailAlert", "0" }, { "m_sSMTPServer", "" }, { "m_sSenderEmailAddress", "" },
            { "m_sDesignateEmailFrom", "LPR-HWQ" }, { "m_iOutgoingMailPort", "587" },
            { "m_sEmailSubject", "LPR HWQ Alert" }, { "m_iUseSSL", "0" }, { "m_iUseAuthenticationConnection", "0" },
            { "m_sUsernameAuthentication", "" }, { "m_sPasswordAuthentication", "" }, { "m_iEnableAdminAlert", "0" },
            { "m_sReceiveEmailAddress_AdminAlert", "" }, { "m_iEnableSystemLaunchConfirmation", "0" },
            { "m_iEnableSystemCameraActiveDeactive", "0" }, { "m_iEnableLimitSystemMessage", "0" },
            { "m_iTypeLimitSystemMessage", "0" }, { "m_iValueLimitSystemMessage", "1" },
            { "m_iEnableAlertCameraLostPower", "0" }, { "m_iTimeAlertCameraLostPower", "300" },
            { "m_iEnableAlertCameraLostVideo", "0" }, { "m_iTimeAlertCameraLostVideo", "300" },
            { "m_iEnableAlertCameraNotDetection", "0" }, { "m_iTimeAlertCameraNotDetection", "36000" },
            { "m_iEnableAlertCameraOutOfCalibration", "0" }, { "m_iEnableAlertCameraNotPerformingWell", "0" },
            { "m_iEnableLimitHealthMessage", "0" }, { "m_iTypeLimitHealthMessage", "0" },
            { "m_iValueLimitHealthMessage", "1" }, { "m_iEnableHitAlert", "0" }, { "m_arrHitAlertType", "" },
            { "m_sReceiveEmailAddress_HitAlert", "" } });
}

// One detection zone with a margin of a tenth of the picture on every side.
Bytes ZoneListText(const UnitSimOptions& options)
{
    // Integer division takes a tenth off each edge: for 1920x1080 the corners are (192,108) and
    // (1728,972), listed top left, top right, bottom right, bottom left.
    const int left = options.width / 10, right = options.width - left;
    const int top = options.height / 10, bottom = options.height - top;
    return BytesOf(UnitSimIni::Text({
        { "ZqvZone", { { "iNumZone", "1" } } },
        { "Zone00",
            { { "iDirection", "0" }, { "iNumPoint", "4" }, { "PointX00", Number(left) }, { "PointY00", Number(top) },
                { "PointX01", Number(right) }, { "PointY01", Number(top) }, { "PointX02", Number(right) },
                { "PointY02", Number(bottom) }, { "PointX03", Number(left) }, { "PointY03", Number(bottom) } } },
    }));
}

Bytes KadrelHardwareJson()
{
    const nlohmann::json ports = {
        { { "Name", "POE1" }, { "V", 48 }, { "mA", 250 } },
        { { "Name", "POE2" }, { "V", 48 }, { "mA", 250 } },
    };
    const nlohmann::json state = {
        { "MCU_Version", "1.0.0" },
        { "Input_Voltage", 12.6 },
        { "IGN_Status", "ON" },
        { "IGN_Delay_OFF", { { "Hour", 0 }, { "Minute", 5 }, { "Second", 0 } } },
        { "UPS_Delay_OFF", { { "Hour", 0 }, { "Minute", 1 }, { "Second", 0 } } },
        { "POE_Power", ports },
    };
    // Stored as compact JSON text from dump(), with no trailing zero byte.
    return BytesOf(state.dump());
}

Bytes UsersJson()
{
    const nlohmann::json user = {
        { "Permission", { { "PerAlarmType", nullptr }, { "PerCam", nullptr } } },
        { "m_iIsActive", 1 },
        { "m_iIsConnecting", 0 },
        { "m_iIsForceReceiverComment", 1 },
        { "m_iMaxConn", 0 },
        { "m_iUserID", 1 },
        { "m_strLastTimeSeen", "" },
        { "m_strPassword", "" },
        { "m_strUsername", "operator" },
    };
    // A JSON array with a single user, so the user list starts with one entry.
    return BytesOf(nlohmann::json::array({ user }).dump());
}

Bytes PermissionListJson()
{
    const nlohmann::json lists = {
        { "ArrayCamName", { "Camera 1", "Camera 2", "Camera 3", "Camera 4" } },
        { "ArrayAlarmType", { "Stolen Vehicle", "Wanted Person", "Expired Registration", "Amber Alert" } },
    };
    return BytesOf(lists.dump());
}

// A tar archive holding one file.
Bytes TarArchive(const std::string& name, const std::string& content)
{
    // Zero-padded octal of the given digit count, as tar numeric fields need; a 100-byte content
    // gives the size text 00000000144.
    const auto octal = [](std::size_t value, int digits) {
        char text[24];
        std::snprintf(text, sizeof text, "%0*zo", digits, value);
        return std::string(text);
    };
    const auto bytes = [](std::string_view text) { return Bytes(text.begin(), text.end()); };
    // The fields before the fill run 100+8+8+8+12+12+8+1+100+8 = 265 bytes, so the 247 zero bytes
    // that follow complete one 512-byte header block.
    Bytes archive = SimByteWriter()
                        .Text(name, 100)
                        .Text("0000644", 8)
                        .Text("0000000", 8)
                        .Text("0000000", 8)
                        .Text(octal(content.size(), 11), 12)
                        .Text(octal(0, 11), 12)
                        .Bytes(bytes("        ")) // the checksum counts as blanks
                        .Bytes(bytes("0"))
                        .Zeros(100)
                        .Bytes(bytes(std::string_view("ustar\0"
                                                      "00",
                            8)))
                        .Zeros(kTarBlock - 265)
                        .Take();
    // The checksum is the plain sum of all 512 header bytes while its own field still holds eight
    // blanks.
    std::size_t sum = 0;
    for (const uint8_t byte : archive)
        sum += byte;
    // Six octal digits go at offset 148 and a zero byte at 154, while byte 155 keeps its blank,
    // the checksum layout tar readers expect.
    const std::string checksum = octal(sum, 6);
    std::copy(checksum.begin(), checksum.end(), archive.begin() + 148);
    archive[154] = 0;
    archive.insert(archive.end(), content.begin(), content.end());
    // Rounds the data up to whole blocks and appends two zero blocks: with 100 bytes of content
    // the archive goes from 612 to 1024 bytes, then to 2048.
    archive.resize((archive.size() + kTarBlock - 1) / kTarBlock * kTarBlock + 2 * kTarBlock, 0);
    return archive;
}

std::string LogText(const UnitSimOptions& options, const std::string& board)
{
    // Names the board, camera index and address, then the frame size and rate, so each log archive
    // shows the options it was made from.
    return "unit-sim: " + board + " of camera " + Number(options.index) + " started on " + options.address
        + "\nunit-sim: streaming " + Number(options.width) + "x" + Number(options.height) + " at " + Number(options.fps)
        + " fps\n";
}

std::string CameraSettingDocument()
{
    // One XML document, with a Day and a Night entry, that serves both the switch sensor setting
    // and the camera setting files.
    std::string text = "<CameraSetting>\n\t<MinTimeSwitchCameraALS>10</MinTimeSwitchCameraALS>\n";
    // The Day range 500 to 65000 and the Night range 0 to 499 meet without overlapping.
    for (const auto& [name, mode, low, high] :
        { std::tuple { "Day", "0", "500", "65000" }, std::tuple { "Night", "1", "0", "499" } }) {
        text += std::string("\t<CameraSettingALS name=\"") + name + "\" enable=\"true\" mode=\"" + mode + "\">\n"
            + "\t\t<MinALS>" + low + "</MinALS>\n\t\t<MaxALS>" + high + "</MaxALS>\n"
            + "\t\t<M0Setting></M0Setting>\n\t\t<StaticProfile>\n"
            + "\t\t\t<IRSensorSetting></IRSensorSetting>\n\t\t\t<ColorSensorSetting></ColorSensorSetting>\n"
            + "\t\t</StaticProfile>\n\t</CameraSettingALS>\n";
    }
    return text + "</CameraSetting>\n";
}

// Name of the profile file written to the profiles folder and the starting value of the current
// profile record, so the two agree from the start.
constexpr const char* kDefaultProfile = "Default.ini";

} // namespace

// Returns a fresh map on each call; the options supply the address, frame size, frame rate, camera
// index and source type.
std::map<UnitSimRecord, Bytes> Records(const UnitSimOptions& options)
{
    using R = UnitSimRecord;
    // One JPEG maker for both raw frame records: a test pattern for infrared and a grey picture
    // for colour, each at the option size.
    SimJpeg jpeg;
    // The text widths set the sizes of the fixed replies: a 32-byte app name, a 20-byte version,
    // and for camera index 3 the bar code SIM1000003 padded to 256 bytes; the health monitor block
    // is 4+256+5x4+1020 = 1300 bytes and the resize block 3x4+20 = 32.
    return {
        { R::AppName, SimByteWriter().Text("unit-sim", 32).Take() },
        { R::VersionInfo, SimByteWriter().Text("1.0.0", 20).Take() },
        { R::BoardName, SimByteWriter().Text("unit-sim main board", 32).Take() },
        { R::CpuSpeed, I32(1200) },
        { R::RamSize, I32(2048) },
        { R::RecoveryMode, I32(0) },
        { R::RecoveryBootFlag, I32(0) },
        { R::BadBootFlag, I32(0) },
        { R::NewFirmwareFlag, I32(0) },
        { R::EndVideoFileList, I32(0) },
        { R::PercentSkipFrame, SimByteWriter().F32(0.0f).Take() },
        { R::ImagerRegister, I32(0) },
        { R::LedValue, SimByteWriter().F32(0.0f).Take() },
        { R::Status, SimByteWriter().I32(0).I32(0).I32(options.fps).I32(options.fps).Take() },
        { R::RealtimeStatus,
            SimByteWriter().U32(0).U32(0).I32(options.fps).I32(options.fps).I32(1).I32(0).Zeros(1000).Take() },
        { R::HardwareTest, SimByteWriter().I32(1).I32(1).I32(1).I32(1).I32(1).I32(1).Take() },
        { R::NetworkInfo, NetworkRecord("unit-sim", options.address) },
        { R::HealthMonitorConfig,
            SimByteWriter()
                .I32(0)
                .Text("http://127.0.0.1/varnixhealth", 256)
                .I32(3600)
                .I32(14400)
                .I32(80)
                .I32(0x4000000)
                .I32(3600)
                .Zeros(1020)
                .Take() },
        { R::EmailConfig, Bytes(2832, 0) },
        { R::ResizeOverviewImage, SimByteWriter().I32(0).I32(640).I32(70).Zeros(20).Take() },
        { R::BarCodeNumber, SimByteWriter().Text("SIM" + Number(1000000 + options.index), kTextBlock).Take() },
        { R::NtpServer, SimByteWriter().Text("127.0.0.1", kTextBlock).Take() },
        { R::TimeZone, SimByteWriter().Text("UTC", kTextBlock).Take() },
        { R::NetworkInfoText, NetworkText(options.address) },
        { R::HealthInformation,
            BytesOf("CPU Temperature: 52 C\r\nCPU Usage: 23 %\r\nMemory: 812/2048 MB\r\neMMC Free: 5120 MB\r\n") },
        { R::LineupIni, LineupText() },
        { R::UserParamsIni, Ini("UserParams", { { "EngineFramerate", "10" }, { "SaveImage", "1" } }) },
        { R::VideoSource,
            Ini("VideoSource",
                { { "iEnable", "0" }, { "iSourceType", Number(options.sourceType) }, { "sIPAddress", "127.0.0.1" },
                    { "iPort", "80" }, { "sUsername", "" }, { "sPassword", "" }, { "iCameraID", Number(options.index) },
                    { "sCameraName", "Camera" }, { "iTrackingEngineID", "-1" }, { "sProfileName", "" },
                    { "sVideoName", "" }, { "iInOutConfig", "0" } }) },
        { R::WebConfig, WebConfigText() },
        { R::KovasDiagnosticSystemConfig,
            Ini("KovasDiagnosticSystemConfig",
                { { "bEnable", "1" }, { "sServerAddress", "http://127.0.0.1:8888/vexl" },
                    { "iMaxTimeForStatistic", "900" }, { "iMaxRecordForStatistic", "200" },
                    { "bEnableUploadImage", "0" }, { "iTotalTimeUploadImage", "3600" },
                    { "iTotalImageNeedUpload", "1000" }, { "bNeedUploadImageIR", "1" },
                    { "bNeedUploadImageColor", "0" }, { "iFrequencyUploadImage", "30" },
                    { "iNeedUploadPlateImage", "0" } }) },
        { R::RfidSetting,
            Ini("RFIDSetting",
                { { "m_iEnable", "0" }, { "m_sServerIP", "" }, { "m_iPort", "1883" }, { "m_sTopic", "rfid1" },
                    { "m_iEnableLogReceive", "0" }, { "m_iDistance", "5" }, { "m_iMinSpeed", "10" },
                    { "m_iMaxSpeed", "100" }, { "m_iAveSpeed", "60" }, { "m_dFactorTime", "1.20" },
                    { "m_iEngineDelay", "3000" }, { "m_iMaxPlate", "5" } }) },
        { R::JqwCenterConfig, Ini("JQWCenterConfig", { { "m_iEnable", "0" }, { "m_iListenPort", "1234" } }) },
        { R::XkfConfig,
            Ini("XKFConfig",
                { { "m_iEnable", "0" }, { "m_sDetectionURL", "" }, { "m_sHeartbeatURL", "" }, { "m_sXKFAuthkey", "" },
                    { "m_iTimeHeartBeat", "60" } }) },
        { R::AutoUpgradeConfig,
            Ini("AutoUpgradeConfig",
                { { "m_iEnable", "0" }, { "m_iEnableAutoUpgradeWRJ", "0" },
                    { "m_sServerAddress", "http://127.0.0.1/ServicesUpgrade" }, { "m_iSecondTimeChecking", "600" } }) },
        { R::EmailAlertConfig, EmailAlertText() },
        { R::PexaEngineConfig,
            Ini("PexaEngineConfig",
                { { "m_iEnablePexaEngine", "0" }, { "m_iEnableUsingGBase", "0" }, { "m_iEnableUsingSBase", "0" },
                    { "m_iAutoAddSBase", "0" }, { "m_iEnableSynchGBaseWithKovas", "0" },
                    { "m_iSecondTimeCheckDownload", "600" }, { "m_sBaseServerAddress", "" },
                    { "m_sBaseState", "" } }) },
        { R::GenetecUploadConfig,
            Ini("GenetecUploadConfig",
                { { "m_iEnable", "0" }, { "m_sServerURL", "" }, { "m_sUsername", "" }, { "m_sPassword", "" },
                    { "m_iUseFTPPassiveMode", "0" }, { "m_iEnableUploadLog", "0" }, { "m_iFileFormat", "0" } }) },
        { R::ZoneList, ZoneListText(options) },
        { R::RawFrameInfrared, jpeg.TestPattern(options.width, options.height, 0) },
        { R::RawFrameColour, jpeg.GreyPicture(options.width, options.height) },
        { R::KadrelHardware, KadrelHardwareJson() },
        { R::JqwUsers, UsersJson() },
        { R::PermissionList, PermissionListJson() },
        { R::CurrentProfile, BytesOf(kDefaultProfile) },
        { R::CameraAppName, SimByteWriter().Text("unit-sim camera", 32).Take() },
        { R::CameraVersionInfo, SimByteWriter().Text("1.0.0", 20).Take() },
        { R::CameraNetworkInfo, NetworkRecord("unit-sim-camera", options.address) },
        { R::CameraBarCodeNumber, SimByteWriter().Text("SIMCAM" + Number(1000000 + options.index), kTextBlock).Take() },
        { R::CameraHealthInformation,
            BytesOf("Sensor Temperature: 41 C\r\nIR Frame Rate: 30\r\nColor Frame Rate: 30\r\n") },
        { R::CameraUserParamsIni, Ini("UserParams", { { "IRFramerate", "30" }, { "ColorFramerate", "30" } }) },
        { R::RtspStreamSetting,
            Ini("RTSPStreamSetting",
                { { "m_iIRFramerate", "30" }, { "m_iColorFramerate", "30" }, { "m_iIRNeedResizeResolution", "0" },
                    { "m_iIRFrameWidth", "1640" }, { "m_iIRFrameHeight", "922" }, { "m_iIRJpegQuality", "70" },
                    { "m_iIRDownRatio", "4" }, { "m_iColorNeedResizeResolution", "0" },
                    { "m_iColorFrameWidth", "1640" }, { "m_iColorFrameHeight", "922" }, { "m_iColorJpegQuality", "70" },
                    { "m_iColorDownRatio", "4" } }) },
        { R::OsInformation,
            BytesOf(nlohmann::json({ { "MachineHardware", "armv7l" }, { "OperatingSystem", "Linux (unit-sim)" } })
                        .dump()) },
    };
}

void WriteMissingFiles(UnitSimFiles& files, const UnitSimOptions& options)
{
    namespace F = UnitSimFolders;
    // Built once and written to three files, so the main board and camera copies start identical.
    const std::string document = CameraSettingDocument();
    const std::string profile = UnitSimIni::Text({
        { "ImageSearch", { { "VectorBase", "RawBase.vector" } } },
        { "DetectFace", { { "VectorDetectFace", "base_99_50.dat" } } },
        { "DSPParams", { { "m_iUseMissingPlateEngine", "0" } } },
    });
    // Each entry names a folder, a file and the bytes to write when that file is absent.
    const struct {
        const char* folder;
        const char* name;
        Bytes bytes;
    } defaults[] = {
        { F::kMain, F::kLogArchive, TarArchive("unit.log", LogText(options, "main board")) },
        { F::kMain, F::kSwitchSensorSetting, BytesOf(document) },
        { F::kMain, F::kLunvaleSetting, BytesOf("<LunvaleSetting>\n</LunvaleSetting>\n") },
        { F::kProfiles, kDefaultProfile, BytesOf(profile) },
        { F::kCamera, F::kLogArchive, TarArchive("camera.log", LogText(options, "camera board")) },
        { F::kCamera, F::kSwitchSensorSetting, BytesOf(document) },
        { F::kCamera, F::kCameraSetting, BytesOf(document) },
    };
    for (const auto& file : defaults) {
        // The camera setting file is the only default gated by an option; with
        // cameraSettingDocument off it is not created here, though one already present is left
        // alone.
        const bool cameraSetting
            = std::string_view(file.folder) == F::kCamera && std::string_view(file.name) == F::kCameraSetting;
        if (cameraSetting && !options.cameraSettingDocument)
            continue;
        // A file that loads is kept, so a stored file survives a restart; only a failed load
        // writes the default.
        if (!files.Load(file.folder, file.name))
            files.Save(file.folder, file.name, file.bytes);
    }
}

} // namespace UnitSimDefaults
