#include "administration/shell/ShellDialogs.h"

#include "administration/shell/COutputCommandLine.h"
#include "client/include/PelmarondClient64.h"
#include "console/DialogOpeners.h"
#include "platform/UiServices.h"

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
    openers.Register("COutputCommandLine", [](QWidget* parent, const UnitContext& unit) {
        COutputCommandLine window(
            std::string(ShellLines::kUpdateOperatingSystem), unit.address, true, CurrentShellProgramSettings(), parent);
        if (window.exec() != QDialog::Accepted || !unit.Connected())
            return;
        if (!zqvOmbrelixClient_CtrlResetBoard(unit.hClient))
            UiServices::Current().ShowMessage(parent, QStringLiteral("ERROR: Cannot send reboot request to DSP"));
    });
}
