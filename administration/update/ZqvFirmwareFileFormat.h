#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One section of a firmware file: a 1036-byte header (type, reserved, data length, 1024-byte name) and
// its data.
struct FFFSection {
    static constexpr std::size_t kHeaderSize = 1036;
    static constexpr std::size_t kNameSize = 1024;

    int32_t type = 0;
    int32_t reserved = 0;
    int32_t length = 0;
    std::array<char, kNameSize> name {};
    std::vector<uint8_t> data;

    // The name up to its first NUL, within the field.
    std::string_view NameText() const;
};

// A firmware file (kinds 1 and 3): the 4228-byte header and the sections, read whole.
class ZqvFirmwareFileFormat {
public:
    static constexpr std::size_t kHeaderSize = 4228;
    static constexpr std::size_t kMagicSize = 128;
    static constexpr std::size_t kAppInfoOffset = 128;
    static constexpr std::size_t kAppInfoSize = 2048;
    static constexpr std::size_t kSectionCountOffset = 2176;
    static constexpr std::size_t kOperatingSystemOffset = 2180;
    static constexpr std::size_t kMachineHardwareOffset = 2244;
    static constexpr std::size_t kPlatformTextSize = 64; // of which the first 63 characters count

    static constexpr const char* kMagicFirmware = "Firmware File Format";
    static constexpr const char* kMagicVarnixSd = "VarnixSD Firmware File Format";
    static const char* const kDefaultAppInfo;

    ZqvFirmwareFileFormat();
    virtual ~ZqvFirmwareFileFormat() = default;

    // Frees the sections and writes the header defaults for the current version.
    void Reset();
    // False (and reset) when the file cannot be opened, has another magic, or a section is cut short.
    bool Load(const std::filesystem::path& path);
    bool Load(std::istream& in);

    // 0: "Firmware File Format", 1: "VarnixSD Firmware File Format".
    int32_t Version() const { return m_version; }
    const std::array<uint8_t, kHeaderSize>& Header() const { return m_header; }
    const std::vector<std::unique_ptr<FFFSection>>& Sections() const { return m_sections; }
    std::string OperatingSystem() const { return HeaderText(kOperatingSystemOffset, kPlatformTextSize - 1); }
    std::string MachineHardware() const { return HeaderText(kMachineHardwareOffset, kPlatformTextSize - 1); }

private:
    std::string HeaderText(std::size_t offset, std::size_t width) const;

    int32_t m_version = 0;
    std::array<uint8_t, kHeaderSize> m_header {};
    std::vector<std::unique_ptr<FFFSection>> m_sections;
};
