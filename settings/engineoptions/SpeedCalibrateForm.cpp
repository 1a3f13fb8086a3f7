/*
 * Loads the speed calibration fields from an INI file with the private-profile calls, and builds
 * the INI text that is both saved to that file and sent to the unit. Build requires Number and
 * Time to be whole numbers and the velocity to be finite. It converts miles per hour to kilometres
 * per hour and writes four keys into one section. Save replaces the file atomically with that
 * text.
 */
#include "settings/engineoptions/SpeedCalibrateForm.h"

#include "foundation/FileWriter.h"
#include "foundation/NumberText.h"
#include "foundation/ZqvIniFile.h"
#include "foundation/ZqvMemFile.h"
#include "platform/PrivateProfile.h"

#include <cmath>

namespace {

constexpr const char* kSection = "PARAMFORSETUP_AUTO";
constexpr double kKilometresPerMile = 1.609344;
// Maximum length read for the Velocity string.
constexpr int32_t kVelocityBufferSize = 64;

} // namespace

SpeedCalibrateForm::Fields SpeedCalibrateForm::Load(const std::filesystem::path& file)
{
    Fields fields;
    // The velocity stays as its stored text, unparsed, while Number and Time come back as integers
    // and are reformatted.
    fields.velocity = GetPrivateProfileString(kSection, "Velocity", "60.00", kVelocityBufferSize, file);
    fields.number = FormatInt(GetPrivateProfileInt(kSection, "Number", 700, file));
    fields.minutes = FormatInt(GetPrivateProfileInt(kSection, "Time", 120, file));
    fields.updateVelocityOnly = GetPrivateProfileInt(kSection, "Update", 0, file) != 0;
    return fields;
}

// Every field returns to its initializer except the Update flag; mph goes back to false, matching
// the km/h default.
SpeedCalibrateForm::Fields SpeedCalibrateForm::Defaults(const Fields& fields)
{
    Fields defaults;
    defaults.updateVelocityOnly = fields.updateVelocityOnly;
    return defaults;
}

SpeedCalibrateForm::Settings SpeedCalibrateForm::Build(const Fields& fields)
{
    const auto number = FieldNumbers::ParseWhole(fields.number);
    const auto minutes = FieldNumbers::ParseWhole(fields.minutes);
    if (!number || !minutes)
        return { SpeedCalibrateTexts::kNotAnInteger, {} };
    // The velocity uses only its leading number, while Number and Time must be whole: "55 km" is
    // read as 55, but "12.5" in Number is refused.
    double velocity = ParseLeadingDouble(fields.velocity.c_str());
    if (fields.mph)
        velocity *= kKilometresPerMile;
    // An infinite or undefined velocity would be written as "inf" or "nan".
    if (!std::isfinite(velocity))
        return { SpeedCalibrateTexts::kNotAVelocity, {} };

    ZqvIniFile document;
    document.SetValue(kSection, "Velocity", FormatFixed2(velocity));
    document.SetValue(kSection, "Number", FormatInt(*number));
    document.SetValue(kSection, "Time", FormatInt(*minutes));
    document.SetValue(kSection, "Update", FormatInt(fields.updateVelocityOnly ? 1 : 0));
    ZqvMemFile text;
    document.WriteToMemFile(text);
    // The memory file's bytes become the returned text; the problem stays empty on this path.
    return { {}, std::string(text.Data(), static_cast<std::size_t>(text.Length())) };
}

bool SpeedCalibrateForm::Save(const std::filesystem::path& file, const std::string& text)
{
    return WriteFileAtomically(file, text.data(), text.size());
}
