#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Update files written byte by byte from their layouts, for the tests.
class FileBytes {
public:
    FileBytes& U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<char>(v >> (8 * i)));
        return *this;
    }
    FileBytes& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    FileBytes& Raw(const std::string& bytes)
    {
        m_bytes += bytes;
        return *this;
    }
    // The text NUL-padded (or cut) to width bytes.
    FileBytes& Text(const std::string& text, std::size_t width)
    {
        std::string field = text.substr(0, width);
        field.resize(width, '\0');
        return Raw(field);
    }
    const std::string& Str() const { return m_bytes; }
    std::size_t Size() const { return m_bytes.size(); }

private:
    std::string m_bytes;
};

struct FixtureSection {
    int32_t type = 1;
    std::string name;
    std::string data;
};

inline std::string AppInfoBlock(const std::string& name, const std::string& version, const std::string& mac)
{
    return "<DSP Application>\t\t<Application Name>" + name + "</Application Name>\t\t<Version>" + version
        + "</Version>\t\t<MAC Address>" + mac + "</MAC Address>\t\t</DSP Application>";
}

// A firmware file: the 4228-byte header and the sections; count < 0 writes the number of sections given.
inline std::string FirmwareFile(const std::string& magic, const std::vector<FixtureSection>& sections,
    const std::string& os = {}, const std::string& hardware = {}, int32_t count = -1,
    const std::string& appInfo = AppInfoBlock("CamApp", "2.1.0", "00,50,C2,6E,41,61"))
{
    FileBytes bytes;
    bytes.Text(magic, 128).Text(appInfo, 2048);
    bytes.I32(count < 0 ? static_cast<int32_t>(sections.size()) : count);
    bytes.Text(os, 64).Text(hardware, 64).Text("", 1920);
    for (const FixtureSection& section : sections)
        bytes.I32(section.type)
            .I32(0)
            .I32(static_cast<int32_t>(section.data.size()))
            .Text(section.name, 1024)
            .Raw(section.data);
    return bytes.Str();
}

// An engine file: the magic, then (type, length, data) records.
inline std::string EngineFileBytes(const std::vector<std::pair<uint32_t, std::string>>& records)
{
    FileBytes bytes;
    bytes.U32(0x44332211u);
    for (const auto& [type, data] : records)
        bytes.U32(type).U32(static_cast<uint32_t>(data.size())).Raw(data);
    return bytes.Str();
}
