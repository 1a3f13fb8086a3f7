#pragma once

#include "settings/maintenance/LensShadingFile.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace MaintenanceTexts {
inline constexpr const char* kFileError = "File Error";
inline constexpr const char* kUnableToOpen = "Unable to open file.";
inline constexpr const char* kTooLarge = "The file is larger than 4194304 bytes.";
inline constexpr const char* kCannotParse = "Cannot parse file\nPlease check the file format.";
inline constexpr const char* kGridSizeWarningTitle = "Grid Size Warning";
inline constexpr const char* kGridSizeWarning = "Warning, grid size looks not right (width x height x 4).";
inline constexpr const char* kUploaded = "Upload file successfully.";
inline constexpr const char* kCannotSendFile = "Cannot send file.";

inline constexpr const char* kCannotSendCommand = "Cannot send command";
inline constexpr const char* kCannotResetConnection = "Cannot reset conection";
inline constexpr const char* kCommandLineBreak = "The command cannot hold a line break.";

inline constexpr const char* kDefaultPort = "ttyACM0";
inline constexpr const char* kEnterPort = "Please enter the port.";
inline constexpr const char* kPortLineBreak = "The port cannot hold a line break.";
inline constexpr const char* kChooseFirmware = "Please choose the firmware file.";
inline constexpr const char* kCannotUpgrade = "Error: Cannot upgrade FW";
inline constexpr const char* kUpgradeReportTitle = "Upgrade FW M0";

inline constexpr const char* kFailToGet = "Fail to GET file.";
inline constexpr const char* kFailToWrite = "Fail to WRITE file.";
inline constexpr const char* kNotText
    = "The parameter text holds bytes that are not UTF-8 text; it cannot be edited here.";
} // namespace MaintenanceTexts

// The lens-shading dialog: the file last accepted, its bytes (sent as they are, never read again) and values.
class ColorLensShadingForm {
public:
    enum class Severity { Error, Warning };
    enum class Buttons { Ok, OkCancel };
    struct Message {
        std::string text;
        std::string title;
        Severity severity = Severity::Error;
        Buttons buttons = Buttons::Ok;

        bool operator==(const Message&) const = default;
    };

    // A chosen file: accepted (perhaps with a warning) or refused; a refusal keeps the earlier file.
    std::vector<Message> Choose(const std::filesystem::path& path);
    // A cancelled choice: nothing may be uploaded.
    void Cancel() { m_uploadEnabled = false; }

    bool UploadEnabled() const { return m_uploadEnabled; }
    // Empty until a file was accepted.
    const std::string& Path() const { return m_path; }
    const std::string& Bytes() const { return m_bytes; }
    const LensShadingFile::Info& Info() const { return m_info; }

private:
    std::string m_path;
    std::string m_bytes;
    LensShadingFile::Info m_info;
    bool m_uploadEnabled = false;
};

// The light-sensor controller console.
namespace LightSensorCommandForm {
// The problem text of a command that cannot travel as an INI value, else empty.
std::string Check(std::string_view command);
std::string ResponseLine(std::string_view command, std::string_view response);
} // namespace LightSensorCommandForm

// The light-sensor firmware upgrade.
namespace UpgradeLightSensorFWForm {
// The problem text of the port and firmware path, else empty.
std::string Check(std::string_view port, std::string_view firmwarePath);
// The report shown after a successful upgrade, line feeds between its lines.
std::string Report(std::string_view output);
} // namespace UpgradeLightSensorFWForm
