/*
 * Holds the checks behind the maintenance dialogs, kept apart from their widgets: choosing a
 * lens-shading file, checking a light-sensor command or upgrade port, and building the texts shown
 * with a response or an upgrade report.
 */
#include "settings/maintenance/MaintenanceForms.h"

namespace {

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

std::vector<ColorLensShadingForm::Message> ColorLensShadingForm::Choose(const std::filesystem::path& path)
{
    using namespace MaintenanceTexts;
    std::string bytes;
    switch (LensShadingFile::Read(path, bytes)) {
    case LensShadingFile::ReadStatus::Read:
        break;
    case LensShadingFile::ReadStatus::TooLarge:
        return { { kTooLarge, kFileError } };
    case LensShadingFile::ReadStatus::Unreadable:
        return { { kUnableToOpen, kFileError, Severity::Error, Buttons::OkCancel } };
    }
    const LensShadingFile::Check check = LensShadingFile::Examine(bytes);
    if (check.verdict == LensShadingFile::Verdict::Unreadable)
        return { { kUnableToOpen, kFileError, Severity::Error, Buttons::OkCancel } };
    if (check.verdict == LensShadingFile::Verdict::NotParsed)
        return { { kCannotParse, kFileError } };

    // State changes only from here on, so every refusal above keeps the earlier path, bytes,
    // values and upload flag. A grid-size warning still accepts the file.
    m_path = path.string();
    m_bytes = std::move(bytes);
    m_info = check.info;
    m_uploadEnabled = true;
    if (check.gridSizeLooksWrong)
        return { { kGridSizeWarning, kGridSizeWarningTitle, Severity::Warning } };
    return {};
}

namespace LightSensorCommandForm {

std::string Check(std::string_view command)
{
    return HasLineBreak(command) ? MaintenanceTexts::kCommandLineBreak : "";
}

std::string ResponseLine(std::string_view command, std::string_view response)
{
    // Command X and response Y give "X Response:Y", with no space after the colon.
    return std::string(command).append(" Response:").append(response);
}

} // namespace LightSensorCommandForm

namespace UpgradeLightSensorFWForm {

std::string Check(std::string_view port, std::string_view firmwarePath)
{
    // An empty port, or one of only spaces and tabs, asks for a port; line breaks are checked only
    // after that.
    if (port.find_first_not_of(" \t") == std::string_view::npos)
        return MaintenanceTexts::kEnterPort;
    if (HasLineBreak(port))
        return MaintenanceTexts::kPortLineBreak;
    if (firmwarePath.empty())
        return MaintenanceTexts::kChooseFirmware;
    return {};
}

std::string Report(std::string_view output)
{
    // The heading, then a line of 45 dashes, then the output as it came.
    return "Finish Upgrade FW for M0\n" + std::string(45, '-') + "\n" + std::string(output);
}

} // namespace UpgradeLightSensorFWForm
