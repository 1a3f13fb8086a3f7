// Main-channel commands that exchange single values, fixed blocks and short texts.
#include "PelmarondClient64.h"

#include "ZqvCommandPatterns.h"

namespace {

using C = ZqvCommand;

} // namespace

// Each setter below passes its int unchanged to SendValue with its own command; none of them
// checks the value's range.
bool zqvOmbrelixClient_CtrlSetDayNightMode(void* handle, int value)
{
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

// Reset and kick have no argument of their own, so they send the value 0.
bool zqvOmbrelixClient_CtrlResetBoard(void* handle)
{
    return SendValue(handle, C::ResetBoard, 0);
}

bool zqvOmbrelixClient_CtrlKickCurrentSession(void* handle)
{
    return SendValue(handle, C::KickCurrentSession, 0);
}

// Each getter hands QueryInt32s a list of pointers naming where the reply's integers go; a
// single-value getter passes one.
bool zqvOmbrelixClient_CtrlGetCPUSpeed(void* handle, int& value)
{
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

// The two float queries go through QueryFloat instead of QueryInt32s.
bool zqvOmbrelixClient_CtrlGetPercentSkipFrame(void* handle, float& value)
{
    return QueryFloat(handle, C::GetPercentSkipFrame, value);
}

bool zqvOmbrelixClient_CtrlReadImager(void* handle, int a, int b, int& value, int c)
{
    // a, b and c travel as an int32 payload in that order; c sits after the output in the
    // parameter list but is still sent last.
    return QueryInt32s(handle, C::ReadImager, { &value }, { .payload = Int32Payload({ a, b, c }) });
}

bool zqvOmbrelixClient_CtrlGetCurrentLedValue(void* handle, float& value, int index)
{
    // The LED index is sent as a one-integer payload; the reply comes back as a float.
    return QueryFloat(handle, C::GetCurrentLedValue, value, { .payload = Int32Payload({ index }) });
}

// out must point to a buffer the caller owns; its capacity is never passed to QueryText.
bool zqvOmbrelixClient_CtrlGetAppName(void* handle, char* out)
{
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

// The network-info pair takes references, so the pointer given to QueryRecord and SendRecord is
// never null.
bool zqvOmbrelixClient_CtrlGetNetworkInfo(void* handle, tagIP_STRUCT& info)
{
    return QueryRecord(handle, C::GetNetworkInfo, &info);
}

bool zqvOmbrelixClient_CtrlSetNetworkInfo(void* handle, tagIP_STRUCT& info)
{
    return SendRecord(handle, C::SetNetworkInfo, &info);
}

bool zqvOmbrelixClient_CtrlGetStatus(void* handle, tagVarnixSDStatus* status)
{
    return QueryRecord(handle, C::GetStatus, status);
}

// The camera is named by the handle's own index, sent as the payload rather than taken from the
// caller.
bool zqvOmbrelixClient_CtrlGetRealtimeStatus(void* handle, tagRealtimeStatus* status)
{
    return QueryRecord(handle, C::GetRealtimeStatus, status, { .payload = Int32Payload({ CameraIndexOf(handle) }) });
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

// The trailing int parameter is ignored. A null config fails before anything is sent, because
// EncodeFixedRecord needs a record to encode.
bool zqvOmbrelixClient_CtrlTestSendEmail(void* handle, tagEmailConfig* config, int)
{
    if (config == nullptr)
        return false;
    const auto payload = EncodeFixedRecord(*config);
    // The whole config goes out as its fixed wire block; the reply callback discards the bytes, so
    // the result tells only whether the exchange succeeded.
    return Query(handle, C::TestSendEmail, { .payload = payload }, 4, [](std::span<const uint8_t>) {});
}

// Follows the same pattern as the email test, but the reply's integer lands in result.
bool zqvOmbrelixClient_CtrlTestKovasConnection(void* handle, tagWebConfig* config, int& result)
{
    if (config == nullptr)
        return false;
    const auto payload = EncodeFixedRecord(*config);
    return QueryInt32s(handle, C::TestKovasConnection, { &result }, { .payload = payload });
}

bool zqvOmbrelixClient_CtrlManualHardwareTest(void* handle, int& a, int& b, int& c, int& d, int& e, int& f)
{
    // The six references are listed to QueryInt32s in a to f order.
    return QueryInt32s(handle, C::ManualHardwareTest, { &a, &b, &c, &d, &e, &f });
}

bool zqvOmbrelixClient_CtrlGetResizeOverviewImage(void* handle, int& a, int& b, int& c)
{
    return QueryInt32s(handle, C::GetResizeOverviewImage, { &a, &b, &c });
}
