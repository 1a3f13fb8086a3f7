/*
 * Tests the main window's button commands in two ways. Pure rules come first: how a file suffix is
 * added, how the port is derived, and how the table lookup works. Then each command is run through
 * MainWindowCommandRunner against a simulated unit with scripted UI services. A fixture joins the
 * simulated unit, a temporary folder and the scripted UI, and builds the runner's Inputs from
 * them. Tests queue answers and file choices before Run and then check what the unit received and
 * what the user was shown. The parameterised table test checks that every scripted answer and
 * choice was used.
 */
#include "console/MainWindowCommands.h"

#include "client/include/PelmarondClient64.h"
#include "console/DialogOpeners.h"
#include "sim/SimCommandIds.h"
#include "sim/SimHandlers.h"
#include "tests/administration/support/UnitUnderTest.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace {

using Kind = ScriptedUiServices::Kind;
using Answer = UiServices::Answer;

// ---------------------------------------------------------------------------------------------------
// Name and port rules
// ---------------------------------------------------------------------------------------------------

TEST(MainWindowCommandRules, SuffixIsAddedOnlyWhenThePathDoesNotContainIt)
{
    // Each case gives the path the user chose, the suffix, and the path that must come back.
    struct Case {
        std::string chosen;
        std::string suffix;
        std::string sent;
    };
    // A suffix already found anywhere in the path is not added again, and the match is
    // case-sensitive, so "/tmp/log.TAR" still gets ".tar" appended.
    for (const Case& c : {
             Case { "/tmp/logfile", ".tar", "/tmp/logfile.tar" },
             Case { "/tmp/logfile.tar", ".tar", "/tmp/logfile.tar" },
             Case { "/tmp/a.tar.gz", ".tar", "/tmp/a.tar.gz" }, // anywhere, also in the middle
             Case { "/tmp/my.tarball/log", ".tar", "/tmp/my.tarball/log" },
             Case { "/tmp/log.TAR", ".tar", "/tmp/log.TAR.tar" },
             Case { "/tmp/profile", ".xml", "/tmp/profile.xml" },
             Case { "/tmp/profile.xml.bak", ".xml", "/tmp/profile.xml.bak" },
             Case { "/tmp/profile.txt", ".xml", "/tmp/profile.txt.xml" },
         })
        EXPECT_EQ(UiServices::WithDefaultSuffix(QString::fromStdString(c.chosen), QString::fromStdString(c.suffix)),
            QString::fromStdString(c.sent))
            << c.chosen << " " << c.suffix;
}

// The port is "900" with the camera number (index plus one) written after it, and it is kept only
// while it fits in uint16_t. Index 8 gives 9009. Index 9 gives 90010, which is above 65535 and so
// yields nullopt, and negative indexes also yield nullopt.
TEST(MainWindowCommandRules, VarnixXdPortIs900FollowedByTheCameraNumberWhileItIsAPort)
{
    struct Case {
        int32_t index;
        std::optional<uint16_t> port;
    };
    for (const Case& c : {
             Case { 0, 9001 },
             Case { 2, 9003 },
             Case { 8, 9009 },
             Case { 9, std::nullopt }, // 90010
             Case { 99, std::nullopt }, // 900100
             Case { -1, std::nullopt },
             Case { INT32_MAX, std::nullopt },
         })
        EXPECT_EQ(MainWindowCommands::VarnixXdPort(c.index), c.port) << c.index;
}

TEST(MainWindowCommandRules, EveryButtonHasOneLine)
{
    // Find must return the table's own entry, so no two lines share a button name.
    for (const MainWindowCommand& command : MainWindowCommands::Table())
        EXPECT_EQ(MainWindowCommands::Find(command.button), &command) << command.button;
    // A button that is not in the table gives nullptr.
    EXPECT_EQ(MainWindowCommands::Find("buttonConnect"), nullptr);
}

// ---------------------------------------------------------------------------------------------------
// Against the simulated unit
// ---------------------------------------------------------------------------------------------------

class MainWindowCommandsTest : public ::testing::Test {
protected:
    // Copies the simulated unit's context and replaces the client handle, so a test can pass
    // nullptr to run a command with no connection. Appending an empty name to the folder path adds
    // a trailing separator.
    MainWindowCommandRunner::Inputs Inputs(void* handle) const
    {
        UnitContext unit = sim.Context();
        unit.hClient = handle;
        return { nullptr, unit, QString::fromStdString(sim.unit.Address()), (files.Path() / "").string() };
    }
    void Run(std::string_view button, void* handle)
    {
        // ASSERT in a void helper only returns from the helper, so a missing button stops the run
        // here before it is dereferenced.
        const MainWindowCommand* command = MainWindowCommands::Find(button);
        ASSERT_NE(command, nullptr) << button;
        runner.Run(*command, Inputs(handle));
    }
    void Run(std::string_view button) { Run(button, sim.handle); }
    std::string Path(const std::string& name) const { return (files / name).string(); }
    // What the user was shown of a kind since the last look.
    QStringList New(Kind kind)
    {
        // The map's operator[] starts a kind at zero, so the first look returns every text of that
        // kind.
        const QStringList all = ui.Texts(kind);
        const QStringList fresh = all.mid(m_seen[kind]);
        m_seen[kind] = all.size();
        return fresh;
    }

    UnitUnderTest sim;
    TempFolder files;
    ScriptedUiServices ui;
    MainWindowCommandRunner runner;
    // Counts, for each kind, how many texts New has already returned.
    std::map<Kind, qsizetype> m_seen;
};

// One row per button: the answer and file choice to script, the request the unit must get, and
// what must be shown and written.
struct CommandCase {
    const char* button;
    std::optional<Answer> answer;
    const char* choice; // a name in the test's folder for the chooser, or null
    int32_t command;
    std::optional<int32_t> parameter;
    const char* message; // null: none
    const char* written; // a file the command must have made, or null

    friend std::ostream& operator<<(std::ostream& out, const CommandCase& c) { return out << c.button; }
};

class MainWindowCommandTableTest : public MainWindowCommandsTest, public ::testing::WithParamInterface<CommandCase> { };

TEST_P(MainWindowCommandTableTest, ButtonSendsItsRequestAndShowsItsText)
{
    const CommandCase& c = GetParam();
    if (c.answer)
        ui.QueueAnswer(*c.answer);
    if (c.choice != nullptr)
        ui.QueueChoice(QString::fromStdString(Path(c.choice)));
    // The open chooser for this button must find an existing file, so the test writes a small one
    // first.
    if (std::string_view(c.button) == "buttonSetSettingFile")
        std::ofstream(Path(c.choice)) << "<Setting/>";
    Run(c.button);

    // Exactly one request with this command id must reach the main board.
    const std::vector<SimRequest> requests = sim.Requests(SimBoard::Main, c.command);
    ASSERT_EQ(requests.size(), 1u);
    if (c.parameter) {
        EXPECT_EQ(requests[0].parameter, *c.parameter);
    }
    // A null message means the command must show no message at all.
    EXPECT_EQ(New(Kind::Message), c.message ? QStringList { c.message } : QStringList {});
    if (c.written) {
        EXPECT_TRUE(std::filesystem::is_regular_file(Path(c.written))) << c.written;
    }
    // Every queued answer and choice must have been used, which shows each button asked the user
    // exactly what was scripted.
    EXPECT_EQ(ui.UnusedAnswers(), 0u);
    EXPECT_EQ(ui.UnusedChoices(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, MainWindowCommandTableTest,
    ::testing::Values(CommandCase { "buttonEnableEngine", {}, nullptr, kCmdSetEnableEngine, 1, nullptr, nullptr },
        CommandCase { "buttonDisableEngine", {}, nullptr, kCmdSetEnableEngine, 0, nullptr, nullptr },
        CommandCase {
            "buttonResetDsp", Answer::Yes, nullptr, kCmdResetBoard, {}, "Send cmd Reset to DSP succeed.", nullptr },
        CommandCase { "buttonAimingTool", {}, nullptr, kCmdEnableAimingToolMode, {}, nullptr, nullptr },
        CommandCase { "buttonGetLog", {}, "unit-log", kCmdGetLogFile, {}, "Get log file succeeded.", "unit-log.tar" },
        CommandCase { "buttonGetSettingFile", {}, "profile", kCmdGetLunvaleSettingFile, {},
            "Get camera setting file succeeded.", "profile.xml" },
        CommandCase { "buttonSetSettingFile", {}, "mine.cfg", kCmdSetLunvaleSettingFile, {},
            "Set camera setting file succeeded.", nullptr }));

TEST_F(MainWindowCommandsTest, FailedCallsShowTheirFailureText)
{
    // Once the board refuses, each command must show its failure text instead of its success text.
    sim.unit.SetRefused(SimBoard::Main, true);
    struct Case {
        const char* button;
        std::optional<Answer> answer;
        const char* choice;
        const char* message;
    };
    // The scripted UI and the seen counts carry over from one case to the next, so New returns
    // only the text shown by the current case.
    for (const Case& c : {
             Case { "buttonResetDsp", Answer::Yes, nullptr, "ERROR: Cannot send cmd to DSP" },
             Case { "buttonGetLog", {}, "log", "Get log file failed." },
             Case { "buttonGetSettingFile", {}, "p", "Get camera setting file failed." },
         }) {
        if (c.answer)
            ui.QueueAnswer(*c.answer);
        if (c.choice != nullptr)
            ui.QueueChoice(QString::fromStdString(Path(c.choice)));
        Run(c.button);
        EXPECT_EQ(New(Kind::Message), QStringList { c.message }) << c.button;
    }
}

TEST_F(MainWindowCommandsTest, WithoutAHandleNoCommandReachesTheUnitOrTheUser)
{
    // Only commands flagged needsHandle are run, each with a null handle, and none of them may
    // send a request or make any UI call.
    for (const MainWindowCommand& command : MainWindowCommands::Table()) {
        if (command.needsHandle)
            runner.Run(command, Inputs(nullptr));
    }
    EXPECT_TRUE(sim.unit.Requests().empty());
    EXPECT_TRUE(ui.Calls().empty());
}

TEST_F(MainWindowCommandsTest, ResetAnsweredNoSendsNothing)
{
    ui.QueueAnswer(Answer::No);
    Run("buttonResetDsp");
    EXPECT_TRUE(sim.unit.Requests().empty());
    // Answering No to the reset question sends nothing, and the question was asked once with Yes
    // preselected.
    EXPECT_EQ(ui.Questions(),
        (std::vector<UiServices::Question> { { .text = "Are you sure you want to reset?",
            .title = "",
            .buttons = UiServices::Buttons::YesNo,
            .preselected = Answer::Yes,
            .icon = UiServices::Icon::Question,
            .untitled = false } }));
    EXPECT_TRUE(New(Kind::Message).isEmpty());
}

TEST_F(MainWindowCommandsTest, ChoosersAndTheOverwriteQuestionSeeTheNameThatIsWritten)
{
    // The save chooser starts at the program folder's default name; a name the suffix turned into an
    // existing file is asked about, and No keeps it.
    std::ofstream(Path("kept.tar")) << "old";
    ui.QueueChoice(QString::fromStdString(Path("kept")));
    ui.QueueAnswer(Answer::No);
    Run("buttonGetLog");
    ASSERT_EQ(ui.Calls().size(), 2u);
    EXPECT_EQ(ui.Calls()[0].kind, Kind::SaveFile);
    // The save chooser is opened on the default name inside the folder given in Inputs.
    EXPECT_EQ(ui.Calls()[0].path, QString::fromStdString(Path("logfile.tar")));
    EXPECT_EQ(ui.Calls()[1].kind, Kind::YesNo);
    // The question names the path with the suffix added, not the bare name that was chosen.
    EXPECT_TRUE(ui.Calls()[1].text.contains(QString::fromStdString(Path("kept.tar"))));
    EXPECT_TRUE(sim.unit.Requests().empty());

    // A cancelled chooser ends the command quietly.
    Run("buttonSetSettingFile");
    EXPECT_EQ(New(Kind::OpenFile).size(), 1);
    EXPECT_TRUE(New(Kind::Message).isEmpty());
    EXPECT_TRUE(sim.unit.Requests().empty());
}

TEST_F(MainWindowCommandsTest, AimingToolTogglesItsFlagOnTheUnit)
{
    Run("buttonAimingTool");
    // The runner keeps the aiming flag between runs, so each press sends the opposite state.
    EXPECT_TRUE(runner.Aiming());
    Run("buttonAimingTool");
    EXPECT_FALSE(runner.Aiming());
    // The request body is read as text: the first request must contain "1", and the second must
    // not carry "\"Enable\":1".
    const std::vector<SimRequest> requests = sim.Requests(SimBoard::Main, kCmdEnableAimingToolMode, 2);
    ASSERT_EQ(requests.size(), 2u);
    const auto text = [](const SimRequest& r) { return std::string(r.bytes.begin(), r.bytes.end()); };
    EXPECT_NE(text(requests[0]).find("1"), std::string::npos);
    EXPECT_EQ(text(requests[1]).find("\"Enable\":1"), std::string::npos);
    EXPECT_EQ(MainWindowCommandRunner::AimingCaption(true), "Disable Aiming Tool");
    EXPECT_EQ(MainWindowCommandRunner::AimingCaption(false), "Enable Aiming Tool");
}

TEST_F(MainWindowCommandsTest, VarnixXdPageNeedsAnEnabledVarnixXdSource)
{
    // The video source starts disabled, so the page is refused with the enable message.
    Run("buttonVarnixXdSettings");
    EXPECT_EQ(New(Kind::Message), QStringList { "Please set Video Source Configuration to Enable !" });

    tagVideoSource source {};
    ASSERT_TRUE(zqvOmbrelixClient_CtrlGetVideoSource(sim.handle, source, sim.unit.Index()));
    source.iEnable = 1;
    // Source type 4 is refused with the source-type message, and type 9 is accepted and opens the
    // page.
    source.iSourceType = 4;
    ASSERT_TRUE(zqvOmbrelixClient_CtrlSetVideoSource(sim.handle, source));
    Run("buttonVarnixXdSettings");
    EXPECT_EQ(New(Kind::Message), QStringList { "Please change Source Type to \"VarnixXD camera\" !" });

    source.iSourceType = 9;
    ASSERT_TRUE(zqvOmbrelixClient_CtrlSetVideoSource(sim.handle, source));
    Run("buttonVarnixXdSettings");
    EXPECT_TRUE(New(Kind::Message).isEmpty());
    // The page URL uses the unit's address and the port rule tested above, so index 0 gives port
    // 9001.
    EXPECT_EQ(New(Kind::Url),
        QStringList { QStringLiteral("http://%1:900%2")
                          .arg(QString::fromStdString(sim.unit.Address()))
                          .arg(sim.unit.Index() + 1) });

    // A failed read is told as such, not as a disabled source.
    sim.unit.SetFault(SimBoard::Main, kCmdGetVideoSource, SimFault { SimFault::Kind::Refuse });
    Run("buttonVarnixXdSettings");
    EXPECT_EQ(New(Kind::Message), QStringList { "Can not get Video Source Config !" });
    EXPECT_TRUE(New(Kind::Url).isEmpty());
}

TEST_F(MainWindowCommandsTest, WebPageOpensTheEditedAddressWithoutAHandle)
{
    // The web page uses the edited address text and runs even with a null handle.
    MainWindowCommandRunner::Inputs inputs = Inputs(nullptr);
    inputs.addressText = QStringLiteral("10.1.2.3");
    runner.Run(*MainWindowCommands::Find("buttonWebPage"), inputs);
    EXPECT_EQ(New(Kind::Url), QStringList { "http://10.1.2.3" });

    // Text that is not a plain address is rejected with a prompt, and no URL is opened.
    inputs.addressText = QStringLiteral("10.1.2.3/../x");
    runner.Run(*MainWindowCommands::Find("buttonWebPage"), inputs);
    EXPECT_TRUE(New(Kind::Url).isEmpty());
    EXPECT_EQ(New(Kind::Message), QStringList { "Please Enter IP Address." });
}

TEST_F(MainWindowCommandsTest, DialogButtonsOpenThroughTheOpenersWithTheUnit)
{
    const MainWindowCommand& kovas = *MainWindowCommands::Find("buttonKovas");
    // Available for a dialog command follows whether its dialog name is registered on the
    // program-wide openers.
    const bool registered = DialogOpeners::Program().Has("CWebConfigDlg");
    EXPECT_EQ(MainWindowCommandRunner::Available(kovas), registered);
    EXPECT_TRUE(MainWindowCommandRunner::Available(*MainWindowCommands::Find("buttonEnableEngine")));

    UnitContext seen;
    int opened = 0;
    // This registers on the same Program() openers that the runner and Available consult.
    DialogOpeners::Program().Register("CDlgTestOnlyCommand", [&](QWidget*, const UnitContext& unit) {
        seen = unit;
        ++opened;
    });
    MainWindowCommand command { .button = "buttonTest", .kind = CommandKind::Dialog, .dialog = "CDlgTestOnlyCommand" };
    EXPECT_TRUE(MainWindowCommandRunner::Available(command));
    runner.Run(command, Inputs(sim.handle));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(seen.hClient, sim.handle);
    EXPECT_EQ(seen.address, sim.unit.Address());
    // A dialog command run with a null handle does not open, so the count stays at 1.
    runner.Run(command, Inputs(nullptr));
    EXPECT_EQ(opened, 1);

    // A command with a check is available only if some check is registered under that name.
    command.check = "CheckTestOnly";
    EXPECT_FALSE(MainWindowCommandRunner::Available(command)) << "nothing could answer its check";
    DialogOpeners::Program().RegisterCheck("CheckTestOnly", [](QWidget*) { return true; });
    EXPECT_TRUE(MainWindowCommandRunner::Available(command));
}

} // namespace
