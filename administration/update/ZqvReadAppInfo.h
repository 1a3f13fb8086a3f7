#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>

// The application-information block of an update file: the text between "<DSP Application>" and
// "</DSP Application>", with the application name, version, MAC address and CC version elements.
class ZqvReadAppInfo {
public:
    static constexpr std::size_t kMaxBlock = 10239;
    static constexpr std::size_t kMaxName = 255;
    static constexpr std::size_t kMaxVersion = 127;
    static constexpr std::size_t kMaxMacText = 31;
    static constexpr const char* kUnknownCcVersion = "?.?.??????.????";
    // The file is searched in pieces of this size, never loaded whole.
    static constexpr std::size_t kSearchPiece = 64 * 1024;

    virtual ~ZqvReadAppInfo() = default;

    // Fills name, version, MAC and CC version; false when the file cannot be read, holds no block, or
    // the block lacks the name, the version or a MAC address of six hexadecimal numbers.
    bool Read(const std::filesystem::path& path);
    bool Read(std::istream& in);
    // The same from a block's text (what lies between the two tags).
    bool ReadBlock(std::string_view block);

    bool Valid() const { return m_valid != 0; }
    const std::string& Block() const { return m_block; }
    const std::string& Name() const { return m_name; }
    const std::string& Version() const { return m_version; }
    const std::string& CcVersion() const { return m_ccVersion; }
    const uint8_t (&Mac() const)[6] { return m_mac; }

private:
    void Clear();

    std::string m_block;
    int32_t m_valid = 0;
    std::string m_name;
    std::string m_version;
    std::string m_ccVersion;
    uint8_t m_mac[6] = {};
};

// Six hexadecimal numbers separated by commas and/or blanks; each number's low byte. False for fewer
// than six numbers or a piece that is not a hexadecimal number.
bool ParseMacNumbers(std::string_view text, uint8_t (&mac)[6]);
