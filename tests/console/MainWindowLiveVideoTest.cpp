/*
 * Drives the main window against a simulated streaming unit and checks that double-clicking a live
 * view lends its video to a modal full-stream dialog and takes it back. Each test opens a
 * connected window through the fixture and finds a view by object name. WhileModal then acts
 * inside the dialog's event loop, where PaintsFrames waits for new frames. The second test
 * disconnects while the dialog shows and expects it closed and the live worker gone.
 */
#include "console/controls/CBmpStatic.h"
#include "console/controls/CDlgFullStreamVideo.h"
#include "console/CVarnixHalvoranDlg_Custom.h"
#include "tests/console/MainWindowOnSimulatedUnit.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Double-clicks the view, then runs act inside the full-stream window it opens.
bool WhileFullStreamShows(CBmpStatic& view, const std::function<void(CDlgFullStreamVideo&)>& act)
{
    // The double click is sent from open while WhileModal's 10 ms timer waits for the dialog,
    // because act must run inside the dialog's modal loop. The result is true only once act ran
    // and the dialog has closed.
    return MainWindowOnSimulatedUnit::WhileModal<CDlgFullStreamVideo>(
        [&view] { QTest::mouseDClick(&view, Qt::LeftButton); }, act);
}

class MainWindowLiveVideoTest : public ::testing::Test {
protected:
    ScriptedUiServices ui;
    MainWindowOnSimulatedUnit sim;
};

TEST_F(MainWindowLiveVideoTest, DoubleClickShowsTheStreamFullScreenAndGivesItBack)
{
    CVarnixHalvoranDlg_Custom& window = sim.OpenConnected();
    auto& colour = sim.Child<CBmpStatic>("viewColour");
    ASSERT_TRUE(MainWindowOnSimulatedUnit::PaintsFrames(colour));

    // Three rounds show the view can be lent and given back repeatedly, not only once.
    for (int round = 0; round < 3; ++round) {
        bool painted = false;
        EXPECT_TRUE(WhileFullStreamShows(colour, [&](CDlgFullStreamVideo& full) {
            painted = MainWindowOnSimulatedUnit::PaintsFrames(full.View());
            full.reject();
        }));
        EXPECT_TRUE(painted) << "round " << round;
        EXPECT_TRUE(MainWindowOnSimulatedUnit::PaintsFrames(colour)) << "given back and resumed, round " << round;
    }
    EXPECT_TRUE(window.IsConnected());
}

TEST_F(MainWindowLiveVideoTest, DisconnectWhileTheFullStreamShowsClosesItFirst)
{
    CVarnixHalvoranDlg_Custom& window = sim.OpenConnected();
    auto& infrared = sim.Child<CBmpStatic>("viewInfrared");
    EXPECT_TRUE(WhileFullStreamShows(infrared, [&](CDlgFullStreamVideo& full) {
        EXPECT_TRUE(MainWindowOnSimulatedUnit::PaintsFrames(full.View()));
        window.Disconnect();
        EXPECT_FALSE(full.isVisible());
    }));
    EXPECT_FALSE(window.IsConnected());
    EXPECT_EQ(window.LiveWorker(), nullptr);

    // Without a live worker a double click opens nothing.
    QTest::mouseDClick(&infrared, Qt::LeftButton);
    // The short wait gives any dialog the double click might open time to appear before Shown
    // looks for it.
    QTest::qWait(50);
    EXPECT_EQ(MainWindowOnSimulatedUnit::Shown<CDlgFullStreamVideo>(), nullptr);
}

} // namespace
