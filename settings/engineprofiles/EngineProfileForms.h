#pragma once

#include "foundation/EditableText.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The engine-profile switch in a profile text: section DSPParams, key m_iUseMissingPlateEngine.
namespace EngineProfileSwitch {

// The switch's integer value where an INI document would read it (the first DSPParams section holding the
// key); none when the key is missing or its value is empty.
std::optional<int32_t> Read(std::string_view text);

// The text with the switch set to value ("%d"): the key's line is changed in place where Read found it; a
// missing key is added at the end of the first DSPParams section, a missing section at the end of the text,
// each with the text's own line ending. Every other byte stays.
std::string Write(std::string_view text, int32_t value);

} // namespace EngineProfileSwitch

// The set-profile dialog: the local profiles and the unit's profile list.
struct ChangeProfileForm {
    struct DeviceProfiles {
        std::vector<std::string> names;
        std::optional<std::string> current;
        // False when the reply did not parse; names holds what was read before the fault.
        bool parsed = false;
    };

    // The names of the files of folder whose extension is ".ini" in any case; none when there is no folder.
    static std::vector<std::string> LocalProfiles(const std::filesystem::path& folder);
    // The profile list reply: ListName (texts) and CurrentProfileName (a text).
    static DeviceProfiles ParseDeviceProfiles(std::string_view json);
    // The problem text for an empty choice, else empty.
    static std::string CheckChoice(std::string_view name);
};

// The expert-settings dialog's working profile text and switch.
class ExportSettingsForm {
public:
    explicit ExportSettingsForm(std::string text);

    const std::string& Text() const { return m_text; }
    bool UseMissingPlate() const { return m_useMissingPlate; }
    // The check box state; the text is rewritten with it.
    void SetUseMissingPlate(bool use);
    // The profile text for the unit: the text with the switch rewritten.
    std::string TextToSend() const { return EngineProfileSwitch::Write(m_text, m_useMissingPlate ? 1 : 0); }
    // A text edited in the full editor; the check box follows its switch when present.
    void TakeEditedText(std::string text);

private:
    std::string m_text;
    bool m_useMissingPlate = false;
};

// The full-parameter editor: an unchanged text goes back as it came.
using ModifyParamsForm = EditableText;

namespace EngineProfileTexts {
inline constexpr const char* kCannotGetList = "Cannot get profile list on device.";
inline constexpr const char* kCannotParseList = "Cannot parse profile list on device.";
inline constexpr const char* kProfileEmpty = "Profile is empty. Please select profile.";
inline constexpr const char* kUploadSucceeded = "Upload Profile Succeeded!";
inline constexpr const char* kUploadFailed = "Upload Profile failed!";
inline constexpr const char* kChangeSucceeded = "Change Profile Succeeded!";
inline constexpr const char* kChangeFailed = "Change Profile failed!";
inline constexpr const char* kUpdateSucceeded = "Update successful !";
inline constexpr const char* kUpdateFailed = "Update Fail !";
inline constexpr const char* kCannotGetCurrent = "ERROR: Cannot get current QztEngineProfile.";
inline constexpr const char* kNotText = "The profile holds bytes that are not UTF-8 text; it cannot be edited here.";
} // namespace EngineProfileTexts
