#include "administration/shell/ShellDialogs.h"

#include "administration/shell/COutputCommandLine.h"
#include "console/DialogOpeners.h"

namespace {

DialogOpeners::Opener ConsoleLog(std::string_view line)
{
    return [line](QWidget* parent, const UnitContext& unit) {
        COutputCommandLine window(std::string(line), unit.address, false, CurrentShellProgramSettings(), parent);
        window.exec();
    };
}

} // namespace

void RegisterShellDialogs(DialogOpeners& openers)
{
    openers.Register("COutputCommandLine.RealtimeLog", ConsoleLog(ShellLines::kRealtimeLog));
    openers.Register("COutputCommandLine.ARP", ConsoleLog(ShellLines::kArp));
    // The hub's package update, with the Internet check first; true when the user ends it with "Reboot" (the
    // hub then resets the board).
    openers.RegisterWithResult(
        "COutputCommandLine.UpdateOperatingSystem", [](QWidget* parent, const UnitContext& unit) {
            COutputCommandLine window(std::string(ShellLines::kUpdateOperatingSystem), unit.address, true,
                CurrentShellProgramSettings(), parent);
            return window.exec() == QDialog::Accepted;
        });
}
