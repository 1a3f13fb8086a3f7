/*
 * Reads and writes INI text into an ordered list of sections, each with an ordered list of
 * key/value pairs. ParseFromMemory and LoadFromFile replace the list. GetValue and SetValue query
 * and edit it. WriteToMemFile and SaveToFile print it back out with CR LF lines. Lookups go
 * through NamesEqual, so matching ignores ASCII case and surrounding blanks.
 */
#include "foundation/ZqvIniFile.h"

#include "foundation/FileWriter.h"
#include "foundation/ZqvFile.h"
#include "foundation/ZqvMemFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>

namespace {

// Files larger than this are refused by LoadFromFile.
constexpr std::size_t kMaxIniFileSize = 64u * 1024u * 1024u;

bool IsIniSpace(char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsIniSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsIniSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

char FoldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool NamesEqual(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char l, char r) { return FoldAscii(l) == FoldAscii(r); });
}

// Adds one line of the document's text to the buffer; false when the buffer refuses it.
bool WriteLine(ZqvMemFile& out, std::initializer_list<std::string_view> parts)
{
    std::string line;
    for (std::string_view part : parts)
        line.append(part);
    // Write takes an int32 length, so a longer line is refused instead of being cut.
    if (line.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        return false;
    return out.Write(line.data(), static_cast<int32_t>(line.size()));
}

} // namespace

bool ZqvIniFile::ParseFromMemory(const char* text, int32_t length)
{
    Clear();
    if (text == nullptr || length < 1)
        return true;
    // The text ends at its first 0 byte or after length bytes.
    const std::string_view all(text, strnlen(text, static_cast<std::size_t>(length)));

    IniSection* current = nullptr;
    std::size_t pos = 0;
    // Each line runs up to and including its LF. Trimming then drops the LF and any CR, so both LF
    // and CR LF text parse.
    while (pos < all.size()) {
        const std::size_t lf = all.find('\n', pos);
        const std::size_t end = lf == std::string_view::npos ? all.size() : lf + 1;
        const std::string_view line = Trim(all.substr(pos, end - pos));
        pos = end;

        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            // The name is the text between '[' and the first ']', untrimmed; anything after ']' is
            // ignored. A '[' line without ']' is read like any other line below.
            const std::size_t close = line.find(']', 1);
            if (close != std::string_view::npos) {
                m_sections.push_back(IniSection { std::string(line.substr(1, close - 1)), {} });
                // current is reset after each push_back, so it never points into storage that
                // growth has moved.
                current = &m_sections.back();
                continue;
            }
        }
        // Pairs before the first section header are dropped.
        if (current == nullptr)
            continue;
        // Splits at the first '=', so "a = b=c" gives key "a" and value "b=c".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        current->properties.push_back(
            IniProperty { std::string(Trim(line.substr(0, equals))), std::string(Trim(line.substr(equals + 1))) });
    }
    return true;
}

bool ZqvIniFile::LoadFromFile(const std::filesystem::path& path)
{
    std::vector<uint8_t> text;
    // An empty file counts as a failure. The limit keeps the size, and so the cast below, within
    // int32.
    if (!ZqvFile::ReadWholeFile(path, kMaxIniFileSize, text) || text.empty())
        return false;
    // The added 0 makes strnlen in ParseFromMemory stop inside the buffer.
    text.push_back(0);
    return ParseFromMemory(reinterpret_cast<const char*>(text.data()), static_cast<int32_t>(text.size() - 1));
}

bool ZqvIniFile::SaveToFile(const std::filesystem::path& path) const
{
    ZqvMemFile text;
    if (!WriteToMemFile(text))
        return false;
    return WriteFileAtomically(path, text.Data(), static_cast<std::size_t>(text.Length()));
}

bool ZqvIniFile::WriteToMemFile(ZqvMemFile& out) const
{
    for (const IniSection& section : m_sections) {
        // Names are written as stored, with no blank line between sections. Duplicates are written
        // as well.
        if (!WriteLine(out, { "[", section.name, "]\r\n" }))
            return false;
        for (const IniProperty& property : section.properties) {
            if (!WriteLine(out, { property.key, "=", property.value, "\r\n" }))
                return false;
        }
    }
    return true;
}

int32_t ZqvIniFile::GetValue(
    std::string_view section, std::string_view key, std::string_view defaultValue, char* out, int32_t outSize) const
{
    if (out == nullptr || outSize <= 0)
        return 0;
    // One byte is kept for the terminating 0 that the memset supplies.
    const auto room = static_cast<std::size_t>(outSize) - 1;
    std::memset(out, 0, static_cast<std::size_t>(outSize));

    std::string_view text = defaultValue;
    section = Trim(section);
    key = Trim(key);
    bool found = false;
    // Sections are searched in order. A section with the name but without the key does not stop
    // the search. Within a section the first matching key wins.
    for (auto s = m_sections.begin(); s != m_sections.end() && !found; ++s) {
        if (!NamesEqual(s->name, section))
            continue;
        const auto p = std::find_if(s->properties.begin(), s->properties.end(),
            [key](const IniProperty& property) { return NamesEqual(property.key, key); });
        if (p != s->properties.end()) {
            text = p->value;
            found = true;
        }
    }
    const std::size_t copied = std::min(text.size(), room);
    if (copied > 0)
        std::memcpy(out, text.data(), copied);
    // Example: outSize 4 and value "hello" give "hel" and a result of 3.
    return static_cast<int32_t>(strnlen(out, copied));
}

bool ZqvIniFile::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    section = Trim(section);
    key = Trim(key);
    value = Trim(value);

    auto s = std::find_if(m_sections.begin(), m_sections.end(),
        [section](const IniSection& candidate) { return NamesEqual(candidate.name, section); });
    if (s == m_sections.end()) {
        m_sections.push_back(IniSection { std::string(section), {} });
        // A missing section is added at the end and then receives the key.
        s = std::prev(m_sections.end());
    }
    auto p = std::find_if(s->properties.begin(), s->properties.end(),
        [key](const IniProperty& property) { return NamesEqual(property.key, key); });
    if (p == s->properties.end()) {
        s->properties.push_back(IniProperty { std::string(key), std::string(value) });
    } else {
        // The stored key takes the new spelling, so a later save writes it in the caller's case.
        p->key = key;
        p->value = value;
    }
    return true;
}

void ZqvIniFile::Clear()
{
    m_sections.clear();
}
