/*
 * Reads and writes the XML camera-setting document that holds the minimum switch time and the list
 * of camera modes. ImportFromMemory parses the text with tinyxml2, turns each mode element into a
 * CameraSettingALS, and keeps its profiles, static profile and MCU commands. The manager's state
 * is replaced only after the whole document has been read. LoadFromFile sorts the file into
 * missing, refused or malformed before importing. ExportToMemory writes the same layout by hand,
 * with escaping. Register lists use "id=value;" text, and M0 commands are ";"-separated and kept
 * in angle brackets in memory.
 */
#include "settings/cameraswitching/ZqvCameraSettingManager.h"

#include "foundation/FileWriter.h"
#include "foundation/NumberText.h"
#include "foundation/ZqvFile.h"
#include "settings/cameraswitching/TextPieces.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

namespace {

using tinyxml2::XMLElement;

using TextPieces::Trim;

// A null element or an empty element gives an empty view, so callers need no null checks.
std::string_view TextOf(const XMLElement* element)
{
    const char* text = element != nullptr ? element->GetText() : nullptr;
    return text != nullptr ? std::string_view(text) : std::string_view();
}

// The number held by a child element; none when the element is absent or holds no text. Beyond the int32
// range a number saturates.
std::optional<int32_t> ChildNumber(const XMLElement* parent, const char* name)
{
    // Only the first child with that name is read. Its text is trimmed, so "<MinALS> 5 </MinALS>"
    // gives 5, while "<MinALS/>" gives none.
    const XMLElement* child = parent->FirstChildElement(name);
    const std::string_view text = Trim(TextOf(child));
    if (text.empty())
        return std::nullopt;
    return ParseLeadingInt(text);
}

// Escapes what would end or change an attribute or an element's text; CR as a reference, since a reader
// turns a raw one into a line feed.
void AppendEscaped(std::string& out, std::string_view text)
{
    // A single quote is not escaped, since every attribute is written in double quotes. LF and tab
    // pass through unchanged.
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            out += c;
        }
    }
}

// Writes one line of the form indent, "<tag>", the number, "</tag>", LF.
void AppendNumberLine(std::string& out, const char* indent, const char* tag, int32_t value)
{
    out += indent;
    out += '<';
    out += tag;
    out += '>';
    out += FormatInt(value);
    out += "</";
    out += tag;
    out += ">\n";
}

void AppendTextLine(std::string& out, const char* indent, const char* tag, std::string_view text)
{
    out += indent;
    out += '<';
    out += tag;
    out += '>';
    AppendEscaped(out, text);
    out += "</";
    out += tag;
    out += ">\n";
}

// Every entry ends in ';', so {5,7},{6,8} gives "5=7;6=8;". ParseRegisterList reads this back
// because the empty piece after the last ';' is skipped.
void AppendRegisterList(std::string& out, const SensorRegisterList& list)
{
    for (const SensorRegisterEntry& entry : list) {
        out += FormatInt(entry.id);
        out += '=';
        out += FormatInt(entry.value);
        out += ';';
    }
}

// The indent is always three tabs, the depth of the register children inside StaticProfile and
// Profile.
void AppendRegisterLine(std::string& out, const char* tag, const SensorRegisterList& list)
{
    out += "\t\t\t<";
    out += tag;
    out += '>';
    AppendRegisterList(out, list);
    out += "</";
    out += tag;
    out += ">\n";
}

// A profile needs its IR list, its color list and TimeSwitching. Without any of them it is
// dropped. TimeSwitching is clamped into range, and NumFrameSwitching is optional: when absent, it
// keeps the profile's default.
std::optional<CameraSettingProfile> ReadProfile(const XMLElement* element)
{
    const XMLElement* ir = element->FirstChildElement("IRSensorSetting");
    const XMLElement* color = element->FirstChildElement("ColorSensorSetting");
    const std::optional<int32_t> time = ChildNumber(element, "TimeSwitching");
    if (ir == nullptr || color == nullptr || !time)
        return std::nullopt;
    CameraSettingProfile profile;
    profile.m_arrIRSetting = ParseRegisterList(TextOf(ir));
    profile.m_arrColorSetting = ParseRegisterList(TextOf(color));
    profile.m_iTimeSwitching
        = std::clamp(*time, ZqvCameraSettingManager::kTimeSwitchingLow, ZqvCameraSettingManager::kTimeSwitchingHigh);
    if (const std::optional<int32_t> frames = ChildNumber(element, "NumFrameSwitching"))
        profile.m_iNumFrameSwitching = std::clamp(
            *frames, ZqvCameraSettingManager::kNumFrameSwitchingLow, ZqvCameraSettingManager::kNumFrameSwitchingHigh);
    return profile;
}

// The name and mode attributes are optional. enable is true only for the exact text "true", so
// "True" or "1" read as false. A mode without MinALS or MaxALS is dropped. A missing M0Setting or
// StaticProfile leaves an empty list or the default profile.
std::optional<CameraSettingALS> ReadMode(const XMLElement* element)
{
    CameraSettingALS mode;
    if (const char* name = element->Attribute("name"))
        mode.m_sName = name;
    const char* enable = element->Attribute("enable");
    mode.m_bEnable = enable != nullptr && std::string_view(enable) == "true";
    if (const char* number = element->Attribute("mode"))
        mode.m_iMode = ParseLeadingInt(number);
    const std::optional<int32_t> low = ChildNumber(element, "MinALS");
    const std::optional<int32_t> high = ChildNumber(element, "MaxALS");
    if (!low || !high)
        return std::nullopt;
    mode.m_iMinALS = *low;
    mode.m_iMaxALS = *high;
    mode.m_arrM0Setting = ParseM0Setting(TextOf(element->FirstChildElement("M0Setting")));
    if (const XMLElement* fixed = element->FirstChildElement("StaticProfile")) {
        mode.m_staticProfile.m_arrIRSetting = ParseRegisterList(TextOf(fixed->FirstChildElement("IRSensorSetting")));
        mode.m_staticProfile.m_arrColorSetting
            = ParseRegisterList(TextOf(fixed->FirstChildElement("ColorSensorSetting")));
    }
    // This loop visits every later sibling, whatever its name. Each one that has the three
    // children ReadProfile requires is kept as a profile.
    for (const XMLElement* profile = element->FirstChildElement("Profile"); profile != nullptr;
         profile = profile->NextSiblingElement()) {
        if (std::optional<CameraSettingProfile> read = ReadProfile(profile))
            mode.m_arrProfile.push_back(std::move(*read));
    }
    return mode;
}

} // namespace

// Assigning a default-constructed object puts every field back to its in-class default.
void CameraSettingProfile::Reset()
{
    *this = CameraSettingProfile();
}

void CameraSettingALS::Reset()
{
    *this = CameraSettingALS();
}

bool ZqvCameraSettingManager::ImportFromMemory(const char* text, std::size_t length)
{
    // Null or empty input is refused before parsing, and the current state is left as it was.
    if (text == nullptr || length == 0)
        return false;
    // The first argument makes tinyxml2 decode entities, so "&amp;" and "&#13;" from
    // ExportToMemory come back as '&' and CR. Whitespace in text is kept as written.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(text, length) != tinyxml2::XML_SUCCESS)
        return false;
    const XMLElement* root = document.FirstChildElement("CameraSetting");
    if (root == nullptr)
        return false;

    // When the element is absent, the default is kept; a value that is present is clamped into
    // range.
    int32_t minTime = kDefaultMinTimeSwitch;
    if (const std::optional<int32_t> value = ChildNumber(root, "MinTimeSwitchCameraALS"))
        minTime = std::clamp(*value, kMinTimeSwitchLow, kMinTimeSwitchHigh);
    std::printf("INFO-ZqvCameraSettingManager::ImportFromMemory: m_iMinTimeSwitchCameraALS = %d\n", minTime);

    std::vector<CameraSettingALS> modes;
    // Every sibling after the first CameraSettingALS is passed to ReadMode. Those with MinALS and
    // MaxALS become modes.
    for (const XMLElement* element = root->FirstChildElement("CameraSettingALS"); element != nullptr;
         element = element->NextSiblingElement()) {
        if (std::optional<CameraSettingALS> mode = ReadMode(element))
            modes.push_back(std::move(*mode));
    }
    // Both members are assigned only here, after every earlier return, so an import that fails
    // leaves both untouched.
    m_arrCameraSettingALS = std::move(modes);
    m_iMinTimeSwitchCameraALS = minTime;
    return true;
}

CameraSettingLoad ZqvCameraSettingManager::LoadFromFile(const std::filesystem::path& path)
{
    // When file_size fails, exists tells a file that is present but unreadable (Refused) from an
    // absent one (Missing).
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return std::filesystem::exists(path, error) ? CameraSettingLoad::Refused : CameraSettingLoad::Missing;
    // An empty file counts as Missing, the same as a file that does not exist.
    if (size == 0)
        return CameraSettingLoad::Missing;
    if (size > kMaxFileSize)
        return CameraSettingLoad::Refused;
    std::vector<uint8_t> bytes;
    // The size limit is checked again while reading, and a read that yields no bytes is treated as
    // Missing.
    if (!ZqvFile::ReadWholeFile(path, kMaxFileSize, bytes))
        return CameraSettingLoad::Refused;
    if (bytes.empty())
        return CameraSettingLoad::Missing;
    // A terminating zero is appended and is counted in the length passed to ImportFromMemory.
    bytes.push_back(0);
    return ImportFromMemory(reinterpret_cast<const char*>(bytes.data()), bytes.size()) ? CameraSettingLoad::Imported
                                                                                       : CameraSettingLoad::Malformed;
}

// The text is built in a local string and then moved into out, and the method returns true.
// Elements come in the order ReadMode reads them, and no XML declaration is written.
bool ZqvCameraSettingManager::ExportToMemory(std::string& out) const
{
    std::string text;
    text.reserve(1024);
    text += "<CameraSetting>\n";
    AppendNumberLine(text, "\t", "MinTimeSwitchCameraALS", m_iMinTimeSwitchCameraALS);
    for (const CameraSettingALS& mode : m_arrCameraSettingALS) {
        text += "\t<CameraSettingALS name=\"";
        AppendEscaped(text, mode.m_sName);
        text += "\" enable=\"";
        // This is written as exactly "true" or "false", matching the exact comparison in ReadMode.
        text += mode.m_bEnable ? "true" : "false";
        text += "\" mode=\"";
        text += FormatInt(mode.m_iMode);
        text += "\">\n";
        AppendNumberLine(text, "\t\t", "MinALS", mode.m_iMinALS);
        AppendNumberLine(text, "\t\t", "MaxALS", mode.m_iMaxALS);
        AppendTextLine(text, "\t\t", "M0Setting", FormatM0Setting(mode.m_arrM0Setting));
        // StaticProfile is written even when both of its lists are empty, although ReadMode also
        // accepts a mode without one.
        text += "\t\t<StaticProfile>\n";
        AppendRegisterLine(text, "IRSensorSetting", mode.m_staticProfile.m_arrIRSetting);
        AppendRegisterLine(text, "ColorSensorSetting", mode.m_staticProfile.m_arrColorSetting);
        text += "\t\t</StaticProfile>\n";
        for (const CameraSettingProfile& profile : mode.m_arrProfile) {
            text += "\t\t<Profile>\n";
            AppendRegisterLine(text, "IRSensorSetting", profile.m_arrIRSetting);
            AppendRegisterLine(text, "ColorSensorSetting", profile.m_arrColorSetting);
            AppendNumberLine(text, "\t\t\t", "TimeSwitching", profile.m_iTimeSwitching);
            AppendNumberLine(text, "\t\t\t", "NumFrameSwitching", profile.m_iNumFrameSwitching);
            text += "\t\t</Profile>\n";
        }
        text += "\t</CameraSettingALS>\n";
    }
    text += "</CameraSetting>\n";
    out = std::move(text);
    return true;
}

bool ZqvCameraSettingManager::ExportToFile(const std::filesystem::path& path) const
{
    std::string text;
    // The result is not checked, because ExportToMemory returns true.
    ExportToMemory(text);
    return WriteFileAtomically(path, text.data(), text.size());
}

// Items are split on ';', each item is split on '=' into its first two pieces, and both pieces are
// trimmed. "5=7; 6 = 8;;9" gives {5,7} and {6,8}; "9" has no second piece and is ignored.
SensorRegisterList ParseRegisterList(std::string_view text)
{
    SensorRegisterList list;
    TextPieces::ForEach(text, ';', [&](std::string_view item) {
        std::string_view parts[2];
        std::size_t count = 0;
        TextPieces::ForEach(item, '=', [&](std::string_view part) {
            parts[count++] = part;
            return count < 2;
        });
        if (count == 2)
            list.push_back({ ParseLeadingInt(Trim(parts[0])), ParseLeadingInt(Trim(parts[1])) });
        return true;
    });
    return list;
}

std::string FormatRegisterList(const SensorRegisterList& list)
{
    std::string text;
    AppendRegisterList(text, list);
    return text;
}

// Each nonblank item is trimmed and wrapped in angle brackets: " A ;B;" gives "<A>" and "<B>".
std::vector<std::string> ParseM0Setting(std::string_view text)
{
    std::vector<std::string> list;
    TextPieces::ForEach(text, ';', [&](std::string_view item) {
        const std::string_view command = Trim(item);
        if (!command.empty())
            list.push_back("<" + std::string(command) + ">");
        return true;
    });
    return list;
}

// This is the reverse of ParseM0Setting. Each entry loses one leading '<' and one trailing '>' and
// is followed by ';', so "<A>" becomes "A;". Entries shorter than two characters, such as "" or
// "<", are skipped, and an entry without brackets is written as it is.
std::string FormatM0Setting(const std::vector<std::string>& list)
{
    std::string text;
    for (const std::string& entry : list) {
        if (entry.size() < 2)
            continue;
        std::string_view command = entry;
        if (command.front() == '<')
            command.remove_prefix(1);
        if (!command.empty() && command.back() == '>')
            command.remove_suffix(1);
        text += command;
        text += ';';
    }
    return text;
}

bool IsSingleM0Command(std::string_view command)
{
    // True when the command has no ';', CR or LF, any of which would split it into several items
    // when it is read back.
    return command.find_first_of(";\r\n") == std::string_view::npos;
}
