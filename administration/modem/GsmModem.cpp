/*
 * Builds the shell lines of the modem dialog and steps through them. GsmModemSteps keeps the
 * current step and the modem's port. Enter records a step and returns its line, and Next reads the
 * finished line's output to choose the following step. A refresh runs the port line, the existence
 * check, the creation when needed, the modem state and the connection state; a change runs the APN
 * line and then a refresh. The settings functions read the default APN from Config.ini.
 */
#include "administration/modem/GsmModem.h"

#include "administration/shell/ShellOutput.h"
#include "administration/shell/ShellQuote.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"

namespace GsmLines {

std::string CreateConnection(std::string_view apn, std::string_view port)
{
    // The output of nmcli is silenced and only 0 or 1 is echoed. Next does not read it, since
    // creation always moves on to the modem status.
    return "nmcli connection add type gsm con-name LTE_Connection apn " + ShellQuote(apn) + " ifname "
        + ShellQuote(port) + " > /dev/null 2>&1 && echo 0 || echo 1";
}

std::string ChangeApn(std::string_view apn)
{
    // Because of &&, a failed modify leaves the connection untouched, and a failed down skips the
    // up.
    return "nmcli con mod LTE_Connection gsm.apn " + ShellQuote(apn)
        + " && nmcli con down LTE_Connection && nmcli con up LTE_Connection";
}

} // namespace GsmLines

GsmModemSteps::GsmModemSteps(std::string defaultApn)
    : m_defaultApn(std::move(defaultApn))
{
}

GsmModemSteps::Line GsmModemSteps::Enter(Step step)
{
    m_step = step;
    switch (step) {
    case Step::PrimaryPort:
        // The port line is not shown but clears the log, so each refresh starts with an empty log.
        return { std::string(GsmLines::kPrimaryPort), false, true };
    case Step::Exists:
        return { std::string(GsmLines::kConnectionExists) };
    case Step::Create:
        // Uses m_port, so Create is reached only after PrimaryPort has stored it.
        return { GsmLines::CreateConnection(m_defaultApn, m_port) };
    case Step::ModemStatus:
        return { std::string(GsmLines::kModemStatus), true };
    case Step::ConnectionStatus:
        return { std::string(GsmLines::kConnectionStatus), true };
    case Step::Change:
    // Change and Idle have no line of their own; an empty Line is returned.
    case Step::Idle:
        break;
    }
    return {};
}

GsmModemSteps::Line GsmModemSteps::StartRefresh()
{
    return Enter(Step::PrimaryPort);
}

std::optional<GsmModemSteps::Line> GsmModemSteps::StartChange(std::string_view apn)
{
    if (apn.empty())
        return std::nullopt;
    m_step = Step::Change;
    return Line { GsmLines::ChangeApn(apn) };
}

std::optional<GsmModemSteps::Line> GsmModemSteps::Next(std::string_view output, std::string& message)
{
    message.clear();
    switch (m_step) {
    case Step::Change:
        // Whatever the change printed, a refresh follows to show the new state.
        return StartRefresh();
    case Step::PrimaryPort: {
        std::string_view port = ShellOutput::FirstLine(output);
        // Spaces and tabs are trimmed from both ends: " abc\t" becomes "abc", and an all-blank
        // line becomes empty.
        const std::size_t first = port.find_first_not_of(" \t");
        port = first == std::string_view::npos ? std::string_view()
                                               : port.substr(first, port.find_last_not_of(" \t") - first + 1);
        if (port.empty()) {
            message = kNoModemText;
            // Without a port the refresh stops here with the no-modem text.
            m_step = Step::Idle;
            return std::nullopt;
        }
        m_port = port;
        return Enter(Step::Exists);
    }
    case Step::Exists: {
        // Created only when the check ran and said the connection is missing.
        const auto missing = ShellOutput::ReadInteger(output);
        // Output "1" leads to Create; "0", or output that cannot be read as a number (empty after
        // a failure), leads to the modem status.
        return Enter(missing && *missing != 0 ? Step::Create : Step::ModemStatus);
    }
    case Step::Create:
        return Enter(Step::ModemStatus);
    case Step::ModemStatus:
        return Enter(Step::ConnectionStatus);
    case Step::ConnectionStatus:
    case Step::Idle:
        break;
    }
    // After the connection status, and from Idle, the steps end and reset to Idle.
    m_step = Step::Idle;
    return std::nullopt;
}

GsmSettings LoadGsmSettings(const std::filesystem::path& file)
{
    constexpr int32_t kValueBuffer = 256;
    GsmSettings settings;
    // Without [Modem] DefaultApn, the struct's default APN is kept as the fallback.
    settings.defaultApn = GetPrivateProfileString("Modem", "DefaultApn", settings.defaultApn, kValueBuffer, file);
    return settings;
}

GsmSettings CurrentGsmSettings()
{
    return LoadGsmSettings(std::filesystem::path(g_strAppFolder) / "Config.ini");
}
