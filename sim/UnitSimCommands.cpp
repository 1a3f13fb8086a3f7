/*
 * Builds the table of every scripted command of the simulated unit and installs it on a SimUnit.
 * Each table line pairs a board and id with a UnitSimForm, which tells ReadRequest how much
 * follows the header, and with a UnitSimAction, which turns the parsed UnitSimRequest into a
 * reply. Install registers one closure per line. On each request that closure reads the body first
 * and runs the action only when the read completed, so a short or failed read gives no reply.
 * UnitSimState owns the records and files that every action reaches through one shared
 * UnitSimContext, which Install binds by reference.
 */
#include "sim/UnitSimCommands.h"

#include "sim/SimByteWriter.h"
#include "sim/SimCommandIds.h"
#include "sim/SimShellCommand.h"
#include "sim/UnitSimActions.h"
#include "sim/UnitSimDefaults.h"
#include "sim/UnitSimFolders.h"
#include "sim/UnitSimJson.h"

#include <algorithm>

namespace {

using Kind = UnitSimForm::Kind;

// Largest slice read at a time while an Image upload is drained, so an image of any size is never
// held whole; a 150000-byte image is read as 65536, 65536 and 18928 bytes.
constexpr std::size_t kImagePiece = 65536;

// Byte count the header parameter calls for on this connection, as SimPayload works it out; the
// ParameterBytes, CameraThenText, Image and TextThenFile forms all size their reads with it.
std::size_t ParameterSize(const SimConnection& connection)
{
    return SimPayload::FromParameter().SizeFor(connection);
}

// Reads what follows the header; none when it does not arrive complete.
std::optional<UnitSimRequest> ReadRequest(SimConnection& connection, UnitSimForm form)
{
    UnitSimRequest request;
    // The parameter is copied before any body read, so every form, including those whose payload
    // stays empty, hands the action the header value.
    request.parameter = connection.Parameter();
    // Stays disengaged until a form's read completes; a disengaged optional at the end marks the
    // request as incomplete, while an engaged but empty vector is a complete request with no body.
    std::optional<std::vector<uint8_t>> payload;
    switch (form.kind) {
    case Kind::Bytes:
        // Header-only forms carry size 0, so this asks for no bytes beyond the header.
        payload = connection.Read(form.size);
        break;
    case Kind::ParameterBytes:
        payload = connection.Read(ParameterSize(connection));
        break;
    case Kind::CameraThenText:
        // Four bytes of camera number come before the text, so the payload starts with the int32
        // camera and the text begins at offset 4; a parameter of 20 reads 24 bytes.
        payload = connection.Read(4 + ParameterSize(connection));
        break;
    case Kind::CountedBytes:
        // A negative count is clamped to zero, so n = -5 reads no bytes and the request still
        // completes; a count that does not arrive leaves payload disengaged and fails the request.
        if (const auto n = connection.ReadI32())
            payload = connection.Read(static_cast<std::size_t>(std::max(*n, 0)));
        break;
    case Kind::TextThenFile: {
        // Each later step runs only if the one before arrived: no text means no count is read, and
        // an absent or negative count means no file bytes are read.
        payload = connection.Read(ParameterSize(connection));
        const auto n = payload ? connection.ReadI32() : std::nullopt;
        auto file = n && *n >= 0 ? connection.Read(static_cast<std::size_t>(*n)) : std::nullopt;
        // Unlike CountedBytes, a negative file size here fails the whole request instead of being
        // clamped.
        if (!file)
            return std::nullopt;
        // The file gets an empty name; the text stays in the payload and the file bytes travel in
        // files.
        request.files.push_back({ {}, std::move(*file) });
        break;
    }
    case Kind::Image:
        // piece is set at the top of each pass before left -= piece runs, so left counts down
        // exactly to zero and never wraps below it.
        for (std::size_t left = ParameterSize(connection), piece = 0; left > 0; left -= piece) {
            piece = std::min(left, kImagePiece);
            // Each slice is dropped once read; any short read abandons the request.
            if (!connection.Read(piece))
                return std::nullopt;
        }
        // An image request carries no payload bytes; its action sees only the header parameter.
        payload.emplace();
        break;
    case Kind::NamedFile:
    case Kind::ProfileFiles: {
        // NamedFile uses the receive handler with a name block followed by parameter-sized data;
        // ProfileFiles takes name, size and data until an empty name block ends the list.
        const SimHandler read = form.kind == Kind::NamedFile
            ? SimHandlers::ReceiveFile(SimFileLayout::NameBlockParameterSize)
            : SimHandlers::ProfileUpload();
        // The payload is marked complete, with no bytes of its own, only when the handler reports
        // success.
        if (read(connection))
            payload.emplace();
        // Files are taken from the connection whether or not the handler succeeded, but a failed
        // handler still drops the request below.
        request.files = connection.Files();
        break;
    }
    }
    if (!payload)
        return std::nullopt;
    request.payload = std::move(*payload);
    return request;
}

// Called once, by Table; the local aliases and shared forms and actions below only keep each line
// short.
std::vector<UnitSimCommand> MakeTable()
{
    namespace A = UnitSimActions;
    namespace J = UnitSimJson;
    namespace D = UnitSimFolders;
    using F = UnitSimForm;
    using R = UnitSimRecord;
    using Field = UnitSimField;
    constexpr SimBoard Main = SimBoard::Main;
    // Cam names the second board, on which every Brakmor command and the OS information query are
    // scripted.
    constexpr SimBoard Cam = SimBoard::Second;
    // Reads nothing past the 8-byte header, for commands whose value sits in the parameter or that
    // take no value.
    const F header = F::Header();
    const F text = F::Parameter(); // payload length = header parameter
    const Field parameter = Field::Parameter();
    const Field payload = Field::Payload();
    const UnitSimAction ok = A::Accept();
    // A reply holding a single int32 1, shared by the four flash commands and the email test.
    const UnitSimAction acknowledge = A::Reply(SimByteWriter().I32(1).Take());
    const Field sensorRegister = { 0, 8 }; // header parameter (the sensor) and the record's register id
    // Where a set command and a default record share a size, the numbers agree: the 144-byte
    // network form matches the 64+4+4+64+4+4 byte record, 1300 the health monitor record and 32
    // the resize record.
    return {
        // main board: values in the header parameter
        { Main, kCmdResetBoard, header, ok },
        { Main, kCmdRemoteCommandLine, text, SimShellCommand::Action() },
        { Main, kCmdChangeVideoOutputType, header, ok },
        { Main, kCmdChangeLiveVideoType, header, ok },
        { Main, kCmdSetEnableEngine, header, ok },
        { Main, kCmdSetDayNightMode, header, ok },
        { Main, kCmdEnableCCM, header, ok },
        { Main, kCmdSetFramerateToRunVideoFile, header, ok },
        { Main, kCmdSetRecoveryBootFlag, header, A::Store(R::RecoveryBootFlag, parameter) },
        { Main, kCmdSetBadBootFlag, header, A::Store(R::BadBootFlag, parameter) },
        { Main, kCmdSetNewFirmwareFlag, header, A::Store(R::NewFirmwareFlag, parameter) },
        { Main, kCmdEnableAutoSwitchDayNightMode, header, ok },
        { Main, kCmdSetUseVideoModeFlag, header, ok },
        { Main, kCmdEnableLeds, header, ok },
        { Main, kCmdEnableIRIlluminator, header, ok },
        { Main, kCmdSaveIRIlluminatorSetting, header, ok },
        { Main, kCmdRestoreIRIlluminatorSetting, header, ok },
        { Main, kCmdEnableMissingPlate, header, ok },
        { Main, kCmdEnableColorSpeed, header, ok },
        { Main, kCmdEnableIRSpeed, header, ok },
        { Main, kCmdKickCurrentSession, header, ok },
        // main board: values with a payload
        { Main, kCmdWriteImager, F::Bytes(16),
            A::Store(R::ImagerRegister, Field::Payload(8, 4), Field::Payload(0, 8)) },
        { Main, kCmdControlLed, F::Bytes(8), A::Store(R::LedValue, Field::Payload(0, 4), Field::Payload(4, 4)) },
        { Main, kCmdChangeImagerGain, F::Bytes(4), ok },
        { Main, kCmdChangeImagerExposure, F::Bytes(4), ok },
        { Main, kCmdSetJpegQuality, F::Bytes(4), ok },
        { Main, kCmdSaveSensorSetting, F::Bytes(8), ok },
        { Main, kCmdRestoreSensorSetting, F::Bytes(8), ok },
        { Main, kCmdSetCurrentGmtTime, F::Bytes(16), ok },
        { Main, kCmdSetResizeOverviewImage, F::Bytes(32), A::Store(R::ResizeOverviewImage) },
        { Main, kCmdSetVideoList, text, ok },
        { Main, kCmdInitColorCalibration, text, ok },
        { Main, kCmdExecuteCmd, F::Bytes(256), ok },
        // main board: queries and fixed records
        { Main, kCmdGetVersionInfo, header, A::ReplyFixed(R::VersionInfo) },
        { Main, kCmdGetAppName, header, A::ReplyFixed(R::AppName) },
        { Main, kCmdGetCPUSpeed, header, A::ReplyFixed(R::CpuSpeed) },
        { Main, kCmdGetRAMSize, header, A::ReplyFixed(R::RamSize) },
        { Main, kCmdGetBoardName, header, A::ReplyFixed(R::BoardName) },
        { Main, kCmdGetRecoveryBootFlag, header, A::ReplyFixed(R::RecoveryBootFlag) },
        { Main, kCmdGetBadBootFlag, header, A::ReplyFixed(R::BadBootFlag) },
        { Main, kCmdGetNewFirmwareFlag, header, A::ReplyFixed(R::NewFirmwareFlag) },
        { Main, kCmdGetRecoveryMode, header, A::ReplyFixed(R::RecoveryMode) },
        { Main, kCmdGetEndVideoFileList, header, A::ReplyFixed(R::EndVideoFileList) },
        { Main, kCmdGetPercentSkipFrame, header, A::ReplyFixed(R::PercentSkipFrame) },
        { Main, kCmdReadImager, F::Bytes(12), A::ReplyFixed(R::ImagerRegister, Field::Payload(0, 8)) },
        { Main, kCmdGetCurrentLedValue, F::Bytes(4), A::ReplyFixed(R::LedValue, Field::Payload(0, 4)) },
        { Main, kCmdGetStatus, header, A::ReplyFixed(R::Status) },
        { Main, kCmdGetRealtimeStatus, F::Bytes(4), A::ReplyFixed(R::RealtimeStatus) },
        { Main, kCmdManualHardwareTest, header, A::ReplyFixed(R::HardwareTest) },
        { Main, kCmdGetNetworkInfo, header, A::ReplyFixed(R::NetworkInfo) },
        { Main, kCmdSetNetworkInfo, F::Bytes(144), A::Store(R::NetworkInfo) },
        { Main, kCmdReadHealthMonitorConfig, header, A::ReplyFixed(R::HealthMonitorConfig) },
        { Main, kCmdWriteHealthMonitorConfig, F::Bytes(1300), A::Store(R::HealthMonitorConfig) },
        { Main, kCmdGetEmailConfig, header, A::ReplyFixed(R::EmailConfig) },
        { Main, kCmdSetEmailConfig, F::Bytes(2832), A::Store(R::EmailConfig) },
        { Main, kCmdTestSendEmail, F::Bytes(2832), acknowledge },
        { Main, kCmdTestKovasConnection, F::Bytes(2540),
            A::Reply(SimByteWriter().I32(0).Take()) }, // 0: the back office took the login
        { Main, kCmdGetResizeOverviewImage, header, A::ReplyFixed(R::ResizeOverviewImage) },
        // main board: 256-byte text blocks
        { Main, kCmdSetBarCodeNumber, F::Bytes(256), A::Store(R::BarCodeNumber) },
        { Main, kCmdGetBarCodeNumber, header, A::ReplyFixed(R::BarCodeNumber) },
        { Main, kCmdGetNTPServer, header, A::ReplyFixed(R::NtpServer) },
        { Main, kCmdSetNTPServer, F::Bytes(256), A::Store(R::NtpServer) },
        { Main, kCmdSetTimezoneID, F::Bytes(256), A::Store(R::TimeZone) },
        // main board: counted texts
        { Main, kCmdGetNetworkInfoText, header, A::ReplyCounted(R::NetworkInfoText) },
        { Main, kCmdSetNetworkInfoText, text, A::Store(R::NetworkInfoText) },
        { Main, kCmdGetHealthInfomation, header, A::ReplyCounted(R::HealthInformation) },
        { Main, kCmdGetLineupIni, header, A::ReplyCounted(R::LineupIni) },
        { Main, kCmdSetLineupIni, text, A::Store(R::LineupIni) },
        { Main, kCmdGetUserParamsIni, header, A::ReplyCounted(R::UserParamsIni) },
        { Main, kCmdSetUserParamsIni, text, A::Store(R::UserParamsIni) },
        // main board: files, flashing, profile upload, frame capture
        { Main, kCmdFlashRecoveryKernel, F::Of(Kind::Image), acknowledge },
        { Main, kCmdFlashProductionKernel, F::Of(Kind::Image), acknowledge },
        { Main, kCmdFlashRecoveryFileSystem, F::Of(Kind::Image), acknowledge },
        { Main, kCmdFlashProductionFileSystem, F::Of(Kind::Image), acknowledge },
        { Main, kCmdUpdateFile, F::Of(Kind::NamedFile), A::StoreNamedFile(D::kUploads) },
        { Main, kCmdGetFile, F::Bytes(256), A::ReplyNamedFile(D::kUploads) },
        { Main, kCmdGetLogFile, header, A::ReplyFile(D::kMain, D::kLogArchive) },
        { Main, kCmdGetSwitchSensorSettingConfig, header, A::ReplyFile(D::kMain, D::kSwitchSensorSetting) },
        { Main, kCmdSetSwitchSensorSettingConfig, text, A::StoreFile(D::kMain, D::kSwitchSensorSetting) },
        { Main, kCmdSetLunvaleSettingFile, text, A::StoreFile(D::kMain, D::kLunvaleSetting, 1) },
        { Main, kCmdGetLunvaleSettingFile, header, A::ReplyFile(D::kMain, D::kLunvaleSetting) },
        { Main, kCmdSetQztProfile, F::Of(Kind::ProfileFiles), A::StoreNamedFile(D::kProfiles) },
        { Main, kCmdCaptureRawFrame, header, A::CaptureRawFrame() },
        // main board: JSON commands
        { Main, kCmdEnableAimingToolMode, text, J::Command({ "CamID", "Enable" }) },
        { Main, kCmdGetKadrelHardwareStatus, text, J::Command({}, J::Member("Information", R::KadrelHardware)) },
        { Main, kCmdGetTimeZone, text, J::Command({}, J::TextMember("TimeZone", R::TimeZone)) },
        { Main, kCmdSetIGNDelayOffTime, text,
            J::Command({ "Hours", "Minutes", "Seconds" }, J::SetDelay("IGN_Delay_OFF")) },
        { Main, kCmdSetUPSDelayOffTime, text,
            J::Command({ "Hours", "Minutes", "Seconds" }, J::SetDelay("UPS_Delay_OFF")) },
        { Main, kCmdResetHotlist, text, J::Command() },
        { Main, kCmdSetPoePower, text, J::Command({ "OnOffValue", "POEIndex" }, J::SetPoePower()) },
        { Main, kCmdGetListJQWUser, text, J::Command({}, J::Member("ArrayUser", R::JqwUsers)) },
        { Main, kCmdEditJQWUserInfo, text, J::Command({ "iAction" }, J::EditUser()) },
        { Main, kCmdGetPermissionList, text, J::Command({}, J::Members(R::PermissionList)) },
        { Main, kCmdGetCurrentQztEngineProfile, text, J::Command({}, J::CurrentProfile()) },
        { Main, kCmdSetCurrentQztEngineProfile, text, J::Command({}, J::SetCurrentProfile()) },
        { Main, kCmdGetQztEngineProfileList, text, J::Command({}, J::ProfileList()) },
        { Main, kCmdSwitchingQztEngineProfile, text, J::Command({}, J::SwitchProfile()) },
        { Main, kCmdClearPexaEngineBase, text, J::Command({ "BaseType" }) },
        { Main, kCmdListSupportCommand, text, J::Command({}, J::SupportedCommands()) },
        // main board: configuration records as INI text
        { Main, kCmdSetVideoSource, text, A::Store(R::VideoSource) },
        { Main, kCmdGetVideoSource, header, A::ReplyCounted(R::VideoSource) },
        { Main, kCmdSetWebConfig, text, A::Store(R::WebConfig) },
        { Main, kCmdGetWebConfig, header, A::ReplyCounted(R::WebConfig) },
        { Main, kCmdSetKovasDiagnosticSystemConfig, text, A::Store(R::KovasDiagnosticSystemConfig) },
        { Main, kCmdGetKovasDiagnosticSystemConfig, header, A::ReplyCounted(R::KovasDiagnosticSystemConfig) },
        { Main, kCmdSetRFIDSetting, text, A::Store(R::RfidSetting) },
        { Main, kCmdGetRFIDSetting, header, A::ReplyCounted(R::RfidSetting) },
        { Main, kCmdSetJQWCenterConfig, text, A::Store(R::JqwCenterConfig) },
        { Main, kCmdGetJQWCenterConfig, header, A::ReplyCounted(R::JqwCenterConfig) },
        { Main, kCmdSetAutoUpgradeConfig, text, A::Store(R::AutoUpgradeConfig) },
        { Main, kCmdGetAutoUpgradeConfig, header, A::ReplyCounted(R::AutoUpgradeConfig) },
        { Main, kCmdSetEmailAlertConfig, text, A::Store(R::EmailAlertConfig) },
        { Main, kCmdGetEmailAlertConfig, header, A::ReplyCounted(R::EmailAlertConfig) },
        { Main, kCmdSetPexaEngineConfig, text, A::Store(R::PexaEngineConfig) },
        { Main, kCmdGetPexaEngineConfig, header, A::ReplyCounted(R::PexaEngineConfig) },
        { Main, kCmdSetGenetecUploadConfig, text, A::Store(R::GenetecUploadConfig) },
        { Main, kCmdGetGenetecUploadConfig, header, A::ReplyCounted(R::GenetecUploadConfig) },
        { Main, kCmdSetXKFConfig, F::Of(Kind::CameraThenText),
            A::Store(R::XkfConfig, Field::Payload(4), Field::Payload(0, 4)) },
        { Main, kCmdGetXKFConfig, header, A::ReplyCounted(R::XkfConfig, parameter) },
        { Main, kCmdSetZoneList, F::Of(Kind::CountedBytes), A::Store(R::ZoneList, payload, parameter) },
        { Main, kCmdGetZoneList, header, A::ReplyCounted(R::ZoneList, parameter) },
        // second board
        { Cam, kCmdBrakmorResetBoard, header, ok },
        { Cam, kCmdBrakmorRefreshM0Connect, header, ok },
        { Cam, kCmdBrakmorSaveSensorSetting, F::Bytes(8), ok },
        { Cam, kCmdBrakmorRestoreSensorSetting, F::Bytes(8), ok },
        { Cam, kCmdBrakmorGetGetVersionInfo, header, A::ReplyFixed(R::CameraVersionInfo) },
        { Cam, kCmdBrakmorGetAppName, header, A::ReplyFixed(R::CameraAppName) },
        { Cam, kCmdBrakmorGetNetworkInfo, header, A::ReplyFixed(R::CameraNetworkInfo) },
        { Cam, kCmdBrakmorSetNetworkInfo, F::Bytes(144), A::Store(R::CameraNetworkInfo) },
        { Cam, kCmdBrakmorSetBarCodeNumber, F::Bytes(256), A::Store(R::CameraBarCodeNumber) },
        { Cam, kCmdBrakmorGetBarCodeNumber, header, A::ReplyFixed(R::CameraBarCodeNumber) },
        { Cam, kCmdBrakmorWriteBrakmorSensorSetting, F::Bytes(48),
            A::Store(R::SensorSetting, payload, sensorRegister) },
        { Cam, kCmdBrakmorReadBrakmorSensorSetting, F::Bytes(48),
            A::ReplyStoredOrEcho(R::SensorSetting, sensorRegister) },
        { Cam, kCmdGetOSInformation, header, A::ReplyCounted(R::OsInformation) },
        { Cam, kCmdBrakmorGetHealthInfomation, header, A::ReplyCounted(R::CameraHealthInformation) },
        { Cam, kCmdBrakmorGetUserParamsIni, header, A::ReplyCounted(R::CameraUserParamsIni, parameter) },
        { Cam, kCmdBrakmorWriteUserParamsIni, F::Of(Kind::CountedBytes),
            A::Store(R::CameraUserParamsIni, payload, parameter) },
        { Cam, kCmdBrakmorSetRTSPStreamSetting, text, A::Store(R::RtspStreamSetting) },
        { Cam, kCmdBrakmorGetRTSPStreamSetting, header, A::ReplyCounted(R::RtspStreamSetting) },
        { Cam, kCmdBrakmorQueryM0, text, A::QueryM0() },
        { Cam, kCmdBrakmorUpgradeLightSensorFW, F::Of(Kind::TextThenFile), A::UpgradeLightSensorFirmware() },
        { Cam, kCmdBrakmorGetLogFile, header, A::ReplyFile(D::kCamera, D::kLogArchive) },
        { Cam, kCmdBrakmorGetSwitchSensorSettingConfig, header, A::ReplyFile(D::kCamera, D::kSwitchSensorSetting) },
        { Cam, kCmdBrakmorSetSwitchSensorSettingConfig, text, A::StoreFile(D::kCamera, D::kSwitchSensorSetting) },
        { Cam, kCmdBrakmorGetCameraSettingFile, header, A::ReplyFile(D::kCamera, D::kCameraSetting) },
        { Cam, kCmdBrakmorSetCameraSettingFile, text, A::StoreFile(D::kCamera, D::kCameraSetting) },
        { Cam, kCmdBrakmorWriteLenShadingFile, text, A::StoreFile(D::kCamera, D::kLensShading) },
    };
}

} // namespace

// The members are declared as files, records, context, so m_context's references bind to members
// already built; its main command list stays empty until Install fills it.
UnitSimState::UnitSimState(const UnitSimOptions& options)
    : m_files(options.dataFolder)
    , m_records(UnitSimDefaults::Records(options))
    , m_context { m_records, m_files, {} }
{
    // Runs after the records exist and writes only files the data folder lacks, so a folder reused
    // between runs keeps what was stored in it.
    UnitSimDefaults::WriteMissingFiles(m_files, options);
}

namespace UnitSimCommands {

const std::vector<UnitSimCommand>& Table()
{
    // A function-local static built on the first call only; every later call and Install share the
    // same lines.
    static const std::vector<UnitSimCommand> table = MakeTable();
    return table;
}

void Install(SimUnit& unit, UnitSimContext& context)
{
    // Cleared first so a second Install on the same context does not list ids twice.
    context.mainCommands.clear();
    for (const UnitSimCommand& command : Table()) {
        if (command.board == SimBoard::Main)
            context.mainCommands.push_back(command.id);
    }
    // Sorted to keep the ascending order the context field promises; the table groups ids by
    // purpose, not by value.
    std::sort(context.mainCommands.begin(), context.mainCommands.end());
    for (const UnitSimCommand& command : Table()) {
        // Each closure copies its form and action but holds context by reference, so the context
        // has to outlive every port that can still run a closure.
        unit.Script(command.board, command.id,
            [&context, form = command.request, reply = command.reply](
                SimConnection& connection) -> std::optional<SimReply> {
                const auto request = ReadRequest(connection, form);
                // A request that did not fully arrive gives no reply, so an action never sees
                // partial data.
                return request ? reply(context, *request) : std::nullopt;
            });
    }
}

} // namespace UnitSimCommands
