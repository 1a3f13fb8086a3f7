/*
 * Checks CCameraRealtimeStatus in two ways: its static StatusTexts, which turns a realtime status
 * record and a tick count into label lines, and the dialog polling a simulated unit. The fixture
 * scripts the unit's main board to answer the realtime-status command with one fixed record, then
 * creates a client handle for that unit. Each test builds the dialog with a 20 ms poll period and
 * reads its labels by object name. A test knows a pass has landed when the Ticking label changes.
 * Teardown runs in the reverse order of setup: dialog, then handle, then unit.
 */
#include "console/CCameraRealtimeStatus.h"

#include "sim/SimByteWriter.h"
#include "sim/SimCommandIds.h"
#include "sim/SimHandlers.h"
#include "sim/SimUnit.h"
#include "tests/support/gui/ScreenReader.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;

// StatusTexts always yields seven lines in a fixed order, with Ticking sixth, between Camera
// Status and Camera Source. Its second argument is printed as the tick count whether or not a
// status is given.
TEST(CCameraRealtimeStatusTexts, AnAnswerShowsItsValuesAndNoAnswerShowsNone)
{
    tagRealtimeStatus status {};
    status.uClientVideoStream = 0xC0A80001u; // above INT32_MAX: still a plain positive number
    status.uClientPlateStream = 0;
    status.iCameraFramerate = 24;
    status.iEngineFramerate = 12;
    status.iCameraStatus = 3;
    status.iCameraSource = 9;
    EXPECT_EQ(CCameraRealtimeStatus::StatusTexts(status, 4),
        (QStringList { "Client Video Stream: 3232235521", "Client Plate Stream: 0", "Camera Framerate: 24",
            "Engine Framerate: 12", "Camera Status: 3", "Ticking: 4", "Camera Source: 9" }));
    // Never the preset frame rates or status as if the unit had said them.
    EXPECT_EQ(CCameraRealtimeStatus::StatusTexts(std::nullopt, 0),
        (QStringList { "Client Video Stream: no answer", "Client Plate Stream: no answer",
            "Camera Framerate: no answer", "Engine Framerate: no answer", "Camera Status: no answer", "Ticking: 0",
            "Camera Source: no answer" }));
}

class CCameraRealtimeStatusTest : public ::testing::Test {
protected:
    CCameraRealtimeStatusTest()
    {
        SimByteWriter w;
        // The reply record in field order: the video and plate stream fields as unsigned values,
        // then camera framerate 25, engine framerate 10, camera status 1 and camera source 9,
        // followed by 1000 zero bytes.
        w.U32(0x0100000Au).U32(0).I32(25).I32(10).I32(1).I32(9).Zeros(1000);
        // Every realtime-status request to the main board gets this same reply, with a 4-byte
        // request payload.
        unit.Script(SimBoard::Main, kCmdGetRealtimeStatus, SimHandlers::FixedReply(w.Take(), SimPayload::Bytes(4)));
        // The C call gets a mutable pointer into this local string, which lives until the call
        // returns.
        std::string address = unit.Address();
        // The fixture owns the handle and destroys it in its destructor. The dialog only receives
        // it inside a UnitContext.
        handle = zqvOmbrelixClient_Create(address.data(), unit.Index());
    }
    ~CCameraRealtimeStatusTest() override
    {
        // The dialog goes first so its poller stops using the handle before the handle is
        // destroyed. The handle goes before the unit it talks to is stopped.
        dialog.reset();
        zqvOmbrelixClient_Destroy(handle);
        unit.Stop();
    }
    // Assumes a QLabel with that object name exists; a wrong name dereferences null.
    QString Label(const char* name) const { return dialog->findChild<QLabel*>(name)->text(); }

    SimUnit unit;
    void* handle = nullptr;
    // Each test creates the dialog itself, so it can choose the context it passes.
    std::unique_ptr<CCameraRealtimeStatus> dialog;
};

TEST_F(CCameraRealtimeStatusTest, PollsTheUnitAndShowsWhenItStopsAnswering)
{
    // The last argument is the poll period. At 20 ms, many passes fit into each wait.
    dialog = std::make_unique<CCameraRealtimeStatus>(UnitContext { handle, unit.Address(), 0 }, nullptr, 20ms);
    // "Ticking: 1" marks the first finished pass. The 10 s bound only allows for a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Label("labelTicking") == "Ticking: 1"; }, 10000));
    // The scripted 0x0100000A is printed as the unsigned decimal 16777226.
    EXPECT_EQ(Label("labelVideoStream"), "Client Video Stream: 16777226");
    EXPECT_EQ(Label("labelCameraFramerate"), "Camera Framerate: 25");
    EXPECT_EQ(Label("labelCameraSource"), "Camera Source: 9");
    // A screen reader reads each status with its value, not its caption alone.
    for (QLabel* label : dialog->findChildren<QLabel*>())
        EXPECT_EQ(ScreenReaderName(label), label->text());
    EXPECT_EQ(ScreenReaderName(dialog->findChild<QLabel*>("labelEngineFramerate")), "Engine Framerate: 10");

    // From here the unit refuses the main board, so the next pass gets no answer.
    unit.SetRefused(SimBoard::Main, true);
    // A failed pass replaces the 25 shown before with "no answer" instead of keeping the old
    // value.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Label("labelCameraFramerate") == "Camera Framerate: no answer"; }, 10000));
    EXPECT_EQ(ScreenReaderName(dialog->findChild<QLabel*>("labelCameraFramerate")), "Camera Framerate: no answer");
    // Closing while the poller is between passes ends it without the GUI thread running.
    dialog.reset();
}

TEST_F(CCameraRealtimeStatusTest, WithoutAHandleNothingIsAsked)
{
    // An empty UnitContext carries no handle. The dialog is still built and shows its captions.
    dialog = std::make_unique<CCameraRealtimeStatus>(UnitContext {}, nullptr, 20ms);
    // 100 ms is five poll periods, enough for passes to have run if the dialog polled without a
    // handle.
    QTest::qWait(100);
    // The caption with no count means no pass has ticked.
    EXPECT_EQ(Label("labelTicking"), "Ticking:");
    EXPECT_TRUE(unit.Requests().empty());
}

} // namespace
