/*
 * Tests the console-log window COutputCommandLine against a simulated unit whose shell command
 * answers from a script. The fixture registers a scripted handler for kCmdRemoteCommandLine on the
 * main board and opens a shown window on the unit's address. It then reads back the window's log
 * text, the message boxes recorded by ScriptedUiServices and the raw lines the unit received. Each
 * test runs the Qt event loop through ProcessUntil until the "Process is finished" box appears,
 * then checks the log, the boxes, the button states and the dialog result.
 */
#include "administration/shell/COutputCommandLine.h"
#include "administration/shell/ShellLines.h"
#include "sim/SimCommandIds.h"
#include "sim/SimShellCommand.h"
#include "sim/SimUnit.h"
#include "tests/administration/support/EventLoop.h"
#include "tests/administration/support/Widgets.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedUiServices::Kind;

// The text of the box shown when a run ends; the tests poll for it to know a run is over.
const QString kFinished = QStringLiteral("Process is finished");

class COutputCommandLineTest : public ::testing::Test {
protected:
    void TearDown() override { unit.Stop(); }

    void Script(const SimShellScript& script)
    {
        unit.Script(SimBoard::Main, kCmdRemoteCommandLine, SimShellCommand::Handler(script));
    }
    void Script(const std::string& line, SimShellOutput output)
    {
        SimShellScript script;
        script.Set(line, std::move(output));
        Script(script);
    }
    // The probe answer time-out is set to 5000 ms; checkInternet decides whether the internet
    // probe line is sent before line.
    std::unique_ptr<COutputCommandLine> Open(const std::string& line, bool checkInternet = false)
    {
        ShellProgramSettings settings;
        settings.probe.answerTimeoutMs = 5000;
        auto window = std::make_unique<COutputCommandLine>(line, unit.Address(), checkInternet, settings);
        window->show();
        return window;
    }
    bool Finished() const { return ui.Texts(Kind::Message).contains(kFinished); }
    // Every line the unit received, in arrival order, built from the raw request bytes.
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (const SimRequest& request : unit.Requests())
            lines.emplace_back(request.bytes.begin(), request.bytes.end());
        return lines;
    }

    SimUnit unit;
    ScriptedUiServices ui;
};

TEST_F(COutputCommandLineTest, ShowsTheOutputAsItCameAndReportsTheEnd)
{
    // The split case cuts a multi-byte UTF-8 sequence after its first byte, so the log is only
    // right if the window joins bytes across chunks. The 0-ended case expects the 0 byte to be
    // left out of the log without ending the run.
    const struct {
        const char* name;
        std::vector<std::string> chunks;
        QString log;
    } cases[] = {
        { "nothing printed", {}, "" },
        { "a character split across chunks", { "caf\xC3", "\xA9 ok\n" }, QString::fromUtf8("caf\xC3\xA9 ok\n") },
        { "a 0-ended chunk is no end", { std::string("abc\0", 4), "def\n" }, "abcdef\n" },
        { "more than five buffers", { std::string(6000, 'x') + "\n" }, QString(6000, 'x') + "\n" },
    };
    // Each case reads its boxes from a ScriptedUiServices made for it and expects exactly the
    // finished box, so the window is destroyed and the recorded requests cleared at the end of
    // every pass.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUiServices local;
        Script("ip neighbour", { c.chunks, 20, false });
        auto window = Open("ip neighbour");
        // Reboot is disabled while the line still runs.
        EXPECT_FALSE(Control<QPushButton>(window.get(), "Reboot")->isEnabled());
        ASSERT_TRUE(ProcessUntil([&] { return local.Texts(Kind::Message).contains(kFinished); }));
        EXPECT_EQ(window->LogText(), c.log);
        EXPECT_EQ(local.Texts(Kind::Message), QStringList { kFinished });
        EXPECT_EQ(local.Calls().back().title, "FINISHED");
        EXPECT_TRUE(Control<QPushButton>(window.get(), "Close")->isEnabled());
        QPushButton* reboot = Control<QPushButton>(window.get(), "Reboot");
        // Reboot is enabled once the run finished, and clicking it ends the dialog as accepted.
        ASSERT_TRUE(reboot->isEnabled());
        reboot->click();
        EXPECT_EQ(window->result(), QDialog::Accepted);
        window.reset();
        unit.ClearRequests();
    }
}

TEST_F(COutputCommandLineTest, FailureShowsTheErrorThenTheEnd)
{
    // With connections refused, the error box comes first with the error icon, and the finished
    // box still follows it.
    unit.SetRefused(SimBoard::Main, true);
    auto window = Open("ip neighbour");
    ASSERT_TRUE(ProcessUntil([&] { return Finished(); }));
    EXPECT_EQ(ui.Texts(Kind::Message), (QStringList { "ERROR: False sock.connectex", kFinished }));
    EXPECT_EQ(ui.Calls().front().icon, UiServices::Icon::Error);
}

TEST_F(COutputCommandLineTest, ClosingDuringEndlessOutputEndsPromptlyWithoutTheFinishedBox)
{
    // Only one tick chunk is scripted, yet the test waits for three ticks, so this output keeps
    // coming until the window is closed.
    Script("tail -f log", { { "tick\n" }, 5, true });
    auto window = Open("tail -f log");
    ASSERT_TRUE(ProcessUntil([&] { return window->LogText().count("tick") >= 3; }));
    // Close must return well within 5000 ms even though the line never ends by itself.
    QElapsedTimer timer;
    timer.start();
    Control<QPushButton>(window.get(), "Close")->click();
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(window->result(), QDialog::Rejected);
    // A short wait lets late notifications arrive; none may show a box, not even the finished one.
    QTest::qWait(50);
    EXPECT_TRUE(ui.Texts(Kind::Message).isEmpty());
}

TEST_F(COutputCommandLineTest, TheLineRunsOnlyAfterTheInternetProbeSucceeded)
{
    // Built from the default probe host, the same host the default settings in Open use, so it
    // matches the line the window sends.
    const auto probe = ShellLines::InternetProbe(ShellProgramSettings().probe.host);
    ASSERT_TRUE(probe);
    for (const char* answer : { "Offline\n", "Online\n" }) {
        SCOPED_TRACE(answer);
        ScriptedUiServices local;
        SimShellScript script;
        script.Set(*probe, { { answer }, 0, false });
        script.Set("apt-get upgrade -y", { { "Setting up\n" }, 0, false });
        Script(script);
        auto window = Open("apt-get upgrade -y", true);
        const bool online = std::string(answer) == "Online\n";
        ASSERT_TRUE(ProcessUntil([&] { return !local.Texts(Kind::Message).isEmpty(); }));
        // Online: the probe line and then the upgrade line are sent, and the log holds only the
        // upgrade's output, not the probe's answer. Offline: exactly one box with the error icon,
        // Close stays disabled and the upgrade line is never sent.
        if (online) {
            EXPECT_EQ(local.Texts(Kind::Message), QStringList { kFinished });
            EXPECT_EQ(window->LogText(), "Setting up\n");
            EXPECT_EQ(Lines(), (std::vector<std::string> { *probe, "apt-get upgrade -y" }));
        } else {
            ASSERT_EQ(local.Calls().size(), 1u);
            EXPECT_EQ(local.Calls()[0].icon, UiServices::Icon::Error);
            EXPECT_FALSE(Control<QPushButton>(window.get(), "Close")->isEnabled());
            EXPECT_EQ(Lines(), std::vector<std::string> { *probe });
        }
        window.reset();
        unit.ClearRequests();
    }
}

} // namespace
