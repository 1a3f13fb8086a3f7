#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ZqvMemFile;

struct IniProperty {
    std::string key;
    std::string value;
};

struct IniSection {
    std::string name;
    std::vector<IniProperty> properties;
};

// The system's INI dialect: sections and keys keep the order in which they were read or added,
// duplicates stay, names compare case-insensitively (ASCII letters only), text is written with CR LF.
class ZqvIniFile {
public:
    ZqvIniFile() = default;
    virtual ~ZqvIniFile() = default;

    bool ParseFromMemory(const char* text, int32_t length);
    bool LoadFromFile(const std::filesystem::path& path);
    bool SaveToFile(const std::filesystem::path& path) const;
    bool WriteToMemFile(ZqvMemFile& out) const;

    // Copies the value (or the default) into out, cut to outSize - 1 bytes; returns its length.
    int32_t GetValue(std::string_view section, std::string_view key, std::string_view defaultValue, char* out,
                     int32_t outSize) const;
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);
    void Clear();

    const std::vector<IniSection>& Sections() const { return m_sections; }

private:
    std::vector<IniSection> m_sections;
};
