// Main-channel commands that exchange single values, fixed blocks and short texts.
#include "client/include/PelmarondClient64.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "client/ClientLimits.h"
#include "client/commands/ZqvCommandPatterns.h"
#include "foundation/ZqvLittleEndian.h"

namespace {

using C = ZqvCommand;

// Year, month, day of week (0 = Sunday), day, hour, minute, second and milliseconds of the current UTC time,
// each a uint16.
std::array<uint8_t, 16> CurrentUtcTime()
{
    // now is read once, so the seconds and the millisecond remainder come from the same instant.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The count since the epoch modulo 1000 gives the millisecond part of the current second.
    const auto milliseconds
        = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc {};
    // gmtime_r fills the local tm, so concurrent calls share no static buffer.
    gmtime_r(&seconds, &utc);
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets; a tm_mon of 0 is sent as 1,
    // and the other fields are sent as tm holds them.
    const int fields[] = { utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_wday, utc.tm_mday, utc.tm_hour, utc.tm_min,
        utc.tm_sec, static_cast<int>(milliseconds) };
    std::array<uint8_t, 16> bytes;
    // Eight fields at two bytes each fill the 16 bytes in order, little-endian.
    for (std::size_t i = 0; i < 8; ++i)
        le::PutU16(bytes.data() + 2 * i, static_cast<uint16_t>(fields[i]));
    return bytes;
}

} // namespace

bool zqvOmbrelixClient_CtrlSetDayNightMode(void* handle, int value)
{
    // SendValue passes the caller's int unchanged as the command's single value; no range is
    // checked here.
    return SendValue(handle, C::SetDayNightMode, value);
}

bool zqvOmbrelixClient_CtrlChangeLiveVideoType(void* handle, int value)
{
    return SendValue(handle, C::ChangeLiveVideoType, value);
}

bool zqvOmbrelixClient_CtrlChangeVideoOutputType(void* handle, int value)
{
    return SendValue(handle, C::ChangeVideoOutputType, value);
}

bool zqvOmbrelixClient_CtrlSetEnableEngine(void* handle, int value)
{
    return SendValue(handle, C::SetEnableEngine, value);
}

bool zqvOmbrelixClient_CtrlEnableCCM(void* handle, int value)
{
    return SendValue(handle, C::EnableCCM, value);
}

bool zqvOmbrelixClient_CtrlSetFramerateToRunVideoFile(void* handle, int value)
{
    return SendValue(handle, C::SetFramerateToRunVideoFile, value);
}

bool zqvOmbrelixClient_CtrlSetRecoveryBootFlag(void* handle, int value)
{
    return SendValue(handle, C::SetRecoveryBootFlag, value);
}

bool zqvOmbrelixClient_CtrlSetBadBootFlag(void* handle, int value)
{
    return SendValue(handle, C::SetBadBootFlag, value);
}

bool zqvOmbrelixClient_CtrlSetNewFirmwareFlag(void* handle, int value)
{
    return SendValue(handle, C::SetNewFirmwareFlag, value);
}

bool zqvOmbrelixClient_CtrlEnableAutoSwitchDayNightMode(void* handle, int value)
{
    return SendValue(handle, C::EnableAutoSwitchDayNightMode, value);
}

bool zqvOmbrelixClient_CtrlSetUseVideoModeFlag(void* handle, int value)
{
    return SendValue(handle, C::SetUseVideoModeFlag, value);
}

bool zqvOmbrelixClient_CtrlEnableLeds(void* handle, int value)
{
    return SendValue(handle, C::EnableLeds, value);
}

bool zqvOmbrelixClient_CtrlEnableIRIlluminator(void* handle, int value)
{
    return SendValue(handle, C::EnableIRIlluminator, value);
}

bool zqvOmbrelixClient_CtrlSaveIRIlluminatorSetting(void* handle, int value)
{
    return SendValue(handle, C::SaveIRIlluminatorSetting, value);
}

bool zqvOmbrelixClient_CtrlRestoreIRIlluminatorSetting(void* handle, int value)
{
    return SendValue(handle, C::RestoreIRIlluminatorSetting, value);
}

bool zqvOmbrelixClient_CtrlEnableMissingPlate(void* handle, int value)
{
    return SendValue(handle, C::EnableMissingPlate, value);
}

bool zqvOmbrelixClient_CtrlEnableColorSpeed(void* handle, int value)
{
    return SendValue(handle, C::EnableColorSpeed, value);
}

bool zqvOmbrelixClient_CtrlEnableIRSpeed(void* handle, int value)
{
    return SendValue(handle, C::EnableIRSpeed, value);
}

bool zqvOmbrelixClient_CtrlResetBoard(void* handle)
{
    // The command takes no value, so 0 fills the value.
    return SendValue(handle, C::ResetBoard, 0);
}

bool zqvOmbrelixClient_CtrlKickCurrentSession(void* handle)
{
    // As with ResetBoard, 0 fills the unused value.
    return SendValue(handle, C::KickCurrentSession, 0);
}

bool zqvOmbrelixClient_CtrlChangeImagerGain(void* handle, int channel, int value)
{
    // The channel goes in the argument and the value in a 32-bit payload.
    return SendPayload(handle, C::ChangeImagerGain, { .argument = channel, .payload = Int32Payload(value) });
}

bool zqvOmbrelixClient_CtrlChangeImagerExposure(void* handle, int channel, int value)
{
    // Same layout as ChangeImagerGain: channel as the argument, value as the payload.
    return SendPayload(handle, C::ChangeImagerExposure, { .argument = channel, .payload = Int32Payload(value) });
}

bool zqvOmbrelixClient_CtrlSetJpegQuality(void* handle, int a, int quality)
{
    // a goes in the argument and quality in the payload.
    return SendPayload(handle, C::SetJpegQuality, { .argument = a, .payload = Int32Payload(quality) });
}

bool zqvOmbrelixClient_CtrlSaveSensorSetting(void* handle, int a, int b)
{
    // Both values go in the payload, in order, with no argument set.
    return SendPayload(handle, C::SaveSensorSetting, { .payload = Int32Payload(a, b) });
}

bool zqvOmbrelixClient_CtrlRestoreSensorSetting(void* handle, int a, int b)
{
    return SendPayload(handle, C::RestoreSensorSetting, { .payload = Int32Payload(a, b) });
}

bool zqvOmbrelixClient_CtrlWriteImager(void* handle, int a, int b, int c, int d)
{
    // The four values fill the payload in the order a, b, c, d, with no argument.
    return SendPayload(handle, C::WriteImager, { .payload = Int32Payload(a, b, c, d) });
}

bool zqvOmbrelixClient_CtrlControlLed(void* handle, float value, int index)
{
    // Eight bytes: the float at offset 0 and the index at offset 4, both little-endian.
    std::array<uint8_t, 8> payload;
    le::PutF32(payload.data(), value);
    le::PutI32(payload.data() + 4, index);
    return SendPayload(handle, C::ControlLed, { .payload = payload });
}

bool zqvOmbrelixClient_CtrlSetResizeOverviewImage(void* handle, int a, int b, int c)
{
    // The three values are followed by five zeros, so the payload holds eight int32 fields.
    return SendPayload(handle, C::SetResizeOverviewImage, { .payload = Int32Payload(a, b, c, 0, 0, 0, 0, 0) });
}

bool zqvOmbrelixClient_CtrlSetCurrentGmtTime(void* handle)
{
    // The time is read when this call is made, before the command runs.
    const auto payload = CurrentUtcTime();
    return SendPayload(handle, C::SetCurrentGmtTime, { .payload = payload });
}

bool zqvOmbrelixClient_CtrlGeneralControl(void* handle, int command, int parameter, char* data, int length)
{
    // The command number, its argument and the raw payload all come from the caller, and no reply
    // is read.
    return RunCommand(handle, CallerCommand(command, ZqvBoard::Main), false, [&](ZqvCommandExchange& exchange) {
        return exchange.NoReply({ .argument = parameter, .payload = CallerBytes(data, length) });
    });
}

bool zqvOmbrelixClient_CtrlSetVideoList(void* handle, char* data, int length)
{
    // SendData sends length bytes of data as the command body; the same helper serves the commands
    // below.
    return SendData(handle, C::SetVideoList, data, length);
}

bool zqvOmbrelixClient_CtrlInitColorCalibration(void* handle, char* data, int length)
{
    return SendData(handle, C::InitColorCalibration, data, length);
}

bool zqvOmbrelixClient_CtrlSetLineupIni(void* handle, char* data, int& length)
{
    return SendData(handle, C::SetLineupIni, data, length);
}

bool zqvOmbrelixClient_CtrlSetUserParamsIni(void* handle, char* data, int length)
{
    return SendData(handle, C::SetUserParamsIni, data, length);
}

bool zqvOmbrelixClient_CtrlSetNetworkInfo(void* handle, char* text, int length)
{
    // This text overload uses SetNetworkInfoText, a different command from the tagIP_STRUCT
    // overload further down.
    return SendData(handle, C::SetNetworkInfoText, text, length);
}

bool zqvOmbrelixClient_CtrlGetCPUSpeed(void* handle, int& value)
{
    // QueryInt32s writes the reply values into the listed outputs in order.
    return QueryInt32s(handle, C::GetCPUSpeed, { &value });
}

bool zqvOmbrelixClient_CtrlGetRAMSize(void* handle, int& value)
{
    return QueryInt32s(handle, C::GetRAMSize, { &value });
}

bool zqvOmbrelixClient_CtrlGetRecoveryBootFlag(void* handle, int& value)
{
    return QueryInt32s(handle, C::GetRecoveryBootFlag, { &value });
}

bool zqvOmbrelixClient_CtrlGetBadBootFlag(void* handle, int& value)
{
    return QueryInt32s(handle, C::GetBadBootFlag, { &value });
}

bool zqvOmbrelixClient_CtrlGetNewFirmwareFlag(void* handle, int& value)
{
    return QueryInt32s(handle, C::GetNewFirmwareFlag, { &value });
}

bool zqvOmbrelixClient_CtrlGetRecoveryMode(void* handle, int& value)
{
    return QueryInt32s(handle, C::GetRecoveryMode, { &value });
}

bool zqvOmbrelixClient_CtrlGetEndVideoFileList(void* handle, int& value)
{
    return QueryInt32s(handle, C::GetEndVideoFileList, { &value });
}

bool zqvOmbrelixClient_CtrlGetPercentSkipFrame(void* handle, float& value)
{
    return QueryFloat(handle, C::GetPercentSkipFrame, value);
}

bool zqvOmbrelixClient_CtrlReadImager(void* handle, int a, int b, int& value, int c)
{
    // a, b and c form the payload in that order, even though c follows the output in the
    // signature.
    return QueryInt32s(handle, C::ReadImager, { &value }, { .payload = Int32Payload(a, b, c) });
}

bool zqvOmbrelixClient_CtrlGetCurrentLedValue(void* handle, float& value, int index)
{
    // The LED index is the request payload, and the float reply lands in value.
    return QueryFloat(handle, C::GetCurrentLedValue, value, { .payload = Int32Payload(index) });
}

bool zqvOmbrelixClient_CtrlGetAppName(void* handle, char* out)
{
    // QueryText writes the reply into out, a buffer owned by the caller.
    return QueryText(handle, C::GetAppName, out);
}

bool zqvOmbrelixClient_CtrlGetVersionInfo(void* handle, char* out)
{
    return QueryText(handle, C::GetVersionInfo, out);
}

bool zqvOmbrelixClient_CtrlGetBoardName(void* handle, char* out)
{
    return QueryText(handle, C::GetBoardName, out);
}

bool zqvOmbrelixClient_CtrlGetNetworkInfo(void* handle, tagIP_STRUCT& info)
{
    // The reply is read into the caller's record.
    return QueryRecord(handle, C::GetNetworkInfo, &info);
}

bool zqvOmbrelixClient_CtrlSetNetworkInfo(void* handle, tagIP_STRUCT& info)
{
    // The record overload; the text overload above goes through SetNetworkInfoText instead.
    return SendRecord(handle, C::SetNetworkInfo, &info);
}

bool zqvOmbrelixClient_CtrlGetStatus(void* handle, tagVarnixSDStatus* status)
{
    return QueryRecord(handle, C::GetStatus, status);
}

bool zqvOmbrelixClient_CtrlGetRealtimeStatus(void* handle, tagRealtimeStatus* status)
{
    // The handle's camera index is sent as the payload.
    return QueryRecord(handle, C::GetRealtimeStatus, status, { .payload = Int32Payload(CameraIndexOf(handle)) });
}

bool zqvOmbrelixClient_CtrlReadHealthMonitorConfig(void* handle, tagHealthMonitorConfig* config)
{
    return QueryRecord(handle, C::ReadHealthMonitorConfig, config);
}

bool zqvOmbrelixClient_CtrlWriteHealthMonitorConfig(void* handle, tagHealthMonitorConfig* config)
{
    return SendRecord(handle, C::WriteHealthMonitorConfig, config);
}

bool zqvOmbrelixClient_CtrlGetEmailConfig(void* handle, tagEmailConfig* config)
{
    return QueryRecord(handle, C::GetEmailConfig, config);
}

bool zqvOmbrelixClient_CtrlSetEmailConfig(void* handle, tagEmailConfig* config)
{
    return SendRecord(handle, C::SetEmailConfig, config);
}

bool zqvOmbrelixClient_CtrlTestSendEmail(void* handle, tagEmailConfig* config, int)
{
    // A null config fails before the command runs.
    if (config == nullptr)
        return false;
    const auto payload = EncodeFixedRecord(*config);
    // The empty callback ignores the reply bytes, so success means only that the exchange
    // completed.
    return Query(handle, C::TestSendEmail, { .payload = payload }, 4, [](std::span<const uint8_t>) {});
}

bool zqvOmbrelixClient_CtrlTestKovasConnection(void* handle, tagWebConfig* config, int& result)
{
    // Same null rule as TestSendEmail.
    if (config == nullptr)
        return false;
    const auto payload = EncodeFixedRecord(*config);
    // The config goes out as a fixed record, and the single int32 reply is stored in result.
    return QueryInt32s(handle, C::TestKovasConnection, { &result }, { .payload = payload });
}

bool zqvOmbrelixClient_CtrlManualHardwareTest(void* handle, int& a, int& b, int& c, int& d, int& e, int& f)
{
    // Six reply values fill a to f in order.
    return QueryInt32s(handle, C::ManualHardwareTest, { &a, &b, &c, &d, &e, &f });
}

bool zqvOmbrelixClient_CtrlGetResizeOverviewImage(void* handle, int& a, int& b, int& c)
{
    return QueryInt32s(handle, C::GetResizeOverviewImage, { &a, &b, &c });
}

bool zqvOmbrelixClient_CtrlGetBarCodeNumber(void* handle, char* out)
{
    return QueryText(handle, C::GetBarCodeNumber, out);
}

bool zqvOmbrelixClient_CtrlSetBarCodeNumber(void* handle, char* text)
{
    return SendTextBlock(handle, C::SetBarCodeNumber, text);
}

bool zqvOmbrelixClient_CtrlGetNTPServer(void* handle, char* out)
{
    return QueryText(handle, C::GetNTPServer, out);
}

bool zqvOmbrelixClient_CtrlSetNTPServer(void* handle, char* text)
{
    return SendTextBlock(handle, C::SetNTPServer, text);
}

bool zqvOmbrelixClient_CtrlSetTimezoneID(void* handle, char* text)
{
    return SendTextBlock(handle, C::SetTimezoneID, text);
}

bool zqvOmbrelixClient_CtrlExecuteCmd(void* handle, char* text)
{
    return SendTextBlock(handle, C::ExecuteCmd, text);
}

bool zqvOmbrelixClient_CtrlGetLineupIni(void* handle, char*& text, int& length)
{
    return GetCountedText(handle, C::GetLineupIni, text, length);
}

bool zqvOmbrelixClient_CtrlGetUserParamsIni(void* handle, char*& text, int& length)
{
    return GetCountedText(handle, C::GetUserParamsIni, text, length, length);
}

bool zqvOmbrelixClient_CtrlGetHealthInfomation(void* handle, char*& text, int& length)
{
    return GetCountedText(handle, C::GetHealthInfomation, text, length);
}

bool zqvOmbrelixClient_CtrlGetNetworkInfo(void* handle, char*& text, int& length)
{
    // text is cleared first, so a failed call leaves it null rather than holding a stale pointer;
    // length is left unchanged on failure.
    text = nullptr;
    return RunCommand(handle, C::GetNetworkInfoText, [&](ZqvCommandExchange& exchange) {
        std::vector<uint8_t> bytes;
        // The reply is a counted byte block, read with kMaxTextReplySize as its limit.
        if (!exchange.CountedBytes({}, bytes, kMaxTextReplySize))
            return false;
        char* copy = nullptr;
        // An empty reply still succeeds with text null and length 0. Otherwise the bytes are
        // copied into a std::malloc buffer with no 0 byte added, so length is the only end marker,
        // and zqvOmbrelixClient_Free releases the buffer.
        if (!bytes.empty()) {
            copy = static_cast<char*>(std::malloc(bytes.size()));
            if (copy == nullptr)
                return false;
            std::memcpy(copy, bytes.data(), bytes.size());
        }
        // Outputs are set only after the copy succeeds.
        text = copy;
        length = static_cast<int32_t>(bytes.size());
        return true;
    });
}
