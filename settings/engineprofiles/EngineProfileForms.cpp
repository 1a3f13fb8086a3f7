/*
 * Reads and rewrites the missing-plate switch in engine-profile INI text, and holds the plain
 * logic behind the profile dialogs. Read asks the INI document for the value. Write finds the same
 * key with its own line scan, FindSwitch, so that it can replace only the value's bytes, add the
 * key to the first DSPParams section, or append a new section, leaving every other byte alone.
 * ExportSettingsForm keeps its text and check box state in step through Read and Write.
 * ChangeProfileForm lists local .ini files and parses the unit's JSON profile list.
 */
#include "settings/engineprofiles/EngineProfileForms.h"

#include "foundation/NumberText.h"
#include "foundation/ZqvIniFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <limits>
#include <system_error>

namespace {

constexpr std::string_view kSection = "DSPParams";
constexpr std::string_view kKey = "m_iUseMissingPlateEngine";
// The switch's value is read into a buffer of this size.
constexpr int32_t kValueBufferSize = 16;

// Only these four bytes count as blanks; a form feed or vertical tab stays part of a name or
// value.
bool IsIniSpace(char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

// Folds only ASCII A to Z, so names compare without case and independent of locale; bytes above
// 127 pass unchanged.
char FoldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool NamesEqual(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char l, char r) { return FoldAscii(l) == FoldAscii(r); });
}

// [begin, end) without the blanks at either side.
void TrimRange(std::string_view text, std::size_t& begin, std::size_t& end)
{
    // Example: [0, 11) over "  key = 1\r\n" becomes [2, 9), the bytes "key = 1"; an all-blank line
    // ends with begin == end.
    while (begin < end && IsIniSpace(text[begin]))
        ++begin;
    while (end > begin && IsIniSpace(text[end - 1]))
        --end;
}

// A text with no LF at all gets CRLF; otherwise the first line decides, so "a\r\nb" gives CRLF and
// "a\nb" gives LF.
std::string LineEndingOf(std::string_view text)
{
    const std::size_t lf = text.find('\n');
    if (lf == std::string_view::npos)
        return "\r\n";
    return lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

// Where the switch sits in a profile text, found the way the INI document reads it.
struct SwitchPlace {
    // The value's bytes, when the key is present.
    std::optional<std::pair<std::size_t, std::size_t>> value;
    // After the last line of the first DSPParams section, when there is one.
    std::optional<std::size_t> sectionEnd;
};

SwitchPlace FindSwitch(std::string_view text)
{
    // The document reads up to the first 0 byte.
    const std::size_t size = strnlen(text.data(), text.size());
    SwitchPlace place;
    bool inSection = false;
    bool inFirstSection = false;
    bool sectionSeen = false;
    std::size_t pos = 0;
    // The scan stops at the first matching key, so a later copy of the key is never the one
    // replaced.
    while (pos < size && !place.value) {
        const std::size_t lf = text.find('\n', pos);
        // Each line runs up to and including its LF; an LF at or past the first 0 byte is ignored,
        // so the last line ends at size.
        const std::size_t next = lf == std::string_view::npos || lf >= size ? size : lf + 1;
        std::size_t begin = pos;
        std::size_t end = next;
        pos = next;
        TrimRange(text, begin, end);
        // Blank and ;-comment lines never move sectionEnd, so a key added by Write lands right
        // after the section's last key=value line, before any trailing comments or blanks.
        if (begin == end || text[begin] == ';')
            continue;
        if (text[begin] == '[') {
            // The ] is searched only up to the trimmed line end; a [ line without ] falls through
            // and may still be read as a key line.
            const std::size_t close = text.substr(0, end).find(']', begin + 1);
            if (close != std::string_view::npos) {
                // Any later header changes inSection; a second DSPParams section is still searched
                // for the key, but it never moves sectionEnd.
                inSection = NamesEqual(text.substr(begin + 1, close - begin - 1), kSection);
                inFirstSection = inSection && !sectionSeen;
                sectionSeen = sectionSeen || inSection;
                if (inFirstSection)
                    place.sectionEnd = next;
                continue;
            }
        }
        const std::size_t equals = text.substr(0, end).find('=', begin);
        if (!inSection || equals == std::string_view::npos)
            continue;
        // Every key line of the first section, whatever its key, moves the insertion point past
        // itself.
        if (inFirstSection)
            place.sectionEnd = next;
        std::size_t keyEnd = equals;
        std::size_t keyBegin = begin;
        TrimRange(text, keyBegin, keyEnd);
        if (!NamesEqual(text.substr(keyBegin, keyEnd - keyBegin), kKey))
            continue;
        std::size_t valueBegin = equals + 1;
        std::size_t valueEnd = end;
        // For "m_iUseMissingPlateEngine = 1\r\n" the range covers just "1", so Write keeps the
        // spaces and the CRLF.
        TrimRange(text, valueBegin, valueEnd);
        place.value = std::make_pair(valueBegin, valueEnd);
    }
    return place;
}

} // namespace

namespace EngineProfileSwitch {

std::optional<int32_t> Read(std::string_view text)
{
    // The INI document takes an int32_t length, so a longer text reads as having no switch.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    ZqvIniFile document;
    document.ParseFromMemory(text.data(), static_cast<int32_t>(text.size()));
    char value[kValueBufferSize] = {};
    // A result of 0 or less is read as no switch.
    if (document.GetValue(kSection, kKey, "", value, kValueBufferSize) <= 0)
        return std::nullopt;
    return ParseLeadingInt(value);
}

std::string Write(std::string_view text, int32_t value)
{
    const std::string number = FormatInt(value);
    const SwitchPlace place = FindSwitch(text);
    std::string out(text);
    // A found value is replaced in place: "m_iUseMissingPlateEngine=0" written with 1 becomes
    // "m_iUseMissingPlateEngine=1", and no other byte moves.
    if (place.value) {
        out.replace(place.value->first, place.value->second - place.value->first, number);
        return out;
    }
    const std::string eol = LineEndingOf(text);
    std::string added;
    std::size_t at = 0;
    if (place.sectionEnd) {
        at = *place.sectionEnd;
        added = std::string(kKey) + "=" + number + eol;
    } else {
        // With no section, the new section goes at the first 0 byte, and any bytes after that 0
        // stay after the insertion.
        at = strnlen(text.data(), text.size());
        added = "[" + std::string(kSection) + "]" + eol + std::string(kKey) + "=" + number + eol;
    }
    // When the last line has no line ending, one is put first. Example: "[DSPParams]\r\nA=1" gives
    // sectionEnd 16, the end of the text, so "\r\nm_iUseMissingPlateEngine=1\r\n" is appended
    // there. An empty text gets no leading line ending.
    if (at > 0 && text[at - 1] != '\n')
        added.insert(0, eol);
    out.insert(at, added);
    return out;
}

} // namespace EngineProfileSwitch

std::vector<std::string> ChangeProfileForm::LocalProfiles(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // An error while opening or stepping the folder ends the listing quietly and keeps the names
    // found so far; a missing folder gives none.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The name must be longer than ".ini" itself, so a file named just ".ini" is left out,
        // while "A.INI" is kept.
        if (name.size() > 4 && NamesEqual(std::string_view(name).substr(name.size() - 4), ".ini")
            && it->is_regular_file(error))
            names.push_back(name);
    }
    // Sorted by byte value, so "Z.ini" comes before "a.ini".
    std::sort(names.begin(), names.end());
    return names;
}

ChangeProfileForm::DeviceProfiles ChangeProfileForm::ParseDeviceProfiles(std::string_view json)
{
    DeviceProfiles profiles;
    // With exceptions off, bad JSON parses to a discarded value that fails is_object, so the
    // result is empty and not parsed.
    const nlohmann::json reply = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (!reply.is_object() || !reply.contains("ListName") || !reply["ListName"].is_array())
        return profiles;
    for (const nlohmann::json& name : reply["ListName"]) {
        // A non-text entry stops the parse with parsed false; ["a", 3] leaves names holding "a".
        if (!name.is_string())
            return profiles;
        profiles.names.push_back(name.get<std::string>());
    }
    // Without a text CurrentProfileName, the names stay but parsed stays false.
    if (!reply.contains("CurrentProfileName") || !reply["CurrentProfileName"].is_string())
        return profiles;
    profiles.current = reply["CurrentProfileName"].get<std::string>();
    profiles.parsed = true;
    return profiles;
}

std::string ChangeProfileForm::CheckChoice(std::string_view name)
{
    return name.empty() ? EngineProfileTexts::kProfileEmpty : "";
}

ExportSettingsForm::ExportSettingsForm(std::string text)
    : m_text(std::move(text))
    , m_useMissingPlate(EngineProfileSwitch::Read(m_text).value_or(0) != 0)
{
}

void ExportSettingsForm::SetUseMissingPlate(bool use)
{
    m_useMissingPlate = use;
    // The text is rewritten at once, so Text() and the full editor already show the new switch
    // before any Update.
    m_text = TextToSend();
}

void ExportSettingsForm::TakeEditedText(std::string text)
{
    m_text = std::move(text);
    if (const auto value = EngineProfileSwitch::Read(m_text))
        m_useMissingPlate = *value != 0;
}
