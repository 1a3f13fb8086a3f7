#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The lines of the modem dialog; every value is quoted for the unit's shell.
namespace GsmLines {

inline constexpr std::string_view kPrimaryPort
    = "mmcli -m `mmcli -L | grep \"Modem\" | awk '{print $1}'` | grep \"primary port\" | awk -F \":\" '{print $2}' | "
      "sed -e 's/^[[:space:]]*//'";
inline constexpr std::string_view kConnectionExists
    = "nmcli connection show LTE_Connection | grep \"connection.id\" > /dev/null 2>&1 && echo \"0\" || echo \"1\"";
inline constexpr std::string_view kModemStatus
    = "mmcli -m `mmcli -L | grep \"Modem\" | awk '{print $1}'` -K | grep -Ei "
      "\"manufacturer|model|modem.generic.state|modem.generic.state-failed-reason|modem.generic.power-state|"
      "modem.generic.signal-quality.value|modem.generic.signal-quality.recent|modem.3gpp.imei|modem.3gpp.operator-name|"
      "modem.3gpp.registration-state\"";
inline constexpr std::string_view kConnectionStatus = "nmcli -s -f gsm,IP4 connection show LTE_Connection";

// Adds the connection "LTE_Connection" with the APN on the modem's port; prints 0 when nmcli succeeded, else 1.
std::string CreateConnection(std::string_view apn, std::string_view port);
// Sets the connection's APN, then takes it down and up again, each only after the previous succeeded.
std::string ChangeApn(std::string_view apn);

} // namespace GsmLines

// The modem dialog's steps, one line at a time: the refresh (the modem's port, the connection, created when
// missing, then the modem's and the connection's state, shown) and the APN change followed by a refresh.
class GsmModemSteps {
public:
    struct Line {
        std::string text;
        bool display = false; // the output goes to the log
        bool clearsLog = false; // the log is emptied before it runs
    };

    inline static constexpr std::string_view kNoModemText
        = "Cannot get modem information, please make sure you have plugged it in.";

    explicit GsmModemSteps(std::string defaultApn);

    Line StartRefresh();
    // None for an empty APN.
    std::optional<Line> StartChange(std::string_view apn);
    // The current line ended with output (what it printed, empty after a failure). The next line, or none
    // when the steps are done; message is set to a text to show, else cleared.
    std::optional<Line> Next(std::string_view output, std::string& message);

private:
    enum class Step { Idle, Change, PrimaryPort, Exists, Create, ModemStatus, ConnectionStatus };
    Line Enter(Step step);

    std::string m_defaultApn;
    std::string m_port;
    Step m_step = Step::Idle;
};

// The program's modem settings, in Config.ini: [Modem] DefaultApn, the APN a new connection gets.
struct GsmSettings {
    std::string defaultApn = "internet";
};

GsmSettings LoadGsmSettings(const std::filesystem::path& file);
// The settings of Config.ini in the program folder.
GsmSettings CurrentGsmSettings();
