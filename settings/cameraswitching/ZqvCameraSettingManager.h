#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// One sensor register of a profile: the register id and its value.
struct SensorRegisterEntry {
    int32_t id = 0;
    int32_t value = 0;

    friend bool operator==(const SensorRegisterEntry&, const SensorRegisterEntry&) = default;
};

using SensorRegisterList = std::vector<SensorRegisterEntry>;

// One sensor profile: the registers of the IR and the Color sensor, held for a time and a number of frames.
class CameraSettingProfile {
public:
    static constexpr int32_t kDefaultTimeSwitching = 200;
    static constexpr int32_t kDefaultNumFrameSwitching = 3;

    // Empty lists, 200 ms, 3 frames.
    void Reset();

    SensorRegisterList m_arrIRSetting;
    SensorRegisterList m_arrColorSetting;
    int32_t m_iTimeSwitching = kDefaultTimeSwitching;
    int32_t m_iNumFrameSwitching = kDefaultNumFrameSwitching;

    friend bool operator==(const CameraSettingProfile&, const CameraSettingProfile&) = default;
};

// One camera mode: a light range, its M0 commands, a static profile and a sequence of timed profiles.
class CameraSettingALS {
public:
    static constexpr int32_t kDefaultMaxALS = 65000;

    // Every field back to its default.
    void Reset();

    std::string m_sName;
    bool m_bEnable = false;
    int32_t m_iMode = 0;
    int32_t m_iMinALS = 0;
    int32_t m_iMaxALS = kDefaultMaxALS;
    // Entries read from a document are held as "<command>"; typed ones as typed.
    std::vector<std::string> m_arrM0Setting;
    // Only its two lists are written and read.
    CameraSettingProfile m_staticProfile;
    std::vector<CameraSettingProfile> m_arrProfile;

    friend bool operator==(const CameraSettingALS&, const CameraSettingALS&) = default;
};

// How reading a camera-setting file went.
enum class CameraSettingLoad {
    Imported,
    // No file, or an empty one: there is no document yet.
    Missing,
    // Larger than the size limit, or unreadable.
    Refused,
    // A document that does not parse or has no "CameraSetting" root.
    Malformed,
};

// The camera-switching document: the camera modes and the minimum switching time.
class ZqvCameraSettingManager {
public:
    static constexpr std::uintmax_t kMaxFileSize = 10485760;
    static constexpr int32_t kDefaultMinTimeSwitch = 10;
    static constexpr int32_t kMinTimeSwitchLow = 1;
    static constexpr int32_t kMinTimeSwitchHigh = 3600;
    static constexpr int32_t kTimeSwitchingLow = 20;
    static constexpr int32_t kTimeSwitchingHigh = 1000000;
    static constexpr int32_t kNumFrameSwitchingLow = 1;
    static constexpr int32_t kNumFrameSwitchingHigh = 100;

    ZqvCameraSettingManager() = default;
    virtual ~ZqvCameraSettingManager() = default;
    ZqvCameraSettingManager(const ZqvCameraSettingManager&) = default;
    ZqvCameraSettingManager(ZqvCameraSettingManager&&) = default;
    ZqvCameraSettingManager& operator=(const ZqvCameraSettingManager&) = default;
    ZqvCameraSettingManager& operator=(ZqvCameraSettingManager&&) = default;

    // Replaces the document by the parse of the text; false (document unchanged) when the text does not
    // parse or has no "CameraSetting" root element.
    bool ImportFromMemory(const char* text, std::size_t length);
    // Reads a whole file of 1 to kMaxFileSize bytes and imports it; on any failure the document is unchanged.
    bool ImportFromFile(const std::filesystem::path& path) { return LoadFromFile(path) == CameraSettingLoad::Imported; }
    CameraSettingLoad LoadFromFile(const std::filesystem::path& path);

    // The document's XML text: tabs, "\n" line ends, no declaration; names and commands escaped.
    bool ExportToMemory(std::string& out) const;
    // Writes the text through a temporary file renamed into place; false when any step fails (the previous
    // file then stays as it was).
    bool ExportToFile(const std::filesystem::path& path) const;

    std::vector<CameraSettingALS> m_arrCameraSettingALS;
    int32_t m_iMinTimeSwitchCameraALS = kDefaultMinTimeSwitch;
};

// "id=value" items separated by ";"; items without both texts are dropped.
SensorRegisterList ParseRegisterList(std::string_view text);
// Each entry as "%d=%d;".
std::string FormatRegisterList(const SensorRegisterList& list);
// Items separated by ";", trimmed, empty ones dropped, each held as "<item>".
std::vector<std::string> ParseM0Setting(std::string_view text);
// Each entry of two or more characters, one leading "<" and one trailing ">" removed, followed by ";".
std::string FormatM0Setting(const std::vector<std::string>& list);
// Whether an M0 command typed by the operator stays one command in the document (no ";" or line break).
bool IsSingleM0Command(std::string_view command);
