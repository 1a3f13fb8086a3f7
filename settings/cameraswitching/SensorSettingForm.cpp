/*
 * Turns register values to and from the text of the sensor settings dialog's value field and
 * builds the dialog's file names and result messages. Values are written with std::to_chars and
 * read with std::from_chars, which do not depend on the locale.
 */
#include "settings/cameraswitching/SensorSettingForm.h"

#include "foundation/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace SensorSettingForm {

std::string FormatValue(double value)
{
    std::array<char, 64> text {};
    // The general format with precision 15 drops trailing zeros: 2.0 becomes "2", 0.1 becomes
    // "0.1", and 1e20 becomes "1e+20". Such text fits the 64-character buffer.
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, 15);
    return std::string(text.data(), result.ptr);
}

std::optional<double> ParseValue(const std::string& text)
{
    // Only spaces and tabs are trimmed. Empty or all-blank text gives no value.
    std::size_t first = text.find_first_not_of(" \t");
    std::size_t last = text.find_last_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars does not accept a leading '+', so one is skipped here: "+2.5" reads as 2.5.
    if (*begin == '+')
        ++begin;
    double value = 0.0;
    const auto result = std::from_chars(begin, end, value);
    // The whole trimmed text must be used, so "3x" fails. "inf" and "nan" parse but are rejected
    // as not finite.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

const char* FileName(int32_t sensor)
{
    // Any sensor other than kIR gets the color file name.
    return sensor == kIR ? "IR_setting.txt" : "COLOR_setting.txt";
}

std::string ExportLeftOutText(int32_t leftOut)
{
    if (leftOut == 0)
        return {};
    return FormatInt(leftOut) + " register value(s) could not be written as whole numbers and were left out.";
}

std::string ImportText(int32_t written, int32_t failed, int32_t longLines)
{
    std::string text;
    // For 3 written and 1 failed, the text is "Import Failed: 1 of 4 setting(s) not written.".
    if (written == 0 && failed == 0)
        text = "No register setting found in file.";
    else if (failed == 0)
        text = "Import Successfully.";
    else
        text
            = "Import Failed: " + FormatInt(failed) + " of " + FormatInt(written + failed) + " setting(s) not written.";
    if (longLines > 0)
        text += "\n" + FormatInt(longLines) + " line(s) longer than 255 characters skipped.";
    return text;
}

} // namespace SensorSettingForm
