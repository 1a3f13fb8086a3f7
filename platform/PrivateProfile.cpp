#include "platform/PrivateProfile.h"

#include "foundation/FileWriter.h"
#include "foundation/NumberText.h"
#include "foundation/ZqvIniFile.h"
#include "foundation/ZqvMemFile.h"

#include <algorithm>
#include <limits>
#include <system_error>

namespace {

// Longest value text the integer rule looks at.
constexpr int32_t kIntTextSize = 256;

// The key's value, else the default, cut to bufferSize - 1 bytes.
std::string ReadValue(std::string_view section, std::string_view key, std::string_view defaultValue, int32_t bufferSize,
    const ZqvIniFile& ini)
{
    std::string text(static_cast<std::size_t>(bufferSize), '\0');
    text.resize(static_cast<std::size_t>(ini.GetValue(section, key, defaultValue, text.data(), bufferSize)));
    return text;
}

std::string ReadValue(std::string_view section, std::string_view key, std::string_view defaultValue, int32_t bufferSize,
    const std::filesystem::path& file)
{
    ZqvIniFile ini;
    // A file that does not load leaves the document empty.
    ini.LoadFromFile(file);
    return ReadValue(section, key, defaultValue, bufferSize, ini);
}

template <class Source>
int32_t ReadInt(std::string_view section, std::string_view key, int32_t defaultValue, const Source& source)
{
    // A missing key and an empty value both read as "".
    const std::string text = ReadValue(section, key, "", kIntTextSize, source);
    return text.empty() ? defaultValue : ParseLeadingInt(text);
}

bool HasLineBreakOrNul(std::string_view text)
{
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Names and values that read back as written: no line breaks, a section without "]", a key without "="
// that does not start a comment or a section line.
bool WritableEntry(std::string_view section, std::string_view key, std::string_view value)
{
    if (section.empty() || key.empty() || HasLineBreakOrNul(section) || HasLineBreakOrNul(key)
        || HasLineBreakOrNul(value))
        return false;
    return section.find(']') == std::string_view::npos && key.find('=') == std::string_view::npos && key.front() != ';'
        && key.front() != '[';
}

} // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
    int32_t bufferSize, const std::filesystem::path& file)
{
    return bufferSize > 0 ? ReadValue(section, key, defaultValue, bufferSize, file) : std::string();
}

int32_t GetPrivateProfileInt(
    std::string_view section, std::string_view key, int32_t defaultValue, const std::filesystem::path& file)
{
    return ReadInt(section, key, defaultValue, file);
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
    int32_t bufferSize, const ZqvIniFile& loaded)
{
    return bufferSize > 0 ? ReadValue(section, key, defaultValue, bufferSize, loaded) : std::string();
}

int32_t GetPrivateProfileInt(
    std::string_view section, std::string_view key, int32_t defaultValue, const ZqvIniFile& loaded)
{
    return ReadInt(section, key, defaultValue, loaded);
}

bool WritePrivateProfileString(
    std::string_view section, std::string_view key, std::string_view value, const std::filesystem::path& file)
{
    if (!WritableEntry(section, key, value))
        return false;
    ZqvIniFile ini;
    std::error_code error;
    const bool exists = std::filesystem::exists(file, error);
    if (error)
        return false;
    // An existing file that does not load is kept as it is rather than replaced by the one key.
    if (exists && std::filesystem::file_size(file, error) > 0 && !ini.LoadFromFile(file))
        return false;
    if (error || !ini.SetValue(section, key, value))
        return false;
    ZqvMemFile text;
    if (!ini.WriteToMemFile(text))
        return false;
    return WriteFileAtomically(file, text.Data(), static_cast<std::size_t>(text.Length()));
}

bool ClearReadOnlyAttribute(const std::filesystem::path& file)
{
    std::error_code error;
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, error);
    return !error;
}
