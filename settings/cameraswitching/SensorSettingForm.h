#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Values and texts of the sensor settings dialog.
namespace SensorSettingForm {

inline constexpr int32_t kIR = 0;
inline constexpr int32_t kColor = 1;
inline constexpr int32_t kCurrentProfile = 0;
inline constexpr int32_t kDefaultProfile = 1;

inline constexpr const char* kNotANumber = "Please enter a number.";
inline constexpr const char* kChooseRegister = "Please select a register.";

// A register value as the value field shows it: up to 15 significant digits, whole numbers without decimals.
std::string FormatValue(double value);
// The value field's text as a number; none when it holds no finite number.
std::optional<double> ParseValue(const std::string& text);
// The proposed file name of a sensor's register file.
const char* FileName(int32_t sensor);

// The message after an export; empty when every value was written.
std::string ExportLeftOutText(int32_t leftOut);
// The message after the writes of an import; lines skipped for their length are counted in it.
std::string ImportText(int32_t written, int32_t failed, int32_t longLines);

} // namespace SensorSettingForm
