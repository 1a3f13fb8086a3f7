/*
 * Turns the camera view by reading each sensor's rotation register, adding 180 degrees, then
 * writing and saving the result, and tells a Q7T camera apart by its video source type.
 */
#include "settings/camerawindows/CameraRotation.h"

#include "client/include/PelmarondClient64.h"

#include <cmath>

namespace {

constexpr int32_t kDefaultSourceType = 3;
constexpr int32_t kCurrentProfile = 0;
constexpr int32_t kSensors = 2; // 0 infrared, 1 colour

} // namespace

namespace CameraRotation {

std::optional<double> Turned(double value)
{
    if (!std::isfinite(value) || value < -kLimit || value > kLimit)
        return std::nullopt;
    // The range check keeps value + 180 within -180..540, so the cast is defined. For example, 270
    // gives 450 % 360 = 90, and -360 gives -180.
    const auto whole = static_cast<int32_t>(value + 180.0);
    return static_cast<double>(whole % 360);
}

bool IsQ7TCamera(void* hClient, int32_t cameraIndex)
{
    tagVideoSource source {};
    // Preset so that a call that leaves the field unchanged reads as not Q7T.
    source.iSourceType = kDefaultSourceType;
    zqvOmbrelixClient_CtrlGetVideoSource(hClient, source, cameraIndex);
    return source.iSourceType == kQ7TSourceType;
}

std::string TurnBothSensors(void* hClient)
{
    // Each sensor is finished, save included, before the next one starts, so a colour-sensor
    // failure leaves the infrared sensor already turned and saved.
    for (int32_t sensor = 0; sensor < kSensors; ++sensor) {
        BrakmorSensorSetting setting {};
        setting.iRegisterId = kRotationRegister;
        if (!zqvOmbrelixClient_CtrlBrakmor_ReadBrakmorSensorSetting(hClient, setting, sensor))
            return kReadFailed;
        const std::optional<double> turned = Turned(setting.dValue);
        if (!turned)
            return kReadFailed;
        BrakmorSensorSetting written {};
        written.iRegisterId = kRotationRegister;
        written.dValue = *turned;
        if (!zqvOmbrelixClient_CtrlBrakmor_WriteBrakmorSensorSetting(hClient, written, sensor))
            return kWriteFailed;
        if (!zqvOmbrelixClient_CtrlBrakmor_SaveSensorSetting(hClient, sensor, kCurrentProfile))
            return kSaveFailed;
    }
    return {};
}

} // namespace CameraRotation
