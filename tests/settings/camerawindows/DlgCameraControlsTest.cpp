/*
 * Drives the VarnixHD and Q7T camera control windows against a simulated unit, scripted UI
 * services and fake dialog openers. RegisterFakes replaces most dialog openers and both
 * development-mode checks with recorders that append to g_opened and g_asked, and g_unlock decides
 * what the checks answer. The fixture clears all three before each test. Buttons are found by
 * accessible name, and the second board's requests and the UI's message texts are compared with
 * expected lists; New reports only the texts added since its own last call. The last group opens
 * the main console window and checks how it creates, tracks and ends one controls window of each
 * kind around connects, disconnects and closing.
 */
#include "settings/camerawindows/DlgCameraControls.h"

#include "administration/hardware/HardwareDialogs.h"
#include "client/include/PelmarondClient64.h"
#include "console/CVarnixHalvoranDlg_Custom.h"
#include "console/DialogOpeners.h"
#include "settings/camerawindows/CameraWindowsDialogs.h"
#include "sim/SimCommandIds.h"
#include "tests/administration/support/UnitUnderTest.h"
#include "tests/support/gui/ScriptedUiServices.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Kind = ScriptedUiServices::Kind;

// What the fake openers and checks of the program's openers saw.
struct Opened {
    std::string dialog;
    QWidget* parent = nullptr;
    UnitContext unit;
};
std::vector<Opened> g_opened;
std::vector<std::pair<std::string, QWidget*>> g_asked;
// What every fake development-mode check returns; false refuses.
bool g_unlock = false;

// Every dialog the windows open, except the lens shading, which stays without an opener.
constexpr const char* kFakeDialogs[]
    = { "CCaptureVideoDlg", "CIPConfigCamera", "CUpdateConfig", "CHealthInforDlg.Camera", "CBrakmorSensorSettingDlg",
          "DlgRTSPStream", "CDlgLightSensorCommand", "CDlgUpgradeLightSensorFW", "CSerialNumber", "CDlgCameraSetting",
          "DlgCameraModeConfiguration", "CDlgUserParamInitFile" };

// Registers into the program-wide DialogOpeners each time a fixture is built. Each recorder
// captures its own name, and after the fakes the camera windows' own dialog registrations are
// added.
void RegisterFakes()
{
    DialogOpeners& openers = DialogOpeners::Program();
    for (const char* name : kFakeDialogs) {
        openers.Register(name, [name = std::string(name)](QWidget* parent, const UnitContext& unit) {
            g_opened.push_back({ name, parent, unit });
        });
    }
    for (const char* check : { "DevelopmentMode.VarnixHD", "DevelopmentMode.Q7T" }) {
        openers.RegisterCheck(check, [check = std::string(check)](QWidget* parent) {
            g_asked.emplace_back(check, parent);
            return g_unlock;
        });
    }
    RegisterCameraWindowsDialogs(openers);
}

class CameraControlsTest : public testing::Test {
protected:
    CameraControlsTest()
    {
        // Registration comes first and the globals are cleared afterwards, so nothing recorded by
        // an earlier test is visible to this one.
        RegisterFakes();
        g_opened.clear();
        g_asked.clear();
        g_unlock = false;
    }
    // The window is destroyed before the unit, folder and UI services it was built with.
    ~CameraControlsTest() override { window.reset(); }

    // Each call replaces and destroys any earlier window. A disconnected context keeps the unit's
    // address and other fields but gets a null client handle.
    DlgCameraControls& Open(CameraWindowKind kind, bool connected = true, int32_t camera = 0)
    {
        UnitContext unit = sim.Context();
        unit.cameraIndex = camera;
        if (!connected)
            unit.hClient = nullptr;
        if (kind == CameraWindowKind::VarnixHD)
            window = std::make_unique<DlgVarnixHDCameraControls>(unit);
        else
            window = std::make_unique<DlgQ7TCameraControls>(unit);
        window->show();
        return *window;
    }
    QPushButton* Button(const QString& caption) const
    {
        // Captions are matched against accessible names; the first match wins, and no match gives
        // null.
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->accessibleName() == caption)
                return button;
        }
        return nullptr;
    }
    void Click(const QString& caption)
    {
        QPushButton* button = Button(caption);
        ASSERT_NE(button, nullptr) << caption.toStdString();
        // Hidden or disabled buttons are never clicked. A failed ASSERT here returns only from
        // Click, and the test continues.
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << caption.toStdString();
        button->click();
    }
    QStringList Shown() const
    {
        QStringList shown;
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->isVisible())
                shown << button->accessibleName();
        }
        return shown;
    }
    std::vector<SimRequest> SecondBoard() const
    {
        std::vector<SimRequest> found;
        for (const SimRequest& request : sim.unit.Requests()) {
            if (request.board == SimBoard::Second)
                found.push_back(request);
        }
        return found;
    }
    QStringList New(Kind kind)
    {
        const QStringList all = ui.Texts(kind);
        // m_seen starts at 0 for a kind never asked before, so the first call returns every text
        // of that kind.
        const QStringList fresh = all.mid(m_seen[kind]);
        m_seen[kind] = all.size();
        return fresh;
    }
    std::string Path(const std::string& name) const { return (files / name).string(); }

    UnitUnderTest sim;
    TempProgramFolder files;
    ScriptedUiServices ui;
    std::unique_ptr<DlgCameraControls> window;

private:
    std::map<Kind, qsizetype> m_seen;
};

// ---------------------------------------------------------------------------------------------------
// Commands against the simulated unit
// ---------------------------------------------------------------------------------------------------

// One request as the second board receives it: command id, header parameter, the bytes after the header.
using Request = std::tuple<int32_t, int32_t, std::vector<uint8_t>>;

// A sensor register record as it travels: the register id as an int32 at offset 0, the value as a
// little-endian double at offset 8, the other bytes of its 48 zero.
std::vector<uint8_t> SensorRecord(uint32_t id, double value)
{
    // Worked example: id 7 with value 0.0 gives 07 00 00 00 at the start and zeros in every other
    // byte, since 0.0 has all bits clear.
    std::vector<uint8_t> bytes(48, 0);
    const auto bits = std::bit_cast<uint64_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(id >> (8 * i));
    for (std::size_t i = 0; i < 8; ++i)
        bytes[8 + i] = static_cast<uint8_t>(bits >> (8 * i));
    return bytes;
}

TEST_F(CameraControlsTest, ButtonsSendTheirRequestAndShowTheirText)
{
    constexpr uint32_t kRotation = 0x10002;
    // The rotation of the infrared sensor starts at 90 degrees, the colour sensor's at 0.
    for (const auto& [sensor, value] : { std::pair { 0, 90.0 }, std::pair { 1, 0.0 } }) {
        BrakmorSensorSetting setting {};
        setting.iRegisterId = static_cast<int32_t>(kRotation);
        setting.dValue = value;
        ASSERT_TRUE(zqvOmbrelixClient_CtrlBrakmor_WriteBrakmorSensorSetting(sim.handle, setting, sensor));
    }
    struct Case {
        const char* button;
        const char* choice; // a name in the test's folder for the save chooser, or null
        std::vector<Request> requests; // on the second board, in order
        const char* message; // null: none
        const char* written; // the file the command made, or null
    };
    // Command ids: 28 reset board, 29 version, 4045 log file, 7002 read register, 7001 write register, 4046 save
    // sensor setting.
    const Case cases[] = {
        { "Reset Camera", nullptr, { { 28, 0, {} } }, nullptr, nullptr },
        { "Get Camera Version", nullptr, { { 29, 0, {} } }, "Version Camera: 1.0.0", nullptr },
        { "GetLog Camera", "camera.log", { { 4045, 0, {} } }, "Get log file succeeded.", "camera.log.tar" },
        { "GetLog Camera", "logs.tar.bak", { { 4045, 0, {} } }, "Get log file succeeded.", "logs.tar.bak" },
        // Per sensor, infrared first: read the register with value 0, write it turned by half a turn, save the
        // sensor into the Current profile (int32 sensor, int32 profile 0 after the header parameter 8).
        { "Rotate View 180", nullptr,
            { { 7002, 0, SensorRecord(kRotation, 0.0) }, { 7001, 0, SensorRecord(kRotation, 270.0) },
                { 4046, 8, { 0, 0, 0, 0, 0, 0, 0, 0 } }, { 7002, 1, SensorRecord(kRotation, 0.0) },
                { 7001, 1, SensorRecord(kRotation, 180.0) }, { 4046, 8, { 1, 0, 0, 0, 0, 0, 0, 0 } } },
            nullptr, nullptr },
    };
    // Each case gets a fresh window and an empty request log, so it sees only its own requests.
    // Any save-file choice is queued before the click that asks for it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Open(CameraWindowKind::VarnixHD);
        sim.unit.ClearRequests();
        if (c.choice != nullptr)
            ui.QueueChoice(QString::fromStdString(Path(c.choice)));
        Click(c.button);

        // Only requests with a header are compared. The rotation read carries 0.0 because the
        // unit's reply, not the request, brings back the stored 90; that becomes the written 270,
        // and the colour sensor's 0 becomes 180.
        std::vector<Request> sent;
        for (const SimRequest& request : SecondBoard()) {
            if (request.hasHeader)
                sent.emplace_back(request.command, request.parameter, request.bytes);
        }
        EXPECT_EQ(sent, c.requests);
        EXPECT_EQ(New(Kind::Message), c.message ? QStringList { c.message } : QStringList {});
        // The chosen name camera.log produces camera.log.tar, while logs.tar.bak is written
        // exactly as chosen.
        if (c.written) {
            EXPECT_TRUE(std::filesystem::is_regular_file(Path(c.written)));
        }
        // Every queued choice must have been consumed by the click.
        EXPECT_EQ(ui.UnusedChoices(), 0u);
    }
    // The log chooser starts at the program folder's default name.
    for (const ScriptedUiServices::Call& call : ui.Calls()) {
        // Every save chooser opened across the cases started at logfile.tar in the program folder.
        if (call.kind == Kind::SaveFile) {
            EXPECT_EQ(call.path, QString::fromStdString(Path("logfile.tar")));
        }
    }
}

TEST_F(CameraControlsTest, FailedCallsShowTheirFailureText)
{
    Open(CameraWindowKind::VarnixHD);
    // Only the second board refuses. Rotate can therefore still read the video source from the
    // main board, and it fails at the infrared sensor read.
    sim.unit.SetRefused(SimBoard::Second, true);
    struct Case {
        const char* button;
        const char* choice;
        const char* message;
    };
    for (const Case& c : {
             Case { "Reset Camera", nullptr, "Cannot send command." },
             Case { "Get Camera Version", nullptr, "Cannot get camera version." },
             Case { "GetLog Camera", "log", "Get log file failed." },
             Case { "Rotate View 180", nullptr, "Read Setting Failed!" },
         }) {
        // The log button asks for a path, and the queued choice answers it before the refused
        // command.
        if (c.choice != nullptr)
            ui.QueueChoice(QString::fromStdString(Path(c.choice)));
        Click(c.button);
        EXPECT_EQ(New(Kind::Message), QStringList { c.message }) << c.button;
    }
    // After a failed rotation the button is usable again.
    EXPECT_TRUE(Button("Rotate View 180")->isEnabled()) << "enabled again after a stop";
}

TEST_F(CameraControlsTest, RotateOnAQ7TSourceTouchesNoSensor)
{
    tagVideoSource source {};
    ASSERT_TRUE(zqvOmbrelixClient_CtrlGetVideoSource(sim.handle, source, 0));
    // The source is changed before the window opens. With this source, Rotate only shows the
    // refusal message and sends nothing to the second board.
    source.iSourceType = 13;
    ASSERT_TRUE(zqvOmbrelixClient_CtrlSetVideoSource(sim.handle, source));
    Open(CameraWindowKind::VarnixHD);
    sim.unit.ClearRequests();

    Click("Rotate View 180");
    EXPECT_EQ(New(Kind::Message), QStringList { "This function is not support Q7T" });
    EXPECT_TRUE(SecondBoard().empty());
}

TEST_F(CameraControlsTest, RotateReadsTheSourceOfTheWindowsCamera)
{
    Open(CameraWindowKind::VarnixHD, true, 3);
    sim.unit.ClearRequests();
    Click("Rotate View 180");
    const std::vector<SimRequest> reads = sim.Requests(SimBoard::Main, kCmdGetVideoSource);
    ASSERT_EQ(reads.size(), 1u);
    // The window's camera index, 3, shows up as the parameter of the single main-board source
    // read.
    EXPECT_EQ(reads[0].parameter, 3);
}

TEST_F(CameraControlsTest, WithoutAHandleNoCommandReachesTheUnitTheUserOrADialog)
{
    // The checks would unlock if they were asked. Run executes every table control directly,
    // bypassing hidden and disabled buttons, yet nothing reaches the unit, the UI, an opener or a
    // check.
    g_unlock = true;
    for (const CameraWindowKind kind : { CameraWindowKind::VarnixHD, CameraWindowKind::Q7T }) {
        DlgCameraControls& controls = Open(kind, false);
        for (const CameraControl& control : CameraControls::Table())
            controls.Run(control);
        // 11 is the 8 always-shown buttons plus Rotate View 180, RTSP Stream Settings and the
        // upgrade button; Q7T shows its 8 plus its upgrade button, which makes 9.
        EXPECT_EQ(Shown().size(), kind == CameraWindowKind::VarnixHD ? 11 : 9) << "development buttons hidden";
    }
    EXPECT_TRUE(sim.unit.Requests().empty());
    EXPECT_TRUE(ui.Calls().empty());
    EXPECT_TRUE(g_opened.empty());
    EXPECT_TRUE(g_asked.empty());
}

// ---------------------------------------------------------------------------------------------------
// Dialogs and development mode
// ---------------------------------------------------------------------------------------------------

TEST_F(CameraControlsTest, DialogButtonsOpenTheirDialogForTheWindowsCamera)
{
    g_unlock = true;
    struct Case {
        const char* button;
        const char* varnixHD;
        const char* q7t; // null: not in the Q7T window
    };
    const Case cases[] = {
        { "Capture Video", "CCaptureVideoDlg", "CCaptureVideoDlg" },
        { "Change Camera IP", "CIPConfigCamera", "CIPConfigCamera" },
        { "Get Health Camera", "CHealthInforDlg.Camera", "CHealthInforDlg.Camera" },
        { "Sensor Settings", "CBrakmorSensorSettingDlg", "CBrakmorSensorSettingDlg" },
        { "RTSP Stream Settings", "DlgRTSPStream", nullptr },
        { "MCU Commands", "CDlgLightSensorCommand", "CDlgLightSensorCommand" },
        { "Upgrade MCU Firmware", "CDlgUpgradeLightSensorFW", "CDlgUpgradeLightSensorFW" },
        { "Serial Number", "CSerialNumber", "CSerialNumber" },
        { "Camera Settings", "CDlgCameraSetting", "DlgCameraModeConfiguration" },
        { "User Param", "CDlgUserParamInitFile", "CDlgUserParamInitFile" },
    };
    for (const CameraWindowKind kind : { CameraWindowKind::VarnixHD, CameraWindowKind::Q7T }) {
        const bool varnix = kind == CameraWindowKind::VarnixHD;
        DlgCameraControls& controls = Open(kind, true, 2);
        // Development mode is unlocked first so that the development buttons can be clicked. Both
        // kinds' upgrade buttons open CUpdateConfig but carry different captions.
        Click("Development Mode");
        Click(varnix ? "Upgrade FW VarnixHD" : "Upgrade FW Q7T/Q7W");
        ASSERT_FALSE(g_opened.empty());
        EXPECT_EQ(g_opened.back().dialog, "CUpdateConfig");
        for (const Case& c : cases) {
            const char* dialog = varnix ? c.varnixHD : c.q7t;
            if (dialog == nullptr) {
                EXPECT_EQ(Button(c.button), nullptr) << c.button;
                continue;
            }
            // Cleared per case so that exactly one opening is expected from each click.
            g_opened.clear();
            Click(c.button);
            ASSERT_EQ(g_opened.size(), 1u) << c.button;
            EXPECT_EQ(g_opened[0].dialog, dialog);
            // The opener receives the window as parent and the window's context: the unit's
            // handle, its address and camera index 2.
            EXPECT_EQ(g_opened[0].parent, &controls);
            EXPECT_EQ(g_opened[0].unit.hClient, sim.handle);
            EXPECT_EQ(g_opened[0].unit.address, sim.unit.Address());
            EXPECT_EQ(g_opened[0].unit.cameraIndex, 2);
        }
        // A dialog without an opener cannot run.
        if (varnix) {
            // Color Lens Shading has no opener registered in this test, so it is shown but stays
            // disabled.
            ASSERT_NE(Button("Color Lens Shading"), nullptr);
            EXPECT_TRUE(Button("Color Lens Shading")->isVisible());
            EXPECT_FALSE(Button("Color Lens Shading")->isEnabled());
        }
    }
}

TEST_F(CameraControlsTest, DevelopmentButtonsShowOnlyAfterTheKindsCheck)
{
    // Worked counts: VarnixHD starts with 8 + 2 + 1 = 11 shown buttons and Q7T with 8 + 0 + 1 = 9.
    // Unlocking adds 5 + 1 buttons for VarnixHD and 5 for Q7T.
    const QStringList always { "Reset Camera", "Capture Video", "Change Camera IP", "Get Camera Version",
        "GetLog Camera", "Get Health Camera", "Sensor Settings", "Development Mode" };
    const QStringList development { "MCU Commands", "Upgrade MCU Firmware", "Serial Number", "Camera Settings",
        "User Param" };
    struct Case {
        CameraWindowKind kind;
        const char* check;
        QString upgrade;
        QStringList only; // buttons of this kind alone, shown at once
        QStringList onlyDevelopment;
    };
    for (const Case& c : {
             Case { CameraWindowKind::VarnixHD, "DevelopmentMode.VarnixHD", "Upgrade FW VarnixHD",
                 { "Rotate View 180", "RTSP Stream Settings" }, { "Color Lens Shading" } },
             Case { CameraWindowKind::Q7T, "DevelopmentMode.Q7T", "Upgrade FW Q7T/Q7W", {}, {} },
         }) {
        SCOPED_TRACE(c.check);
        g_asked.clear();
        g_unlock = false;
        DlgCameraControls& controls = Open(c.kind);
        QStringList expected = always + c.only + QStringList { c.upgrade };
        expected.sort();
        QStringList shown = Shown();
        shown.sort();
        EXPECT_EQ(shown, expected);

        // Refused: nothing changes.
        Click("Development Mode");
        // A refusal asks the kind's own check exactly once, with the window as parent, and leaves
        // the button enabled for another try.
        ASSERT_EQ(g_asked.size(), 1u);
        EXPECT_EQ(g_asked[0].first, c.check);
        EXPECT_EQ(g_asked[0].second, &controls);
        EXPECT_EQ(Shown().size(), expected.size());
        EXPECT_TRUE(Button("Development Mode")->isEnabled());

        g_unlock = true;
        Click("Development Mode");
        expected += development + c.onlyDevelopment;
        expected.sort();
        shown = Shown();
        shown.sort();
        EXPECT_EQ(shown, expected);
        // Once unlocked, the Development Mode button cannot be used again in this window.
        EXPECT_FALSE(Button("Development Mode")->isEnabled());

        // A new window of the kind starts hidden again.
        Open(c.kind);
        // The replaced window's unlocked state does not carry over to the new one.
        EXPECT_EQ(Shown().size(), always.size() + c.only.size() + 1);
    }
}

TEST_F(CameraControlsTest, DialogsOpenApplicationModalAsChildrenOfTheWindow)
{
    // Real hardware dialogs are registered here, so Get Health Camera opens an actual dialog
    // instead of only being recorded.
    RegisterHardwareDialogs(DialogOpeners::Program());
    DlgCameraControls& controls = Open(CameraWindowKind::VarnixHD);
    std::optional<Qt::WindowModality> modality;
    QWidget* parent = nullptr;
    // The zero-delay timer runs only once an event loop spins, which is the dialog's own loop
    // during the click. It waits up to 5 s for a modal widget, records its modality and parent,
    // and closes it so the click can return. If no dialog went modal, modality stays empty.
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000))
            return;
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            modality = dialog->windowModality();
            parent = dialog->parentWidget();
            dialog->close();
        }
    });
    Click("Get Health Camera");
    ASSERT_TRUE(modality.has_value());
    EXPECT_EQ(*modality, Qt::ApplicationModal);
    EXPECT_EQ(parent, &controls);
}

TEST_F(CameraControlsTest, CloseBoxEnterAndEscapeOnlyAskTheOwner)
{
    for (const CameraWindowKind kind : { CameraWindowKind::VarnixHD, CameraWindowKind::Q7T }) {
        DlgCameraControls& controls = Open(kind);
        // The window title is checked per kind.
        EXPECT_EQ(controls.windowTitle(),
            kind == CameraWindowKind::VarnixHD ? "VarnixHD Camera Controls" : "Q7T Camera Controls");
        // Each of the four ways of closing emits ControlsClosed and nothing else. The window stays
        // visible, leaving the actual closing to its owner, and Return on Reset Camera sends no
        // request.
        QSignalSpy closed(&controls, &DlgCameraControls::ControlsClosed);
        controls.close();
        QTest::keyClick(&controls, Qt::Key_Escape);
        QTest::keyClick(Button("Reset Camera"), Qt::Key_Return);
        QTest::keyClick(&controls, Qt::Key_Enter);
        EXPECT_EQ(closed.count(), 4);
        EXPECT_TRUE(controls.isVisible());
    }
    EXPECT_TRUE(sim.unit.Requests().empty()) << "Enter on a button does not run it";
}

// ---------------------------------------------------------------------------------------------------
// In the main window
// ---------------------------------------------------------------------------------------------------

class MainWindowControlsTest : public CameraControlsTest {
protected:
    CVarnixHalvoranDlg_Custom& OpenMain()
    {
        // Zero startup delay and 10 ms idle sleeps keep the main window quick. It is then given up
        // to 5 s to become enabled.
        CVarnixHalvoranDlg_Custom::Settings settings;
        settings.startupDelay = 0ms;
        settings.live.pull.idleSleepMs = 10;
        settings.plate.idleSleepMs = 10;
        main = std::make_unique<CVarnixHalvoranDlg_Custom>(nullptr, settings);
        main->show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return main->isEnabled(); }, 5000));
        return *main;
    }
    void Connect()
    {
        // Fills the address field and connects; the helper fails if the connection did not
        // succeed.
        main->findChild<QLineEdit*>("editAddress")->setText(QString::fromStdString(sim.unit.Address()));
        ToggleConnect();
        ASSERT_TRUE(main->IsConnected());
    }
    void ToggleConnect()
    {
        main->findChild<QPushButton*>("buttonConnect")->click();
        // Waits up to 20 s for the attempt to end, whether it succeeds or fails.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !main->IsConnecting(); }, 20000));
    }
    QPushButton* MainButton(const char* name) const { return main->findChild<QPushButton*>(name); }

    std::unique_ptr<CVarnixHalvoranDlg_Custom> main;
};

// Window class names, used as the keys of ControlsWindow.
constexpr const char* kVarnixHD = "DlgVarnixHDCameraControls";
constexpr const char* kQ7T = "DlgQ7TCameraControls";

TEST_F(MainWindowControlsTest, OneWindowOfEachKindUntilItsCloseNote)
{
    OpenMain();
    // Q7T needs no handle; VarnixHD does.
    MainButton("buttonWrjSettings")->click();
    EXPECT_EQ(main->ControlsWindow(kVarnixHD), nullptr);
    MainButton("buttonQ7tSettings")->click();
    QWidget* q7t = main->ControlsWindow(kQ7T);
    ASSERT_NE(q7t, nullptr);
    // While a window of a kind is open, its opening button stays disabled.
    EXPECT_FALSE(MainButton("buttonQ7tSettings")->isEnabled());
    EXPECT_TRUE(q7t->isVisible());
    EXPECT_EQ(q7t->parentWidget(), nullptr) << "a top-level window";

    q7t->close();
    // Closing ends the window asynchronously, hence the wait; the button is enabled again
    // afterwards.
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->ControlsWindow(kQ7T) == nullptr; }, 5000));
    EXPECT_TRUE(MainButton("buttonQ7tSettings")->isEnabled());

    Connect();
    MainButton("buttonWrjSettings")->click();
    QWidget* varnix = main->ControlsWindow(kVarnixHD);
    ASSERT_NE(varnix, nullptr);
    EXPECT_FALSE(MainButton("buttonWrjSettings")->isEnabled());
    const auto* controls = qobject_cast<DlgCameraControls*>(varnix);
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->Kind(), CameraWindowKind::VarnixHD);
    // The window shares the main window's client handle and addresses camera 0.
    EXPECT_EQ(controls->Unit().hClient, main->ClientHandle());
    EXPECT_EQ(controls->Unit().cameraIndex, 0);

    // Escape only notifies the owner, and the owner then ends the window.
    QTest::keyClick(varnix, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->ControlsWindow(kVarnixHD) == nullptr; }, 5000));
    EXPECT_TRUE(MainButton("buttonWrjSettings")->isEnabled());
}

TEST_F(MainWindowControlsTest, DisconnectAndClosingEndBothWindowsFirst)
{
    OpenMain();
    Connect();
    MainButton("buttonWrjSettings")->click();
    MainButton("buttonQ7tSettings")->click();
    ASSERT_NE(main->ControlsWindow(kVarnixHD), nullptr);
    ASSERT_NE(main->ControlsWindow(kQ7T), nullptr);

    // Disconnecting ends both windows; they are already gone once the attempt has finished.
    ToggleConnect();
    EXPECT_FALSE(main->IsConnected());
    EXPECT_EQ(main->ControlsWindow(kVarnixHD), nullptr);
    EXPECT_EQ(main->ControlsWindow(kQ7T), nullptr);
    EXPECT_TRUE(MainButton("buttonWrjSettings")->isEnabled());
    EXPECT_TRUE(MainButton("buttonQ7tSettings")->isEnabled());

    MainButton("buttonQ7tSettings")->click();
    ASSERT_NE(main->ControlsWindow(kQ7T), nullptr);
    // Closing the main window ends the Q7T window immediately, without waiting.
    main->close();
    EXPECT_EQ(main->ControlsWindow(kQ7T), nullptr);
}

TEST_F(MainWindowControlsTest, TheNextConnectAfterAStoppedOneEndsTheWindowsFirst)
{
    // A unit that cannot be probed stops the Connect after the handle was made; the handle stays.
    sim.unit.SetFault(SimBoard::Main, kCmdGetRecoveryMode, SimFault::Refuse());
    OpenMain();
    main->findChild<QLineEdit*>("editAddress")->setText(QString::fromStdString(sim.unit.Address()));
    ToggleConnect();
    ASSERT_FALSE(main->IsConnected());
    ASSERT_NE(main->ClientHandle(), nullptr);
    EXPECT_EQ(New(Kind::Message).size(), 1);
    // A handle exists even though the main window is not connected, so the VarnixHD window opens
    // with it.
    MainButton("buttonWrjSettings")->click();
    ASSERT_NE(main->ControlsWindow(kVarnixHD), nullptr);
    EXPECT_EQ(qobject_cast<DlgCameraControls*>(main->ControlsWindow(kVarnixHD))->Unit().hClient, main->ClientHandle());

    sim.unit.SetFault(SimBoard::Main, kCmdGetRecoveryMode, {});
    main->findChild<QPushButton*>("buttonConnect")->click();
    // Checked right after the click, before waiting, so the window must already be gone before the
    // old handle is replaced.
    EXPECT_EQ(main->ControlsWindow(kVarnixHD), nullptr) << "ended before the old handle goes";
    EXPECT_TRUE(QTest::qWaitFor([this] { return !main->IsConnecting(); }, 20000));
    EXPECT_TRUE(main->IsConnected());
    EXPECT_TRUE(MainButton("buttonWrjSettings")->isEnabled());
}

} // namespace
