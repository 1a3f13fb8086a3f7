#pragma once

#include <cstdint>
#include <optional>
#include <string>

// "Rotate View 180": both sensors of the camera board turned by 180 degrees, each saved into its Current
// profile.
namespace CameraRotation {

inline constexpr int32_t kRotationRegister = 0x10002;
// The video source type of a Q7T camera, which cannot be turned.
inline constexpr int32_t kQ7TSourceType = 13;
inline constexpr double kLimit = 360.0;

inline constexpr const char* kQ7TNotSupported = "This function is not support Q7T";
inline constexpr const char* kReadFailed = "Read Setting Failed!";
inline constexpr const char* kWriteFailed = "Write Setting Failed!";
inline constexpr const char* kSaveFailed = "Saved to Current Profile Failed!";

// The value + 180 truncated toward zero, modulo 360 with the sign of the dividend (45 gives 225, -90 gives
// 90); nothing for a value that is not finite or lies outside -360..360.
std::optional<double> Turned(double value);

// True when the camera's video source says Q7T; a failed read counts as the default source, not Q7T.
bool IsQ7TCamera(void* hClient, int32_t cameraIndex);

// Turns the infrared sensor, then the colour sensor: read, turn, write, save. Stops at the first failure and
// returns its text (a value that cannot be turned fails as its read); empty when both were turned.
std::string TurnBothSensors(void* hClient);

} // namespace CameraRotation
