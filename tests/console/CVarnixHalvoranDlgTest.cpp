/*
 * Drives the main window CVarnixHalvoranDlg_Custom against a SimUnit scripted per test. It covers
 * connecting, status polling, disconnecting, opening dialogs, the ruler toggle, a shortcut, and
 * staying responsive to slow units. ScriptUnit answers each command of the connect road. Open
 * builds the window with no start-up delay and short idle sleeps, then waits until the window is
 * enabled. Connect types the unit's address, sets video, clicks and waits for connecting to end.
 * Tests then compare the commands the unit logged, the messages and questions ScriptedUiServices
 * recorded, the address stored in the temporary Config.ini, and child widgets found by object
 * name.
 */
#include "console/ConsoleValues.h"
#include "console/controls/CBmpStatic.h"
#include "console/CVarnixHalvoranDlg_Custom.h"
#include "console/DialogOpeners.h"
#include "platform/PrivateProfile.h"

#include "sim/SimByteWriter.h"
#include "sim/SimCommandIds.h"
#include "sim/SimHandlers.h"
#include "sim/SimUnit.h"
#include "sim/UnitSimOptions.h"
#include "sim/UnitSimStreamer.h"
#include "tests/support/gui/ScriptedUiServices.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr uint32_t Ipv4(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    return static_cast<uint32_t>(a) | static_cast<uint32_t>(b) << 8 | static_cast<uint32_t>(c) << 16
        | static_cast<uint32_t>(d) << 24;
}

// A realtime status reply with the given video and plate holders and fixed figures: camera
// framerate 24, engine 12, status 3, source 9. The plate kick question quotes these figures.
std::vector<uint8_t> RealtimeStatus(uint32_t video, uint32_t plate)
{
    SimByteWriter w;
    w.U32(video).U32(plate).I32(24).I32(12).I32(3).I32(9).Zeros(1000);
    return w.Take();
}

class MainWindowTest : public ::testing::Test {
protected:
    ~MainWindowTest() override { m_window.reset(); } // before its program folder goes

    // Answers the connect road: the given recovery mode (none: the probe fails), the realtime status of
    // the given stream holders (none: it fails), the unit's name and version and the status.
    void ScriptUnit(std::optional<int32_t> recoveryMode, std::optional<std::vector<uint8_t>> realtime)
    {
        if (recoveryMode)
            unit.Script(SimBoard::Main, kCmdGetRecoveryMode,
                SimHandlers::FixedReply(SimByteWriter().I32(*recoveryMode).Take()));
        if (realtime)
            unit.Script(
                SimBoard::Main, kCmdGetRealtimeStatus, SimHandlers::FixedReply(*realtime, SimPayload::Bytes(4)));
        // Kick, aiming tool and live video type get no reply, yet the connect goes on.
        for (const int32_t command : { kCmdKickCurrentSession, kCmdEnableAimingToolMode, kCmdChangeLiveVideoType })
            unit.Script(SimBoard::Main, command, SimHandlers::NoReply());
        // Name and version are fixed-width text fields of 32 and 20 bytes. The window joins them
        // as "LaneUnit - 2.4.1".
        unit.Script(
            SimBoard::Main, kCmdGetAppName, SimHandlers::FixedReply(SimByteWriter().Text("LaneUnit", 32).Take()));
        unit.Script(
            SimBoard::Main, kCmdGetVersionInfo, SimHandlers::FixedReply(SimByteWriter().Text("2.4.1", 20).Take()));
        // Four ints with no request payload. The status line quotes the third and fourth, 25 and
        // 12, as camera and engine frame rate.
        unit.Script(SimBoard::Main, kCmdGetStatus,
            SimHandlers::FixedReply(SimByteWriter().I32(7).I32(8).I32(25).I32(12).Take(), SimPayload::Bytes(0)));
    }

    CVarnixHalvoranDlg_Custom& Open()
    {
        // A zero start-up delay lets the start-up timer run at once. 10 ms idle sleeps keep the
        // live and plate workers quick to react.
        CVarnixHalvoranDlg_Custom::Settings settings;
        settings.startupDelay = 0ms;
        settings.live.pull.idleSleepMs = 10;
        settings.plate.idleSleepMs = 10;
        m_window = std::make_unique<CVarnixHalvoranDlg_Custom>(nullptr, settings);
        m_window->show();
        // The window stays disabled until start-up finishes, so waiting for enabled makes it ready
        // for clicks.
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_window->isEnabled(); }, 5000));
        return *m_window;
    }

    // Dereferences the found child, so a wrong name or type crashes instead of failing the check.
    template <typename T> T& Child(const char* name) { return *m_window->findChild<T*>(name); }

    void Connect(bool video)
    {
        Child<QLineEdit>("editAddress").setText(QString::fromStdString(unit.Address()));
        // The checkbox disables video, so it is set to the opposite of video.
        Child<QCheckBox>("checkDisableVideo").setChecked(!video);
        Child<QPushButton>("buttonConnect").click();
        // Connecting goes on while the event loop runs; IsConnecting turning false marks its end,
        // whether it succeeded or not.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !m_window->IsConnecting(); }, 20000));
    }

    // One status poll, run to its end.
    void Poll()
    {
        // Starts a poll by hand instead of waiting for the timer, then waits until its reply has
        // been handled.
        m_window->OnStatusTimer();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !m_window->IsStatusPollPending(); }, 20000));
    }

    // The commands the unit received, once it has logged count of them (the unit logs a command when it
    // has closed its connection, which may be after the program has gone on).
    std::vector<int32_t> Commands(std::size_t count = 0) const
    {
        unit.WaitForRequests(count, 5000);
        std::vector<int32_t> commands;
        for (const SimRequest& request : unit.Requests())
            commands.push_back(request.command);
        return commands;
    }

    std::string StoredAddress() const
    {
        return GetPrivateProfileString("IP", "IP", "<none>", 256, m_folder / "Config.ini");
    }

    TempProgramFolder m_folder;
    SimUnit unit;
    ScriptedUiServices ui;
    std::unique_ptr<CVarnixHalvoranDlg_Custom> m_window;
};

// ---------------------------------------------------------------------------------------------------
// Connect
// ---------------------------------------------------------------------------------------------------

struct ConnectCase {
    const char* name;
    std::optional<int32_t> recoveryMode;
    std::optional<std::vector<uint8_t>> realtime;
    // The answer queued for the kick question; empty when no question is expected.
    std::optional<UiServices::Answer> kick;
    bool connected;
    // The commands the unit must log, in order.
    std::vector<int32_t> commands;
    std::vector<const char*> messages; // "%s" stands for the address
    const char* question; // "" = none
};

// Prints the case name so failing parameters are shown by name.
std::ostream& operator<<(std::ostream& out, const ConnectCase& c)
{
    return out << c.name;
}

class MainWindowConnectTest : public MainWindowTest, public ::testing::WithParamInterface<ConnectCase> { };

TEST_P(MainWindowConnectTest, CallOrderQuestionAndOutcome)
{
    const ConnectCase& c = GetParam();
    ScriptUnit(c.recoveryMode, c.realtime);
    if (c.kick)
        ui.QueueAnswer(*c.kick);
    CVarnixHalvoranDlg_Custom& window = Open();
    Connect(false);

    EXPECT_EQ(window.IsConnected(), c.connected);
    // A handle is created as soon as an address is given, and kept whether or not the connect
    // succeeds.
    EXPECT_NE(window.ClientHandle(), nullptr); // kept also when the Connect stopped
    // Waits until as many commands as expected are logged, then compares the whole log in order.
    EXPECT_EQ(Commands(c.commands.size()), c.commands);
    QStringList messages;
    for (const char* message : c.messages)
        messages << QString::fromLatin1(message).replace("%s", QString::fromStdString(unit.Address()));
    EXPECT_EQ(ui.Texts(ScriptedUiServices::Kind::Message), messages);
    const std::vector<UiServices::Question> questions = ui.Questions();
    // An empty question text means no question may be asked.
    if (c.question[0] == '\0') {
        EXPECT_TRUE(questions.empty());
    } else {
        // Yes and No under the program's title, Yes preselected.
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0],
            (UiServices::Question { .text = c.question,
                .title = "",
                .buttons = UiServices::Buttons::YesNo,
                .preselected = UiServices::Answer::Yes,
                .icon = UiServices::Icon::Question,
                .untitled = false }));
    }
    // Only a successful connect stores the address, switches the button to Disconnect, locks the
    // address field, shows the name and starts the status poll.
    EXPECT_EQ(StoredAddress(), c.connected ? unit.Address() : "<none>");
    EXPECT_EQ(Child<QPushButton>("buttonConnect").text(), c.connected ? "Disconnect" : "Connect");
    EXPECT_EQ(Child<QLineEdit>("editAddress").isEnabled(), !c.connected);
    EXPECT_EQ(Child<QLabel>("labelAppName").text(), c.connected ? "LaneUnit - 2.4.1" : "");
    EXPECT_EQ(window.IsStatusPollRunning(), c.connected);
}

// The commands after a passed check: aiming tool mode, live video type, name and version.
const std::vector<int32_t> kConnectTail { kCmdEnableAimingToolMode, kCmdChangeLiveVideoType, kCmdGetAppName,
    kCmdGetVersionInfo };

// Road({ a, b }) is a and b followed by the tail. With tail false only the head is kept, for
// connects that stop early.
std::vector<int32_t> Road(std::vector<int32_t> head, bool tail = true)
{
    if (tail)
        head.insert(head.end(), kConnectTail.begin(), kConnectTail.end());
    return head;
}

// Recovery mode 1 skips the realtime check even with a video holder. A plate holder's question
// adds the frame rates and status. A declined kick and a failed probe or check each stop before
// the tail and store no address. The two failures show a message.
INSTANTIATE_TEST_SUITE_P(Table, MainWindowConnectTest,
    ::testing::Values(ConnectCase { "NoOtherSession", 0, RealtimeStatus(0, 0), {}, true,
                          Road({ kCmdGetRecoveryMode, kCmdGetRealtimeStatus }), {}, "" },
        ConnectCase { "RecoveryModeSkipsTheCheck", 1, RealtimeStatus(Ipv4(10, 0, 0, 9), 0), {}, true,
            Road({ kCmdGetRecoveryMode }), {}, "" },
        ConnectCase { "VideoClientKicked", 0, RealtimeStatus(Ipv4(10, 1, 2, 3), 0), UiServices::Answer::Yes, true,
            Road({ kCmdGetRecoveryMode, kCmdGetRealtimeStatus, kCmdKickCurrentSession }), {},
            "Have existed connection : ClientVideoStream = 10.1.2.3.\nDo you want to kick this connection?" },
        ConnectCase { "PlateClientKicked", 0, RealtimeStatus(0, Ipv4(192, 168, 0, 7)), UiServices::Answer::Yes, true,
            Road({ kCmdGetRecoveryMode, kCmdGetRealtimeStatus, kCmdKickCurrentSession }), {},
            "Have existed connection : ClientPlateStream = 192.168.0.7.\nCamera Framerate = 24\n\nEngine "
            "Framerate = 12\n\nCamera Status = 3\n\nDo you want to kick this connection?" },
        ConnectCase { "BothClientsKickDeclined", 0, RealtimeStatus(Ipv4(10, 1, 2, 3), Ipv4(10, 1, 2, 4)),
            UiServices::Answer::No, false, Road({ kCmdGetRecoveryMode, kCmdGetRealtimeStatus }, false), {},
            "Have existed connection : ClientVideoStream = 10.1.2.3, ClientPlateStream = 10.1.2.4.\n\nCamera "
            "Framerate = 24\n\nEngine Framerate = 12\n\nCamera Status = 3\n\nDo you want to kick this "
            "connection?" },
        ConnectCase { "ProbeFails", std::nullopt, RealtimeStatus(0, 0), {}, false, Road({ kCmdGetRecoveryMode }, false),
            { "Connect to IP %s fail." }, "" },
        ConnectCase { "RealtimeStatusFails", 0, std::nullopt, {}, false,
            Road({ kCmdGetRecoveryMode, kCmdGetRealtimeStatus }, false), { "Connect to IP %s fail." }, "" }),
    [](const auto& param) { return std::string(param.param.name); });

// A failed realtime check also writes the failure on the status line.
TEST_F(MainWindowTest, RealtimeStatusFailureShowsItOnTheStatusLine)
{
    ScriptUnit(0, std::nullopt);
    Open();
    Connect(false);
    EXPECT_EQ(Child<QLabel>("labelStatus").text(), "Last get status: Can not get status.");
}

TEST_F(MainWindowTest, EmptyAddressAsksForOneAndSendsNothing)
{
    ScriptUnit(0, RealtimeStatus(0, 0));
    CVarnixHalvoranDlg_Custom& window = Open();
    Child<QLineEdit>("editAddress").clear();
    Child<QPushButton>("buttonConnect").click();
    EXPECT_EQ(ui.Texts(ScriptedUiServices::Kind::Message), QStringList { "Please Enter IP Address." });
    // An empty address creates no handle.
    EXPECT_EQ(window.ClientHandle(), nullptr);
    EXPECT_FALSE(window.IsConnected());
    // With no count the log is read as it stands, and nothing was sent.
    EXPECT_TRUE(Commands().empty());
}

// A 1280 x 720 screen leaves about 690 pixels of height under a title bar.
TEST_F(MainWindowTest, FitsALaptopScreenWithEveryCaptionInsideItsButton)
{
    CVarnixHalvoranDlg_Custom& window = Open();
    EXPECT_LE(window.minimumSizeHint().width(), 1280);
    EXPECT_LE(window.minimumSizeHint().height(), 690);
    window.resize(1280, 690);
    QTest::qWait(50);
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(&window))
            continue;
        // Each visible button must be at least 12 pixels wider than its caption's text. Hidden
        // buttons are skipped.
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 12)
            << button->text().toStdString();
    }
}

TEST_F(MainWindowTest, StoredAddressAndCameraCountFillTheControls)
{
    // A camera count of 0 still gives one entry, "Camera 1".
    WritePrivateProfileString("IP", "IP", "127.9.8.7", m_folder / "Config.ini");
    WritePrivateProfileString("IP", "NumCameraSupport", "0", m_folder / "Config.ini");
    Open();
    EXPECT_EQ(Child<QLineEdit>("editAddress").text(), "127.9.8.7");
    EXPECT_EQ(Child<QComboBox>("comboCamera").count(), 1);
    EXPECT_EQ(Child<QComboBox>("comboCamera").currentText(), "Camera 1");
    EXPECT_EQ(m_window->windowTitle(), "Ombrelix Control - 5.8.061621.1200");
    // The shared camera index holds kAllCameras once the start-up timer has run.
    EXPECT_EQ(g_iCameraIndex.load(), kAllCameras); // the start-up timer has run
}

// ---------------------------------------------------------------------------------------------------
// Status poll and Disconnect
// ---------------------------------------------------------------------------------------------------

TEST_F(MainWindowTest, StatusLineAfterAGoodAndAFailedPoll)
{
    ScriptUnit(0, RealtimeStatus(0, 0));
    CVarnixHalvoranDlg_Custom& window = Open();
    Connect(false);
    ASSERT_TRUE(window.IsConnected());

    Poll();
    // 25 and 12 are the third and fourth ints of the scripted status reply, and a good poll sets
    // g_bStatusOk to 1.
    EXPECT_EQ(Child<QLabel>("labelStatus").text(), "Last get status: Camera frame rate = 25, Engine frame rate = 12");
    EXPECT_EQ(g_bStatusOk.load(), 1);
    EXPECT_TRUE(window.IsStatusPollRunning());

    // The unit closes the connection before replying. The failed poll clears g_bStatusOk and stops
    // the poll timer.
    unit.SetFault(SimBoard::Main, kCmdGetStatus, SimFault::CloseBeforeReply());
    Poll();
    EXPECT_EQ(Child<QLabel>("labelStatus").text(), "Last get status: Can not get status.");
    EXPECT_EQ(g_bStatusOk.load(), 0);
    EXPECT_FALSE(window.IsStatusPollRunning());
}

// Frames keep arriving while no poll has succeeded: the first arms the short poll, the others leave it
// pending, so the poll comes however fast the frames are.
TEST_F(MainWindowTest, FramesArmThePollOnceWithoutPushingItBack)
{
    ScriptUnit(0, RealtimeStatus(0, 0));
    CVarnixHalvoranDlg_Custom::Settings settings;
    settings.startupDelay = 0ms;
    // A 60 s frame period, far from the 3 s connected period, so the switch is plain to see.
    settings.framePollPeriod = 60s;
    m_window = std::make_unique<CVarnixHalvoranDlg_Custom>(nullptr, settings);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_window->isEnabled(); }, 5000));
    Connect(false);
    ASSERT_NE(m_window->LiveWorker(), nullptr);
    EXPECT_EQ(m_window->StatusPollPeriod(), 3000ms);

    // The test emits the worker's signal directly; the first frame sets the poll period to the
    // frame period.
    emit m_window->LiveWorker()->FrameArrived();
    EXPECT_EQ(m_window->StatusPollPeriod(), 60s);
    QTest::qWait(50);
    emit m_window->LiveWorker()->FrameArrived();
    // The second frame, 50 ms later, leaves the timer running. Its remaining time is at most 60 s
    // minus 40 ms, which shows it was not restarted.
    EXPECT_LE(m_window->StatusPollRemaining(), 60s - 40ms);
}

TEST_F(MainWindowTest, DisconnectKeepsTheStatusAndNameAndViewsShowTheirPlaceholder)
{
    ScriptUnit(0, RealtimeStatus(0, 0));
    // A streamer on the same unit sends 320x180 video and no plates, so the views get real frames.
    UnitSimOptions options;
    options.address = unit.Address();
    options.width = 320;
    options.height = 180;
    options.platesPerSecond = 0;
    UnitSimStreamer streamer(unit, options, {});
    streamer.Start();
    CVarnixHalvoranDlg_Custom& window = Open();
    auto& infrared = Child<CBmpStatic>("viewInfrared");
    // The view's pixel at (2, 2) before connecting is the placeholder colour. After Disconnect
    // both views must show it again.
    const QRgb placeholder = infrared.grab().toImage().pixel(2, 2);
    Connect(true);
    ASSERT_TRUE(window.IsConnected());
    Poll();
    const QString status = Child<QLabel>("labelStatus").text();
    const QString name = Child<QLabel>("labelAppName").text();

    // Bounded generously: on a loaded machine the first frame can take the stream's reconnect delay.
    ASSERT_TRUE(QTest::qWaitFor([&] { return infrared.grab().toImage().pixel(2, 2) != placeholder; }, 15000));

    // While connected, this button disconnects.
    Child<QPushButton>("buttonConnect").click();
    EXPECT_FALSE(window.IsConnected());
    EXPECT_EQ(window.ClientHandle(), nullptr);
    EXPECT_EQ(window.LiveWorker(), nullptr);
    EXPECT_FALSE(window.IsStatusPollRunning());
    // Status and name labels keep their last values after Disconnect.
    EXPECT_EQ(Child<QLabel>("labelStatus").text(), status);
    EXPECT_EQ(Child<QLabel>("labelAppName").text(), name);
    EXPECT_EQ(Child<QPushButton>("buttonConnect").text(), "Connect");
    EXPECT_EQ(infrared.grab().toImage().pixel(2, 2), placeholder);
    EXPECT_EQ(Child<CBmpStatic>("viewColour").grab().toImage().pixel(2, 2), placeholder);
    streamer.Stop();
}

TEST_F(MainWindowTest, CaptureVideoByNameRunsOnlyWithALiveWorkerAndGivesTheLiveVideoBack)
{
    ScriptUnit(0, RealtimeStatus(0, 0));
    // Values travel in the header; the quality in 4 bytes after it.
    for (const int32_t command : { kCmdSetEnableEngine, kCmdChangeLiveVideoType })
        unit.Script(SimBoard::Main, command, SimHandlers::NoReply(SimPayload::Bytes(0)));
    unit.Script(SimBoard::Main, kCmdSetJpegQuality, SimHandlers::NoReply(SimPayload::Bytes(4)));
    CVarnixHalvoranDlg_Custom& window = Open();
    QString opened;
    // Queues a one-shot that records the active modal widget's title and closes it. It must be
    // armed before each Open, because the dialog runs modally inside Open.
    const auto closeWhenOpen = [&opened] {
        QTimer::singleShot(0, [&opened] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = modal->windowTitle();
                modal->close();
            }
        });
    };
    closeWhenOpen();
    // While not connected the opener is found and returns true, yet no dialog appears.
    ASSERT_TRUE(DialogOpeners::Program().Open("CCaptureVideoDlg", &window, UnitContext {}));
    EXPECT_TRUE(opened.isEmpty()); // not connected: nothing to record
    // Lets the unused one-shot fire now, with no modal open, so it cannot catch the next dialog.
    QTest::qWait(10);

    Connect(true);
    ASSERT_TRUE(window.IsConnected());
    closeWhenOpen();
    ASSERT_TRUE(DialogOpeners::Program().Open("CCaptureVideoDlg", &window, window.Context()));
    EXPECT_EQ(opened, "Capture Video");
    // Once the dialog closes, the live worker is running again.
    EXPECT_EQ(window.LiveWorker()->GetCommand(), ZqvThread::CommandRun);
}

TEST_F(MainWindowTest, RightClickTogglesTheRulerOnlyWhileConnected)
{
    ScriptUnit(0, RealtimeStatus(0, 0));
    CVarnixHalvoranDlg_Custom& window = Open();
    auto& status = Child<QLabel>("labelStatus");
    // Not connected: the ruler value stays 1.
    QTest::mouseClick(&status, Qt::RightButton);
    EXPECT_EQ(window.RulerValue(), 1);
    Connect(false);
    QTest::mouseClick(&status, Qt::RightButton); // a label passes the click on to its parents
    // Connected: a right click flips it to -1 and passes it to the live worker.
    EXPECT_EQ(window.RulerValue(), -1);
    EXPECT_EQ(window.LiveWorker()->GetRuler(), -1);
    // A right click on the infrared view flips it back to 1.
    QTest::mouseClick(&Child<CBmpStatic>("viewInfrared"), Qt::RightButton);
    EXPECT_EQ(window.RulerValue(), 1);
}

TEST_F(MainWindowTest, PuttyShortcutOpensTheLauncherOnlyWithAHandle)
{
    ScriptUnit(0, RealtimeStatus(0, 0));
    std::vector<UnitContext> launched;
    // This opener records each context it is given.
    DialogOpeners::Program().Register(
        "PuttyLauncher", [&launched](QWidget*, const UnitContext& context) { launched.push_back(context); });
    CVarnixHalvoranDlg_Custom& window = Open();
    // Ctrl+Shift+P.
    const auto press = [&window] { QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier); };
    press();
    EXPECT_TRUE(launched.empty());
    Connect(false);
    press();
    // Replaces the recording opener with one that does nothing, so the registry no longer refers
    // to the local vector after the test.
    DialogOpeners::Program().Register("PuttyLauncher", [](QWidget*, const UnitContext&) { });
    ASSERT_EQ(launched.size(), 1u);
    // The launcher got the window's own handle and the unit's address.
    EXPECT_EQ(launched[0].hClient, window.Context().hClient);
    EXPECT_EQ(launched[0].address, unit.Address());
}

TEST_F(MainWindowTest, CommandButtonsRunWhileTheirDialogsWaitForAnOpener)
{
    ScriptUnit(0, RealtimeStatus(0, 0));
    Open();
    Connect(false);
    // The log length before the clicks, so only the two new commands are compared.
    const std::size_t before = Commands().size();
    EXPECT_TRUE(Child<QPushButton>("buttonEnableEngine").isEnabled());
    Child<QPushButton>("buttonEnableEngine").click();
    Child<QPushButton>("buttonAimingTool").click();
    const std::vector<int32_t> sent = Commands(before + 2);
    EXPECT_EQ(std::vector<int32_t>(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end()),
        (std::vector<int32_t> { kCmdSetEnableEngine, kCmdEnableAimingToolMode }));
    // After enabling, the aiming tool button offers to disable it.
    EXPECT_EQ(Child<QPushButton>("buttonAimingTool").text(), "Disable Aiming Tool");
    // No family registered an opener in this test program.
    EXPECT_FALSE(Child<QPushButton>("buttonZoneSettings").isEnabled());
}

TEST_F(MainWindowTest, ClosingWhileConnectedDisconnectsFirst)
{
    ScriptUnit(0, RealtimeStatus(0, 0));
    CVarnixHalvoranDlg_Custom& window = Open();
    Connect(false);
    ASSERT_TRUE(window.IsConnected());
    // Closing while connected disconnects first, and the dialog ends as Accepted.
    window.close();
    EXPECT_FALSE(window.IsConnected());
    EXPECT_EQ(window.ClientHandle(), nullptr);
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

// ---------------------------------------------------------------------------------------------------
// A unit that takes the probe and never answers, or drips its answer a byte a second: the window stays
// responsive and the user can leave
// ---------------------------------------------------------------------------------------------------

struct SlowUnitCase {
    const char* name;
    // The fault applied to the recovery mode probe.
    SimFault probe;
};

std::ostream& operator<<(std::ostream& out, const SlowUnitCase& c)
{
    return out << c.name;
}

// True when the event loop ran a queued call while pending() still held: the GUI thread was not held by
// the call that keeps it pending.
bool EventsHandledWhile(const std::function<bool()>& pending)
{
    bool handledWhilePending = false;
    bool ticked = false;
    // The one-shot runs only when the event loop handles events. qWaitFor spins that loop, and
    // pending is sampled inside the one-shot.
    QTimer::singleShot(0, [&] {
        handledWhilePending = pending();
        ticked = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&ticked] { return ticked; }, 5000));
    return handledWhilePending;
}

class MainWindowSlowUnitTest : public MainWindowTest, public ::testing::WithParamInterface<SlowUnitCase> {
protected:
    // Clicks Connect against a unit whose probe answers slowly or never; the window must handle events
    // meanwhile.
    void StartConnect()
    {
        ScriptUnit(0, RealtimeStatus(0, 0));
        // Only the probe is slow; the rest of the connect road is scripted as usual.
        unit.SetFault(SimBoard::Main, kCmdGetRecoveryMode, GetParam().probe);
        Open();
        Child<QLineEdit>("editAddress").setText(QString::fromStdString(unit.Address()));
        Child<QPushButton>("buttonConnect").click();
        EXPECT_TRUE(EventsHandledWhile([this] { return m_window->IsConnecting(); }));
        // The busy indicator disables the window while connecting.
        EXPECT_FALSE(m_window->isEnabled()) << "behind the busy indicator";
    }

    ~MainWindowSlowUnitTest() override
    {
        unit.Stop(); // ends the probe's wait, so the abandoned Connect lets go of its handle at once
    }
};

TEST_P(MainWindowSlowUnitTest, CancelOnTheBusyIndicatorReturnsTheWindowAtOnce)
{
    StartConnect();
    // The busy indicator's Cancel button is found among the window's children.
    auto* cancel = m_window->findChild<QPushButton*>("buttonCancel");
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(cancel->isVisible() && cancel->isEnabled());
    // Cancel abandons the connect at once: not connecting, not connected, enabled, captioned
    // Connect, and no message shown.
    cancel->click();
    EXPECT_FALSE(m_window->IsConnecting());
    EXPECT_FALSE(m_window->IsConnected());
    EXPECT_TRUE(m_window->isEnabled());
    EXPECT_EQ(Child<QPushButton>("buttonConnect").text(), "Connect");
    EXPECT_TRUE(ui.Calls().empty()) << "no message about the abandoned Connect";
}

TEST_P(MainWindowSlowUnitTest, ClosingDuringConnectClosesAtOnce)
{
    StartConnect();
    // Closing while connecting returns at once with result Accepted.
    m_window->close();
    EXPECT_FALSE(m_window->IsConnecting());
    EXPECT_EQ(m_window->result(), QDialog::Accepted);
}

// Two slow probes: one that never answers and one that sends a byte each second.
INSTANTIATE_TEST_SUITE_P(Table, MainWindowSlowUnitTest,
    ::testing::Values(
        SlowUnitCase { "Silent", SimFault::Silence() }, SlowUnitCase { "DripsAByteASecond", SimFault::Drip(1000) }),
    [](const auto& param) { return std::string(param.param.name); });

// A status reply that trickles in (16 bytes, one every 150 ms) with the library's default time-outs: the
// window handles events while the poll waits, and the poll still ends with the unit's figures.
TEST_F(MainWindowTest, DrippingStatusReplyLeavesTheWindowResponsive)
{
    ScriptUnit(0, RealtimeStatus(0, 0));
    CVarnixHalvoranDlg_Custom& window = Open();
    Connect(false);
    ASSERT_TRUE(window.IsConnected());

    unit.SetFault(SimBoard::Main, kCmdGetStatus, SimFault::Drip(150));
    window.OnStatusTimer();
    // A queued call runs while the dripping reply is still pending.
    EXPECT_TRUE(EventsHandledWhile([&window] { return window.IsStatusPollPending(); }));
    EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.IsStatusPollPending(); }, 20000));
    // The poll still ends with the unit's figures, 25 and 12.
    EXPECT_EQ(Child<QLabel>("labelStatus").text(), "Last get status: Camera frame rate = 25, Engine frame rate = 12");
}

} // namespace
