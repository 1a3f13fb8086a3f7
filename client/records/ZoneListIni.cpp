/*
 * Turns a zone list into INI text and back. Writing checks every zone first, then sets the list
 * count and each zone's direction, point count and numbered point keys. Reading visits, per zone,
 * only the point indices whose x key exists, matching section and key names in any letter case,
 * and packs the points it keeps.
 */
#include "client/records/ZoneListIni.h"

#include "client/records/RecordIni.h"
#include "foundation/NumberText.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

constexpr const char* kListSection = "ZqvZone";

// prefix followed by the index as "%02d"
std::string IndexedName(std::string_view prefix, int32_t index)
{
    // Pads with one zero below ten: 7 gives "Zone07", 12 gives "Zone12".
    return std::string(prefix) + (index < 10 ? "0" : "") + FormatInt(index);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The index of a name made by IndexedName with this prefix (letters in any case).
std::optional<int32_t> IndexOfName(std::string_view name, std::string_view prefix)
{
    // At least two characters must follow the prefix, so "PointX5" is refused.
    if (name.size() < prefix.size() + 2 || !EqualsIgnoreCase(name.substr(0, prefix.size()), prefix))
        return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    int32_t index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The whole rest must be the number: "PointX0a" stops early and "PointX-1" parses as negative,
    // so both are refused.
    if (error != std::errc() || end != digits.data() + digits.size() || index < 0)
        return std::nullopt;
    // Rebuilding the name checks the padding: "PointX005" parses as 5 but rebuilds as "PointX05",
    // one character shorter, while "PointX100" rebuilds to its own length.
    if (IndexedName(prefix, index).size() != name.size())
        return std::nullopt; // leading zeros beyond the two-digit padding
    return index;
}

// Indices below announced of the x keys present in the zone's sections, ascending.
std::vector<int32_t> PresentPointIndices(const ZqvIniFile& document, const std::string& zoneName, int32_t announced)
{
    std::vector<int32_t> indices;
    // Every section with the zone's name counts, so keys spread over repeated sections are all
    // seen.
    for (const IniSection& section : document.Sections()) {
        if (!EqualsIgnoreCase(section.name, zoneName))
            continue;
        for (const IniProperty& property : section.properties) {
            const std::optional<int32_t> index = IndexOfName(property.key, "PointX");
            if (index && *index < announced)
                indices.push_back(*index);
        }
    }
    // Sorting and removing repeats visits each index once: keys PointX03, PointX01 and pointx01
    // give 1, then 3.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

ZqvZone ReadZone(const ZqvIniFile& document, int32_t position)
{
    const std::string name = IndexedName("Zone", position);
    ZqvZone zone {};
    zone.iDirection = ReadIntValue(document, name.c_str(), "iDirection", 0);
    const int32_t announced = ReadIntValue(document, name.c_str(), "iNumPoint", 0);
    // Absent x keys would be skipped anyway, so only the present ones are visited.
    for (const int32_t j : PresentPointIndices(document, name, announced)) {
        // The -1 fallback treats an empty x like a negative one. The y is read at the same index
        // j, so each y stays with its x, and an absent y is stored as -1.
        const int32_t x = ReadIntValue(document, name.c_str(), IndexedName("PointX", j).c_str(), -1);
        if (x < 0)
            continue;
        // iNumPoint counts only kept points, so a skipped x moves later points up: x kept at
        // indices 0 and 2 fills slots 0 and 1.
        zone.PointX[zone.iNumPoint] = x;
        zone.PointY[zone.iNumPoint] = ReadIntValue(document, name.c_str(), IndexedName("PointY", j).c_str(), -1);
        // Stops at 64 kept points even when more indices remain.
        if (++zone.iNumPoint == kMaxZonePoints)
            break;
    }
    return zone;
}

} // namespace

bool ZoneListToIni(const ZqvZone* zones, int32_t count, std::string& text)
{
    if (count < 0 || (count > 0 && zones == nullptr))
        return false;
    const std::span<const ZqvZone> list(zones, static_cast<std::size_t>(count));
    // All zones are checked before anything is written, so a failure leaves text untouched.
    if (std::any_of(list.begin(), list.end(),
            [](const ZqvZone& zone) { return zone.iNumPoint < 0 || zone.iNumPoint > kMaxZonePoints; }))
        return false;
    ZqvIniFile document;
    document.SetValue(kListSection, "iNumZone", FormatInt(count));
    for (int32_t i = 0; i < count; ++i) {
        const ZqvZone& zone = list[static_cast<std::size_t>(i)];
        const std::string name = IndexedName("Zone", i);
        document.SetValue(name, "iDirection", FormatInt(zone.iDirection));
        document.SetValue(name, "iNumPoint", FormatInt(zone.iNumPoint));
        for (int32_t j = 0; j < zone.iNumPoint; ++j) {
            document.SetValue(name, IndexedName("PointX", j), FormatInt(zone.PointX[j]));
            document.SetValue(name, IndexedName("PointY", j), FormatInt(zone.PointY[j]));
        }
    }
    return DocumentToText(document, text);
}

bool IniToZoneList(std::vector<ZqvZone>& out, const uint8_t* text, int32_t length)
{
    // Cleared first, so every failing return leaves an empty list.
    out.clear();
    ZqvIniFile document;
    if (!ParseReplyText(document, text, length))
        return false;
    const int32_t count = ReadIntValue(document, kListSection, "iNumZone", 0);
    if (count > kMaxZoneCount)
        return false;
    // A negative count reserves nothing, and the loop below adds no zone.
    out.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i)
        out.push_back(ReadZone(document, i));
    return true;
}
