#include "sim/UnitSimCommands.h"

#include "sim/SimByteWriter.h"
#include "sim/UnitSimActions.h"
#include "sim/UnitSimDefaults.h"
#include "sim/UnitSimFolders.h"
#include "sim/UnitSimJson.h"

#include <algorithm>

namespace {

using Kind = UnitSimForm::Kind;

constexpr std::size_t kImagePiece = 65536;

std::size_t ParameterSize(const SimConnection& connection)
{
    return SimPayload::FromParameter().SizeFor(connection);
}

// Reads what follows the header; none when it does not arrive complete.
std::optional<UnitSimRequest> ReadRequest(SimConnection& connection, UnitSimForm form)
{
    UnitSimRequest request;
    request.parameter = connection.Parameter();
    std::optional<std::vector<uint8_t>> payload;
    switch (form.kind) {
    case Kind::Bytes:
        payload = connection.Read(form.size);
        break;
    case Kind::ParameterBytes:
        payload = connection.Read(ParameterSize(connection));
        break;
    case Kind::CameraThenText:
        payload = connection.Read(4 + ParameterSize(connection));
        break;
    case Kind::CountedBytes:
        if (const auto n = connection.ReadI32())
            payload = connection.Read(static_cast<std::size_t>(std::max(*n, 0)));
        break;
    case Kind::TextThenFile: {
        payload = connection.Read(ParameterSize(connection));
        const auto n = payload ? connection.ReadI32() : std::nullopt;
        auto file = n && *n >= 0 ? connection.Read(static_cast<std::size_t>(*n)) : std::nullopt;
        if (!file)
            return std::nullopt;
        request.files.push_back({ {}, std::move(*file) });
        break;
    }
    case Kind::Image:
        for (std::size_t left = ParameterSize(connection), piece = 0; left > 0; left -= piece) {
            piece = std::min(left, kImagePiece);
            if (!connection.Read(piece))
                return std::nullopt;
        }
        payload.emplace();
        break;
    case Kind::NamedFile:
    case Kind::ProfileFiles: {
        const SimHandler read = form.kind == Kind::NamedFile
            ? SimHandlers::ReceiveFile(SimFileLayout::NameBlockParameterSize)
            : SimHandlers::ProfileUpload();
        if (read(connection))
            payload.emplace();
        request.files = connection.Files();
        break;
    }
    }
    if (!payload)
        return std::nullopt;
    request.payload = std::move(*payload);
    return request;
}

std::vector<UnitSimCommand> MakeTable()
{
    namespace A = UnitSimActions;
    namespace J = UnitSimJson;
    namespace D = UnitSimFolders;
    using F = UnitSimForm;
    using R = UnitSimRecord;
    using Field = UnitSimField;
    constexpr SimBoard Main = SimBoard::Main;
    constexpr SimBoard Cam = SimBoard::Second;
    const F header = F::Header();
    const F text = F::Parameter(); // payload length = header parameter
    const Field parameter = Field::Parameter();
    const Field payload = Field::Payload();
    const UnitSimAction ok = A::Accept();
    const UnitSimAction acknowledge = A::Reply(SimByteWriter().I32(1).Take());
    const Field sensorRegister = { 0, 8 }; // header parameter (the sensor) and the record's register id
    return {
        // main board: values in the header parameter
        { Main, 28, header, ok },
        { Main, 1050, header, ok },
        { Main, 3002, header, ok },
        { Main, 3006, header, ok },
        { Main, 4003, header, ok },
        { Main, 4009, header, ok },
        { Main, 4014, header, ok },
        { Main, 4015, header, A::Store(R::RecoveryBootFlag, parameter) },
        { Main, 4017, header, A::Store(R::BadBootFlag, parameter) },
        { Main, 4019, header, A::Store(R::NewFirmwareFlag, parameter) },
        { Main, 4026, header, ok },
        { Main, 4033, header, ok },
        { Main, 4035, header, ok },
        { Main, 4036, header, ok },
        { Main, 4048, header, ok },
        { Main, 4049, header, ok },
        { Main, 4057, header, ok },
        { Main, 4060, header, ok },
        { Main, 4068, header, ok },
        { Main, 4069, header, ok },
        // main board: values with a payload
        { Main, 4001, F::Bytes(16), A::Store(R::ImagerRegister, Field::Payload(8, 4), Field::Payload(0, 8)) },
        { Main, 4004, F::Bytes(8), A::Store(R::LedValue, Field::Payload(0, 4), Field::Payload(4, 4)) },
        { Main, 4005, F::Bytes(4), ok },
        { Main, 4006, F::Bytes(4), ok },
        { Main, 4034, F::Bytes(4), ok },
        { Main, 4046, F::Bytes(8), ok },
        { Main, 4047, F::Bytes(8), ok },
        { Main, 4080, F::Bytes(16), ok },
        { Main, 7006, F::Bytes(32), A::Store(R::ResizeOverviewImage) },
        { Main, 4011, text, ok },
        { Main, 4059, text, ok },
        { Main, 2004, F::Bytes(256), ok },
        // main board: queries and fixed records
        { Main, 29, header, A::ReplyFixed(R::VersionInfo) },
        { Main, 40, header, A::ReplyFixed(R::AppName) },
        { Main, 41, header, A::ReplyFixed(R::CpuSpeed) },
        { Main, 42, header, A::ReplyFixed(R::RamSize) },
        { Main, 2003, header, A::ReplyFixed(R::BoardName) },
        { Main, 4016, header, A::ReplyFixed(R::RecoveryBootFlag) },
        { Main, 4018, header, A::ReplyFixed(R::BadBootFlag) },
        { Main, 4020, header, A::ReplyFixed(R::NewFirmwareFlag) },
        { Main, 4025, header, A::ReplyFixed(R::RecoveryMode) },
        { Main, 4037, header, A::ReplyFixed(R::EndVideoFileList) },
        { Main, 4040, header, A::ReplyFixed(R::PercentSkipFrame) },
        { Main, 4002, F::Bytes(12), A::ReplyFixed(R::ImagerRegister, Field::Payload(0, 8)) },
        { Main, 4008, F::Bytes(4), A::ReplyFixed(R::LedValue, Field::Payload(0, 4)) },
        { Main, 4044, header, A::ReplyFixed(R::Status) },
        { Main, 7105, F::Bytes(4), A::ReplyFixed(R::RealtimeStatus) },
        { Main, 4058, header, A::ReplyFixed(R::HardwareTest) },
        { Main, 26, header, A::ReplyFixed(R::NetworkInfo) },
        { Main, 27, F::Bytes(144), A::Store(R::NetworkInfo) },
        { Main, 4064, header, A::ReplyFixed(R::HealthMonitorConfig) },
        { Main, 4065, F::Bytes(1300), A::Store(R::HealthMonitorConfig) },
        { Main, 4050, header, A::ReplyFixed(R::EmailConfig) },
        { Main, 4051, F::Bytes(2832), A::Store(R::EmailConfig) },
        { Main, 4052, F::Bytes(2832), acknowledge },
        { Main, 4043, F::Bytes(2540), A::Reply(SimByteWriter().I32(0).Take()) }, // 0: the back office took the login
        { Main, 7007, header, A::ReplyFixed(R::ResizeOverviewImage) },
        // main board: 256-byte text blocks
        { Main, 4061, F::Bytes(256), A::Store(R::BarCodeNumber) },
        { Main, 4062, header, A::ReplyFixed(R::BarCodeNumber) },
        { Main, 4066, header, A::ReplyFixed(R::NtpServer) },
        { Main, 4067, F::Bytes(256), A::Store(R::NtpServer) },
        { Main, 4081, F::Bytes(256), A::Store(R::TimeZone) },
        // main board: counted texts
        { Main, 58, header, A::ReplyCounted(R::NetworkInfoText) },
        { Main, 59, text, A::Store(R::NetworkInfoText) },
        { Main, 4063, header, A::ReplyCounted(R::HealthInformation) },
        { Main, 4076, header, A::ReplyCounted(R::LineupIni) },
        { Main, 4077, text, A::Store(R::LineupIni) },
        { Main, 7004, header, A::ReplyCounted(R::UserParamsIni) },
        { Main, 7005, text, A::Store(R::UserParamsIni) },
        // main board: files, flashing, profile upload, frame capture
        { Main, 4021, F::Of(Kind::Image), acknowledge },
        { Main, 4022, F::Of(Kind::Image), acknowledge },
        { Main, 4023, F::Of(Kind::Image), acknowledge },
        { Main, 4024, F::Of(Kind::Image), acknowledge },
        { Main, 2005, F::Of(Kind::NamedFile), A::StoreNamedFile(D::kUploads) },
        { Main, 4031, F::Bytes(256), A::ReplyNamedFile(D::kUploads) },
        { Main, 4045, header, A::ReplyFile(D::kMain, D::kLogArchive) },
        { Main, 4071, header, A::ReplyFile(D::kMain, D::kSwitchSensorSetting) },
        { Main, 4072, text, A::StoreFile(D::kMain, D::kSwitchSensorSetting) },
        { Main, 7100, text, A::StoreFile(D::kMain, D::kLunvaleSetting, 1) },
        { Main, 7101, header, A::ReplyFile(D::kMain, D::kLunvaleSetting) },
        { Main, 7000, F::Of(Kind::ProfileFiles), A::StoreNamedFile(D::kProfiles) },
        { Main, 4007, header, A::CaptureRawFrame() },
        // main board: JSON commands
        { Main, 7104, text, J::Command({ "CamID", "Enable" }) },
        { Main, 7106, text, J::Command({}, J::Member("Information", R::KadrelHardware)) },
        { Main, 7107, text, J::Command({}, J::TextMember("TimeZone", R::TimeZone)) },
        { Main, 7108, text, J::Command({ "Hours", "Minutes", "Seconds" }, J::SetDelay("IGN_Delay_OFF")) },
        { Main, 7109, text, J::Command({ "Hours", "Minutes", "Seconds" }, J::SetDelay("UPS_Delay_OFF")) },
        { Main, 7110, text, J::Command() },
        { Main, 7111, text, J::Command({ "OnOffValue", "POEIndex" }, J::SetPoePower()) },
        { Main, 7114, text, J::Command({}, J::Member("ArrayUser", R::JqwUsers)) },
        { Main, 7115, text, J::Command({ "iAction" }, J::EditUser()) },
        { Main, 7116, text, J::Command({}, J::Members(R::PermissionList)) },
        { Main, 7117, text, J::Command({}, J::CurrentProfile()) },
        { Main, 7118, text, J::Command({}, J::SetCurrentProfile()) },
        { Main, 7119, text, J::Command({}, J::ProfileList()) },
        { Main, 7120, text, J::Command({}, J::SwitchProfile()) },
        { Main, 7129, text, J::Command({ "BaseType" }) },
        { Main, 7132, text, J::Command({}, J::SupportedCommands()) },
        // main board: configuration records as INI text
        { Main, 4074, text, A::Store(R::VideoSource) },
        { Main, 4075, header, A::ReplyCounted(R::VideoSource) },
        { Main, 4042, text, A::Store(R::WebConfig) },
        { Main, 4041, header, A::ReplyCounted(R::WebConfig) },
        { Main, 7001, text, A::Store(R::KovasDiagnosticSystemConfig) },
        { Main, 7002, header, A::ReplyCounted(R::KovasDiagnosticSystemConfig) },
        { Main, 7102, text, A::Store(R::RfidSetting) },
        { Main, 7103, header, A::ReplyCounted(R::RfidSetting) },
        { Main, 7112, text, A::Store(R::JqwCenterConfig) },
        { Main, 7113, header, A::ReplyCounted(R::JqwCenterConfig) },
        { Main, 7124, text, A::Store(R::AutoUpgradeConfig) },
        { Main, 7123, header, A::ReplyCounted(R::AutoUpgradeConfig) },
        { Main, 7126, text, A::Store(R::EmailAlertConfig) },
        { Main, 7125, header, A::ReplyCounted(R::EmailAlertConfig) },
        { Main, 7128, text, A::Store(R::PexaEngineConfig) },
        { Main, 7127, header, A::ReplyCounted(R::PexaEngineConfig) },
        { Main, 7131, text, A::Store(R::GenetecUploadConfig) },
        { Main, 7130, header, A::ReplyCounted(R::GenetecUploadConfig) },
        { Main, 7122, F::Of(Kind::CameraThenText), A::Store(R::XkfConfig, Field::Payload(4), Field::Payload(0, 4)) },
        { Main, 7121, header, A::ReplyCounted(R::XkfConfig, parameter) },
        { Main, 6007, F::Of(Kind::CountedBytes), A::Store(R::ZoneList, payload, parameter) },
        { Main, 6008, header, A::ReplyCounted(R::ZoneList, parameter) },
        // second board
        { Cam, 28, header, ok },
        { Cam, 7013, header, ok },
        { Cam, 4046, F::Bytes(8), ok },
        { Cam, 4047, F::Bytes(8), ok },
        { Cam, 29, header, A::ReplyFixed(R::CameraVersionInfo) },
        { Cam, 40, header, A::ReplyFixed(R::CameraAppName) },
        { Cam, 26, header, A::ReplyFixed(R::CameraNetworkInfo) },
        { Cam, 27, F::Bytes(144), A::Store(R::CameraNetworkInfo) },
        { Cam, 4061, F::Bytes(256), A::Store(R::CameraBarCodeNumber) },
        { Cam, 4062, header, A::ReplyFixed(R::CameraBarCodeNumber) },
        { Cam, 7001, F::Bytes(48), A::Store(R::SensorSetting, payload, sensorRegister) },
        { Cam, 7002, F::Bytes(48), A::ReplyStoredOrEcho(R::SensorSetting, sensorRegister) },
        { Cam, 70, header, A::ReplyCounted(R::OsInformation) },
        { Cam, 4063, header, A::ReplyCounted(R::CameraHealthInformation) },
        { Cam, 7009, header, A::ReplyCounted(R::CameraUserParamsIni, parameter) },
        { Cam, 7010, F::Of(Kind::CountedBytes), A::Store(R::CameraUserParamsIni, payload, parameter) },
        { Cam, 7022, text, A::Store(R::RtspStreamSetting) },
        { Cam, 7023, header, A::ReplyCounted(R::RtspStreamSetting) },
        { Cam, 7012, text, A::QueryM0() },
        { Cam, 7011, F::Of(Kind::TextThenFile), A::UpgradeLightSensorFirmware() },
        { Cam, 4045, header, A::ReplyFile(D::kCamera, D::kLogArchive) },
        { Cam, 4071, header, A::ReplyFile(D::kCamera, D::kSwitchSensorSetting) },
        { Cam, 4072, text, A::StoreFile(D::kCamera, D::kSwitchSensorSetting) },
        { Cam, 7014, header, A::ReplyFile(D::kCamera, D::kCameraSetting) },
        { Cam, 7015, text, A::StoreFile(D::kCamera, D::kCameraSetting) },
        { Cam, 7017, text, A::StoreFile(D::kCamera, D::kLensShading) },
    };
}

} // namespace

UnitSimState::UnitSimState(const UnitSimOptions& options)
    : m_files(options.dataFolder)
    , m_records(UnitSimDefaults::Records(options))
    , m_context { m_records, m_files, {} }
{
    UnitSimDefaults::WriteMissingFiles(m_files, options);
}

namespace UnitSimCommands {

const std::vector<UnitSimCommand>& Table()
{
    static const std::vector<UnitSimCommand> table = MakeTable();
    return table;
}

void Install(SimUnit& unit, UnitSimContext& context)
{
    context.mainCommands.clear();
    for (const UnitSimCommand& command : Table()) {
        if (command.board == SimBoard::Main)
            context.mainCommands.push_back(command.id);
    }
    std::sort(context.mainCommands.begin(), context.mainCommands.end());
    for (const UnitSimCommand& command : Table()) {
        unit.Script(command.board, command.id,
            [&context, form = command.request, reply = command.reply](
                SimConnection& connection) -> std::optional<SimReply> {
                const auto request = ReadRequest(connection, form);
                return request ? reply(context, *request) : std::nullopt;
            });
    }
}

} // namespace UnitSimCommands
