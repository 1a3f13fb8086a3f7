/*
 * Tests the shell dialogs registered through RegisterShellDialogs. Each dialog name opened through
 * DialogOpeners runs a console-log window against a ShellUnit, and the test checks which lines
 * reached the unit. A timer queued before opening runs inside the modal window's event loop, waits
 * for the finished box and then ends the window with a chosen button.
 */
#include "administration/shell/ShellDialogs.h"
#include "administration/shell/COutputCommandLine.h"
#include "console/DialogOpeners.h"
#include "platform/ProgramFolder.h"
#include "tests/administration/support/ShellUnit.h"
#include "tests/administration/support/Widgets.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedUiServices::Kind;

// Ends the console-log window that opens next, once its line finished, with the button of that caption.
void EndConsoleLogWith(const ScriptedUiServices& ui, const char* button)
{
    // A zero-delay timer is used because Open and OpenForResult block in the modal window's loop
    // until it closes. ui is captured by reference, so it must outlive the window.
    QTimer::singleShot(0, [&ui, button] {
        ASSERT_TRUE(ProcessUntil([&] {
            return qobject_cast<COutputCommandLine*>(QApplication::activeModalWidget()) != nullptr
                && ui.Texts(Kind::Message).contains("Process is finished");
        }));
        Control<QPushButton>(QApplication::activeModalWidget(), button)->click();
    });
}

TEST(ShellDialogsTest, OperatingSystemUpdateRunsAfterTheProbeAndEndsWithOkOnlyOnReboot)
{
    g_strAppFolder = "/nonexistent/";
    DialogOpeners openers;
    RegisterShellDialogs(openers);
    for (const char* button : { "Close", "Reboot" }) {
        SCOPED_TRACE(button);
        ShellUnit unit;
        unit.Script(SimShellScript::Default());
        ScriptedUiServices ui;
        EndConsoleLogWith(ui, button);
        const bool ok = openers.OpenForResult("COutputCommandLine.UpdateOperatingSystem", nullptr, unit.Context());
        // Lines runs the event loop until two lines arrived, so the window can send the update
        // line after the probe.
        const auto lines = unit.Lines(2);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(lines[0].starts_with("echo -e 'GET http://www.example.com/ HTTP/1.0")) << lines[0];
        EXPECT_EQ(lines[1], ShellLines::kUpdateOperatingSystem);
        // OpenForResult reports true only when the window was ended with Reboot.
        EXPECT_EQ(ok, std::string(button) == "Reboot");
        EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Process is finished" });
    }
}

TEST(ShellDialogsTest, MainWindowLinesRunWithoutTheProbe)
{
    g_strAppFolder = "/nonexistent/";
    DialogOpeners openers;
    RegisterShellDialogs(openers);
    const struct {
        const char* name;
        std::string_view line;
    } cases[] = {
        { "COutputCommandLine.RealtimeLog", ShellLines::kRealtimeLog },
        { "COutputCommandLine.ARP", ShellLines::kArp },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShellUnit unit;
        unit.Script(SimShellScript::Default());
        ScriptedUiServices ui;
        EndConsoleLogWith(ui, "Close");
        ASSERT_TRUE(openers.Open(c.name, nullptr, unit.Context()));
        // These dialogs send exactly their own line, with no probe in front of it.
        EXPECT_EQ(unit.Lines(1), std::vector<std::string> { std::string(c.line) });
    }
}

} // namespace
