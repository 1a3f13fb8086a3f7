/*
 * Writes and reads the CR LF INI text. Text emits the sections and keys in the order given. Value
 * scans the text line by line, tracks whether the last header matched, and returns the first
 * matching key's value.
 */
#include "sim/UnitSimIni.h"

#include <algorithm>
#include <cctype>

namespace UnitSimIni {
namespace {

std::string_view Trim(std::string_view text)
{
    // CR counts as blank, so LF-only and CR LF text read the same way.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool SameName(std::string_view a, std::string_view b)
{
    // The two-range form of std::equal returns false for names of different lengths.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::string Text(const std::vector<Section>& sections)
{
    std::string text;
    for (const Section& section : sections) {
        text += "[" + section.name + "]\r\n";
        for (const auto& [key, value] : section.keys)
            text += key + "=" + value + "\r\n";
    }
    return text;
}

std::optional<std::string> Value(std::string_view text, std::string_view section, std::string_view key)
{
    bool inSection = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // With no newline left, find gives npos, so the line takes the rest of the text and the
        // loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Every header resets inSection, and a later header with the same name turns it on again,
        // so keys in a repeated section are still found.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            inSection = SameName(line.substr(1, line.size() - 2), section);
            continue;
        }
        const std::size_t equals = line.find('=');
        // The first matching key wins; "key=" yields an empty string, not nullopt.
        if (inSection && equals != std::string_view::npos && SameName(Trim(line.substr(0, equals)), key))
            return std::string(Trim(line.substr(equals + 1)));
    }
    return std::nullopt;
}

} // namespace UnitSimIni
