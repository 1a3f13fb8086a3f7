/*
 * Reads the site's time-zone list from an INI file: it collects the numeric suffixes of the Window
 * keys in section TimeZoneList, keeps those from 1 to Count, and pairs each Window<i> value with
 * Linux<i>. Section names and key prefixes compare without regard to case, and IndexOfLinuxName
 * looks a Linux name up the same way.
 */
#include "administration/timezone/TimeZoneList.h"

#include "foundation/NumberText.h"
#include "foundation/ZqvIniFile.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string_view>
#include <strings.h>

namespace {

constexpr std::string_view kSection = "TimeZoneList";
constexpr int32_t kNameSize = 256;

bool NamesEqual(std::string_view a, std::string_view b)
{
    // Lengths compare first, so strncasecmp only ever sees two views of equal size.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The index of a key "<prefix><decimal digits>", else 0.
int32_t KeyIndex(std::string_view key, std::string_view prefix)
{
    // For example Window12 gives 12, window3 gives 3, and Window or Window1a give 0, which the
    // 1-to-Count check later drops.
    if (key.size() <= prefix.size() || !NamesEqual(key.substr(0, prefix.size()), prefix))
        return 0;
    const std::string_view digits = key.substr(prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::max(ParseLeadingInt(digits), 0);
}

// The indices of the section's Window<i> keys, ascending: an entry needs its Window<i> key, so only these
// indices of 1 to Count can give one, however large Count is.
std::set<int32_t> WindowIndices(const ZqvIniFile& ini)
{
    std::set<int32_t> indices;
    for (const IniSection& section : ini.Sections()) {
        if (!NamesEqual(section.name, kSection))
            continue;
        for (const IniProperty& property : section.properties)
            indices.insert(KeyIndex(property.key, "Window"));
    }
    return indices;
}

std::string Value(const ZqvIniFile& ini, const std::string& key)
{
    char text[kNameSize];
    const int32_t length = ini.GetValue(kSection, key, "", text, kNameSize);
    return std::string(text, static_cast<std::size_t>(length));
}

} // namespace

std::vector<TimeZone> ReadTimeZoneList(const ZqvIniFile& ini)
{
    char countText[32];
    ini.GetValue(kSection, "Count", "", countText, sizeof countText);
    const int32_t count = ParseLeadingInt(countText);
    std::vector<TimeZone> zones;
    // With Count 3 and keys Window1, Window3 and Window7, only entries 1 and 3 are read.
    for (const int32_t i : WindowIndices(ini)) {
        if (i < 1 || i > count)
            continue;
        TimeZone zone { Value(ini, "Window" + FormatInt(i)), Value(ini, "Linux" + FormatInt(i)) };
        if (!zone.windowsName.empty() && !zone.linuxName.empty())
            zones.push_back(std::move(zone));
    }
    return zones;
}

std::vector<TimeZone> LoadTimeZoneList(const std::filesystem::path& file)
{
    ZqvIniFile ini;
    if (!ini.LoadFromFile(file))
        return {};
    return ReadTimeZoneList(ini);
}

std::size_t IndexOfLinuxName(const std::vector<TimeZone>& zones, const std::string& name)
{
    const auto found = std::find_if(
        zones.begin(), zones.end(), [&name](const TimeZone& zone) { return NamesEqual(zone.linuxName, name); });
    // An unknown name gives 0, the same as a match on the first entry.
    return found == zones.end() ? 0 : static_cast<std::size_t>(found - zones.begin());
}
