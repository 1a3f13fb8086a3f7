/*
 * Tests the Advanced Config hub against a simulated unit. The fixture registers fake openers in
 * the program's DialogOpeners for the dialogs the hub opens, for the parameter text editor and for
 * the OS-update window. The fakes record what they were given in file-level globals and return
 * what g_editResult and g_windowOk hold, so a test scripts the outcome before it clicks. Open
 * builds the hub on the simulator's context, shows it and then clears the request log, so
 * MainCommands sees only the commands that clicks send. The globals are reset in the fixture
 * constructor, because they keep their values from one test to the next.
 */
#include "administration/hub/CDlgDevelopmentMode.h"

#include "administration/hub/HubDialogs.h"
#include "console/DialogOpeners.h"
#include "platform/ProgramFolder.h"
#include "sim/SimCommandIds.h"
#include "tests/administration/support/UnitUnderTest.h"
#include "tests/administration/support/Widgets.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = ScriptedUiServices::Kind;
using Answer = UiServices::Answer;

// One call to a fake opener: the dialog name, the parent it was given and a copy of the unit
// context, so the handle and address can be compared afterwards.
struct Opened {
    std::string dialog;
    QWidget* parent = nullptr;
    UnitContext unit;
};
// Every fake dialog opening, in order, including the OS-update window.
std::vector<Opened> g_opened;
std::vector<std::string> g_edited; // the texts the editor was given
std::optional<std::string> g_editResult; // nothing: cancelled
// What the fake OS-update window returns; the table test shows the reset is sent only when it is
// true.
bool g_windowOk = false;
// Runs inside the fake editor, after the text was fetched and before the edited text goes back, so
// a test can change the simulator mid-edit.
std::function<void()> g_whileEditing;

// The dialogs of other families the hub opens, except "CDlgRFIDSetting", which stays without an opener.
constexpr const char* kFakeDialogs[] = { "PuttyLauncher", "CDlgKovasDiagnostic", "CDspViewDlg", "DlgExportSettings",
    "CDlgBarCode", "DlgXKFSettings", "DlgPexaEngineSettings", "CDlgSpeedCalibrate" };

class DevelopmentModeHubTest : public testing::Test {
protected:
    DevelopmentModeHubTest()
    {
        // Registers the fakes before the globals are cleared; each Register call stores a lambda
        // that only reads the globals when a dialog is opened.
        DialogOpeners& openers = DialogOpeners::Program();
        for (const char* name : kFakeDialogs) {
            // The name is captured as a std::string copy, so each opener records its own dialog
            // name.
            openers.Register(name, [name = std::string(name)](QWidget* parent, const UnitContext& unit) {
                g_opened.push_back({ name, parent, unit });
            });
        }
        // Records the text, runs the mid-edit hook, then returns g_editResult as it stands at call
        // time, so a test may set it after Open.
        openers.RegisterTextEditor(CDlgDevelopmentMode::kParamEditor, [](QWidget*, const std::string& text) {
            g_edited.push_back(text);
            if (g_whileEditing)
                g_whileEditing();
            return g_editResult;
        });
        // Records the window under kUpdateOsWindow and returns g_windowOk, which decides whether
        // the hub goes on to the reset.
        openers.RegisterWithResult(CDlgDevelopmentMode::kUpdateOsWindow, [](QWidget* parent, const UnitContext& unit) {
            g_opened.push_back({ CDlgDevelopmentMode::kUpdateOsWindow, parent, unit });
            return g_windowOk;
        });
        g_opened.clear();
        g_edited.clear();
        g_editResult.reset();
        g_windowOk = false;
        g_whileEditing = nullptr;
    }

    CDlgDevelopmentMode& Open(bool connected = true)
    {
        UnitContext unit = sim.Context();
        // Nulls only the handle; the address stays, so the checks isolate what a missing handle
        // does.
        if (!connected)
            unit.hClient = nullptr;
        // A new hub replaces any earlier one, so each iteration of a table test starts from a
        // fresh dialog.
        hub = std::make_unique<CDlgDevelopmentMode>(unit);
        hub->show();
        // Cleared after show, so requests sent while building and showing the hub are not counted.
        sim.unit.ClearRequests();
        return *hub;
    }
    QPushButton* Button(const char* caption) { return Control<QPushButton>(hub.get(), caption); }
    void Click(const char* caption)
    {
        QPushButton* button = Button(caption);
        // The ASSERTs end only this helper, not the test, but they still record a failure for a
        // missing or disabled button instead of letting the click do nothing.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << caption;
        button->click();
    }
    std::vector<int32_t> MainCommands() const
    {
        // Keeps only main-board requests that have a header, in the order they were sent.
        std::vector<int32_t> commands;
        for (const SimRequest& request : sim.unit.Requests()) {
            if (request.board == SimBoard::Main && request.hasHeader)
                commands.push_back(request.command);
        }
        return commands;
    }

    UnitUnderTest sim;
    ScriptedUiServices ui;
    std::unique_ptr<CDlgDevelopmentMode> hub;
};

TEST_F(DevelopmentModeHubTest, DialogButtonsOpenTheirDialogForTheUnit)
{
    // Each button must open exactly one dialog, with the hub as parent and the unit's own handle
    // and address.
    CDlgDevelopmentMode& dialog = Open();
    EXPECT_EQ(dialog.windowTitle(), "Advanced Config");
    struct Case {
        const char* button;
        const char* dialog;
    };
    for (const Case& c : {
             Case { "Putty", "PuttyLauncher" },
             Case { "KOVAS Diagnostic", "CDlgKovasDiagnostic" },
             Case { "Hard Reset", "CDspViewDlg" },
             Case { "Expert Settings", "DlgExportSettings" },
             Case { "Serial Number HWQ", "CDlgBarCode" },
             Case { "XKF Settings", "DlgXKFSettings" },
             Case { "Pexa Engine Settings", "DlgPexaEngineSettings" },
             Case { "Speed Calibration", "CDlgSpeedCalibrate" },
         }) {
        g_opened.clear();
        Click(c.button);
        ASSERT_EQ(g_opened.size(), 1u) << c.button;
        EXPECT_EQ(g_opened[0].dialog, c.dialog);
        EXPECT_EQ(g_opened[0].parent, &dialog);
        EXPECT_EQ(g_opened[0].unit.hClient, sim.handle);
        EXPECT_EQ(g_opened[0].unit.address, sim.unit.Address());
    }
    // "CDlgRFIDSetting" was given no opener, and its button is disabled.
    EXPECT_FALSE(Button("RFID Setting")->isEnabled()) << "no opener";
    // Opening these dialogs sends no command and raises no message or question.
    EXPECT_TRUE(MainCommands().empty());
    EXPECT_TRUE(ui.Calls().empty()) << "no password for PuTTY is asked or passed here";
}

TEST_F(DevelopmentModeHubTest, ResetHotlistReportsEachOutcome)
{
    Open();
    // A successful reset sends one kCmdResetHotlist and confirms it. The refused one adds an error
    // message, whose text speaks of the reboot request.
    Click("Reset KOVAS Hotlist");
    EXPECT_EQ(MainCommands(), std::vector<int32_t> { kCmdResetHotlist });
    sim.unit.SetRefused(SimBoard::Main, true);
    Click("Reset KOVAS Hotlist");
    EXPECT_EQ(ui.Texts(Kind::Message),
        (QStringList { "Requested to reset KOVAS Hot list.", "ERROR: Cannot send reboot request to DSP" }));
}

TEST_F(DevelopmentModeHubTest, UpdateParamIniSendsTheEditedBytesAndReportsAFailedSend)
{
    Open();
    // Cancelled: nothing goes back.
    Click("Update Param Ini");
    // With g_editResult empty the editor reports cancel, so only the fetch, kCmdGetUserParamsIni,
    // reaches the unit. The editor receives the INI text with its CRLF line ends.
    ASSERT_EQ(g_edited.size(), 1u);
    EXPECT_EQ(g_edited[0], "[UserParams]\r\nEngineFramerate=10\r\nSaveImage=1\r\n");
    EXPECT_EQ(MainCommands(), std::vector<int32_t> { kCmdGetUserParamsIni });

    // Bytes that are not UTF-8 travel unchanged.
    const std::string edited = "[UserParams]\r\nName=Caf\xe9\r\n";
    g_editResult = edited;
    sim.unit.ClearRequests();
    Click("Update Param Ini");
    const std::vector<SimRequest> sent = sim.Requests(SimBoard::Main, kCmdSetUserParamsIni);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::string(sent[0].bytes.begin(), sent[0].bytes.end()), edited);
    // A successful send raises no message.
    EXPECT_TRUE(ui.Texts(Kind::Message).isEmpty());

    // A send that fails is said, not taken as saved: the unit goes away while the text is edited.
    g_whileEditing = [this] { sim.unit.SetRefused(SimBoard::Main, true); };
    Click("Update Param Ini");
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Fail to WRITE file." });

    // A text that cannot be fetched opens no editor.
    g_edited.clear();
    // The refusal is still on, so this time the fetch fails and no editor opens. The message count
    // stays at one, so the failed fetch adds no message.
    Click("Update Param Ini");
    EXPECT_TRUE(g_edited.empty());
    EXPECT_EQ(ui.Texts(Kind::Message).size(), 1);
}

TEST_F(DevelopmentModeHubTest, UpdateOperatingSystemAsksFirstAndResetsOnlyAfterReboot)
{
    // For each case: the answer to the caution question, what the window returns, whether the
    // reset is refused, and the expected window opening, commands and messages.
    struct Case {
        const char* name;
        Answer answer;
        bool windowOk;
        bool refused; // the reset fails
        bool opened;
        std::vector<int32_t> sent;
        QStringList messages;
    };
    for (const Case& c : {
             // Cancel opens nothing and sends nothing. OK opens the window, and the reset is sent
             // only when the window returns true. A refused reset sends nothing the log keeps, and
             // the error message is raised.
             Case { "cancelled (or Escape)", Answer::Cancel, true, false, false, {}, {} },
             Case { "closed with Close", Answer::Ok, false, false, true, {}, {} },
             Case { "Reboot", Answer::Ok, true, false, true, { kCmdResetBoard }, {} },
             Case {
                 "Reboot refused", Answer::Ok, true, true, true, {}, { "ERROR: Cannot send reboot request to DSP" } },
         }) {
        SCOPED_TRACE(c.name);
        // Open also clears the request log, so each case sees only its own commands.
        Open();
        g_opened.clear();
        g_windowOk = c.windowOk;
        sim.unit.SetRefused(SimBoard::Main, c.refused);
        // The queued answer is consumed by the caution question.
        ui.QueueAnswer(c.answer);
        // Calls accumulate across iterations, so only the calls after this index belong to the
        // current case.
        const std::size_t before = ui.Calls().size();
        Click("Update Operating System");
        const std::vector<ScriptedUiServices::Call> calls(
            ui.Calls().begin() + static_cast<std::ptrdiff_t>(before), ui.Calls().end());
        // Exactly one question comes first, followed by the case's messages.
        ASSERT_EQ(calls.size(), 1u + c.messages.size());
        // The question preselects Cancel and shows a warning icon.
        EXPECT_EQ(ui.Questions().back(),
            (UiServices::Question { .text = "BEFORE YOU START\n\nUpdating Operating System and its Kernel are critical "
                                            "operations. Please make sure you have unplugged all the cameras connected "
                                            "to the unit, keep the power stay on and do not disconnect the Internet "
                                            "connection before the update is complete.\nDo not interrupt the update "
                                            "process once it has started. Stopping or powering off the device could "
                                            "cause the unit to be unreliable and has to be accessed via monitor and "
                                            "keyboard or even re-flash the unit's hard drive.\nThe update process will "
                                            "take several minutes. You will see the console logs on screen, and be "
                                            "notified when the process is finished.\n\nProceed with Operating System "
                                            "update?",
                .title = "CAUTION",
                .buttons = UiServices::Buttons::OkCancel,
                .preselected = Answer::Cancel,
                .icon = UiServices::Icon::Warning }));
        QStringList messages;
        for (std::size_t i = 1; i < calls.size(); ++i)
            messages << calls[i].text;
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(g_opened.size(), c.opened ? 1u : 0u);
        if (c.opened) {
            EXPECT_EQ(g_opened[0].parent, hub.get());
        }
        EXPECT_EQ(MainCommands(), c.sent);
        // Open does not clear the refusal, so it is lifted here for the next case.
        sim.unit.SetRefused(SimBoard::Main, false);
    }
}

TEST_F(DevelopmentModeHubTest, WithoutAHandleNoButtonDoesAnything)
{
    // Every fake is primed for success and an OK is queued, so anything the hub did without a
    // handle would show up below.
    ui.QueueAnswer(Answer::Ok);
    g_editResult = "x";
    g_windowOk = true;
    Open(false);
    for (QPushButton* button : hub->findChildren<QPushButton*>()) {
        if (button->isEnabled())
            button->click();
    }
    EXPECT_TRUE(g_opened.empty());
    EXPECT_TRUE(g_edited.empty());
    EXPECT_TRUE(MainCommands().empty());
    EXPECT_TRUE(ui.Calls().empty());
    // The OK stays queued, so without a handle not even the caution question is asked.
    EXPECT_EQ(ui.UnusedAnswers(), 1u);
}

TEST_F(DevelopmentModeHubTest, TheMainWindowOpensTheHubOnlyWithAHandle)
{
    // A local registry with only the hub registrations, apart from the program-wide one the
    // fixture filled.
    DialogOpeners openers;
    RegisterHubDialogs(openers);
    ASSERT_TRUE(openers.Has("CDlgDevelopmentMode"));
    // Opens the hub through its opener; every modal dialog shown meanwhile is noted (class and caption) and
    // closed.
    const auto open = [&openers](const UnitContext& unit) {
        QStringList shown;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&shown] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                shown << QString::fromLatin1(dialog->metaObject()->className()) + ": " + dialog->windowTitle();
                dialog->close();
            }
        });
        watcher.start(10);
        EXPECT_TRUE(openers.Open("CDlgDevelopmentMode", nullptr, unit));
        return shown;
    };

    // With a default context or a null handle no dialog is shown, yet Open still reports true.
    // With a real handle, the hub is shown modally under its title.
    EXPECT_EQ(open(UnitContext {}), QStringList {});
    UnitContext withoutHandle = sim.Context();
    withoutHandle.hClient = nullptr;
    EXPECT_EQ(open(withoutHandle), QStringList {});
    EXPECT_EQ(open(sim.Context()), QStringList { "CDlgDevelopmentMode: Advanced Config" });
}

} // namespace
