/*
 * Tests the zone editor dialog that the main window's zone settings button opens on a connected
 * simulated unit. The editor takes over the live infrared and colour video and shows the unit's
 * zone, and the main window paints again once the editor closes. WhileEditorShows clicks the
 * button and runs a callback against the modal editor while it is up. Two further tests check that
 * disconnecting, or closing the main window, hides an open editor before the call returns and
 * leaves the window disconnected.
 */
#include "console/controls/CBmpStatic.h"
#include "console/CVarnixHalvoranDlg_Custom.h"
#include "console/DialogOpeners.h"
#include "settings/zones/DlgZoneSettings.h"
#include "settings/zones/ZonesDialogs.h"
#include "tests/console/MainWindowOnSimulatedUnit.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The zone editor opened from the main window on its live video.
class MainWindowZoneEditorTest : public ::testing::Test {
protected:
    // Registers the zone dialogs with the program-wide dialog openers before any test clicks the
    // zone settings button.
    MainWindowZoneEditorTest() { RegisterZonesDialogs(DialogOpeners::Program()); }

    // Returns what WhileModal reports for a DlgZoneSettings raised by the button click, and every
    // test expects true.
    bool WhileEditorShows(const std::function<void(DlgZoneSettings&)>& act)
    {
        return MainWindowOnSimulatedUnit::WhileModal<DlgZoneSettings>(
            [this] { sim.Child<QPushButton>("buttonZoneSettings").click(); }, act);
    }

    // The named CBmpStatic must exist in the dialog, because the pointer from findChild is
    // dereferenced without a check.
    static CBmpStatic& View(QWidget& dialog, const char* name) { return *dialog.findChild<CBmpStatic*>(name); }

    // Declared before sim, so it is constructed before the simulated main window and destroyed
    // after it.
    ScriptedUiServices ui;
    MainWindowOnSimulatedUnit sim;
};

TEST_F(MainWindowZoneEditorTest, TakesTheLiveVideoAndGivesItBackWhileFramesFlow)
{
    // OpenConnected hands back the main window with its connection already established.
    CVarnixHalvoranDlg_Custom& window = sim.OpenConnected();
    auto& infrared = sim.Child<CBmpStatic>("viewInfrared");
    auto& colour = sim.Child<CBmpStatic>("viewColour");
    ASSERT_TRUE(sim.Child<QPushButton>("buttonZoneSettings").isEnabled());
    // Establishes that the main window paints live frames before the editor takes the video.
    ASSERT_TRUE(MainWindowOnSimulatedUnit::PaintsFrames(infrared));

    // Three rounds show that the video can be taken and given back repeatedly, not just once.
    for (int round = 0; round < 3; ++round) {
        bool painted = false;
        EXPECT_TRUE(WhileEditorShows([&](DlgZoneSettings& editor) {
            // Both editor views must paint frames, so the editor holds both the infrared and the
            // colour stream.
            painted = MainWindowOnSimulatedUnit::PaintsFrames(View(editor, "viewInfrared"))
                && MainWindowOnSimulatedUnit::PaintsFrames(View(editor, "viewColour"));
            // The unit's zone is shown once the frame size is known.
            painted = painted && QTest::qWaitFor([&] { return View(editor, "viewColour").Zones().Count() == 1; }, 5000);
            // Closing the editor ends the modal run so WhileModal can return.
            editor.findChild<QPushButton*>("buttonClose")->click();
        }));
        EXPECT_TRUE(painted) << "round " << round;
        // After the editor closes, the main window's own views must paint again.
        EXPECT_TRUE(MainWindowOnSimulatedUnit::PaintsFrames(infrared)) << "given back, round " << round;
        EXPECT_TRUE(MainWindowOnSimulatedUnit::PaintsFrames(colour)) << "given back, round " << round;
    }
    EXPECT_TRUE(window.IsConnected());
    // No call reached the scripted UI services during any of the rounds.
    EXPECT_TRUE(ui.Calls().empty());
}

TEST_F(MainWindowZoneEditorTest, DisconnectWhileTheEditorIsOpenClosesItFirst)
{
    CVarnixHalvoranDlg_Custom& window = sim.OpenConnected();
    EXPECT_TRUE(WhileEditorShows([&](DlgZoneSettings& editor) {
        EXPECT_TRUE(MainWindowOnSimulatedUnit::PaintsFrames(View(editor, "viewInfrared")));
        window.Disconnect();
        // The editor is already hidden by the time Disconnect returns.
        EXPECT_FALSE(editor.isVisible());
    }));
    EXPECT_FALSE(window.IsConnected());
    // Disconnecting also releases the live worker.
    EXPECT_EQ(window.LiveWorker(), nullptr);

    // Without a connection the button opens nothing.
    sim.Child<QPushButton>("buttonZoneSettings").click();
    // Shown finds no visible editor, so the click was ignored.
    EXPECT_EQ(MainWindowOnSimulatedUnit::Shown<DlgZoneSettings>(), nullptr);
}

TEST_F(MainWindowZoneEditorTest, ClosingTheMainWindowWhileTheEditorIsOpenClosesItFirst)
{
    CVarnixHalvoranDlg_Custom& window = sim.OpenConnected();
    EXPECT_TRUE(WhileEditorShows([&](DlgZoneSettings& editor) {
        EXPECT_TRUE(MainWindowOnSimulatedUnit::PaintsFrames(View(editor, "viewColour")));
        window.reject(); // Escape or the close button of the main window
        // As with Disconnect, the editor is hidden before reject returns.
        EXPECT_FALSE(editor.isVisible());
    }));
    EXPECT_FALSE(window.IsConnected());
    EXPECT_FALSE(window.isVisible());
}

} // namespace
