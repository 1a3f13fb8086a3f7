/*
 * Tests the full-screen video dialog against a fake feed that records its targets, its paused
 * state, its resume count and each call made on it. The fixture lends the feed and two home views
 * to a LiveVideoLender and borrows a loan at once. Open pauses that loan and clears the recorded
 * calls before the dialog is built, so the assertions see only the dialog's own calls. The tests
 * check five things: which stream the dialog takes, a single resume after the delay, clearing and
 * pausing on close, restoring the home views when the loan is released, and the early-close,
 * bounded-wait, destruction and withdrawal paths.
 */
#include "console/controls/CDlgFullStreamVideo.h"

#include "console/controls/CBmpStatic.h"
#include "console/controls/LiveVideoHandOver.h"
#include "tests/console/controls/LiveVideoFeedFake.h"

#include <QPointer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

class CDlgFullStreamVideoTest : public ::testing::Test {
protected:
    // Every test starts already holding the loan, because the constructor lends and then borrows
    // at once. The loan is declared last, so it is destroyed before the other members.
    CDlgFullStreamVideoTest()
    {
        lender->Lend(&feed, &homeInfrared, &homeColour);
        loan = lender->Borrow();
    }

    // As the opener does: the worker paused, then the window shown.
    std::unique_ptr<CDlgFullStreamVideo> Open(int32_t stream, CDlgFullStreamVideo::Settings settings = { 20ms })
    {
        loan->Pause();
        feed.calls.clear();
        // The -1 is passed through to the feed, and the stream test expects feed.ruler to read -1
        // after opening.
        auto dialog = std::make_unique<CDlgFullStreamVideo>(nullptr, *loan, stream, -1, settings);
        dialog->show();
        return dialog;
    }

    FeedFake feed;
    CBmpStatic homeInfrared;
    CBmpStatic homeColour;
    QWidget owner;
    // The pointer is created with owner as its parent argument, and the fixture never deletes it
    // itself.
    LiveVideoLender* lender = new LiveVideoLender(&owner, { 200ms, 10ms });
    std::unique_ptr<LiveVideoLoan> loan;
};

struct StreamCase {
    const char* name;
    int32_t stream;
};

// This prints only the name, so gtest messages show Infrared or Colour instead of the raw struct.
std::ostream& operator<<(std::ostream& out, const StreamCase& c)
{
    return out << c.name;
}

class CDlgFullStreamVideoStreams : public CDlgFullStreamVideoTest, public ::testing::WithParamInterface<StreamCase> { };

TEST_P(CDlgFullStreamVideoStreams, TakesTheChosenStreamAndResumesTheWorkerAfterTheDelay)
{
    const int32_t stream = GetParam().stream;
    const auto dialog = Open(stream);
    EXPECT_EQ(feed.targets[stream], &dialog->View());
    // 1 - stream picks the other of streams 0 and 1, and that stream must stay unattached.
    EXPECT_EQ(feed.targets[1 - stream], nullptr);
    EXPECT_EQ(feed.ruler, -1);
    EXPECT_TRUE(feed.paused) << "the worker stays paused until the timer";

    // The delay in the settings is 20 ms. Waiting up to 2 s allows for a slow event loop.
    QTRY_VERIFY_WITH_TIMEOUT(!feed.paused, 2000);
    // Another 60 ms, three delays, would expose a repeating timer through a second resume.
    QTest::qWait(60);
    EXPECT_EQ(feed.resumes, 1) << "one shot";
    EXPECT_TRUE(dialog->isMaximized());
    EXPECT_TRUE(dialog->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialog->View().size(), dialog->size()) << "the view fills the window";
    EXPECT_EQ(dialog->size(), dialog->screen()->availableGeometry().size()) << "and the window the screen";

    // Closing alone detaches both streams and pauses the worker again. The home views only come
    // back when the loan is released.
    dialog->reject();
    EXPECT_EQ(feed.targets[0], nullptr);
    EXPECT_EQ(feed.targets[1], nullptr);
    EXPECT_TRUE(feed.paused);

    // Given back: the owner's views, the worker running again.
    loan.reset();
    EXPECT_EQ(feed.targets[0], &homeInfrared);
    EXPECT_EQ(feed.targets[1], &homeColour);
    EXPECT_FALSE(feed.paused);
}

INSTANTIATE_TEST_SUITE_P(Cases, CDlgFullStreamVideoStreams,
    ::testing::Values(StreamCase { "Infrared", 0 }, StreamCase { "Colour", 1 }),
    [](const ::testing::TestParamInfo<StreamCase>& param) { return std::string(param.param.name); });

// The dialog is rejected before the 20 ms delay ends, so the pending resume must never fire. 60 ms
// later no resume is counted.
TEST_F(CDlgFullStreamVideoTest, ClosedBeforeTheTimerLeavesTheWorkerPaused)
{
    const auto dialog = Open(1);
    dialog->reject();
    QTest::qWait(60);
    EXPECT_EQ(feed.resumes, 0);
    EXPECT_TRUE(feed.paused);
    EXPECT_EQ(feed.targets[0], nullptr);
    EXPECT_EQ(feed.targets[1], nullptr);
}

TEST_F(CDlgFullStreamVideoTest, ClosingClearsTheTargetsThenWaitsForTheDrawingToEnd)
{
    const auto dialog = Open(1);
    feed.calls.clear();
    // With drawingAnswers at 3, the recorded order shows both targets cleared first. The drawing
    // query then repeats until one answers 1, and only then comes the pause.
    feed.drawingAnswers = 3;
    dialog->reject();
    EXPECT_EQ(feed.calls,
        (std::vector<std::string> { "target 0 none", "target 1 none", "drawing? 0", "drawing? 0", "drawing? 0",
            "drawing? 0", "drawing? 1", "pause" }));
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(CDlgFullStreamVideoTest, AViewStillDrawnIntoAfterTheBoundedWaitOutlivesItsWindow)
{
    auto dialog = Open(0);
    const QPointer<CBmpStatic> view = &dialog->View();
    // At -1 the fake keeps reporting that drawing goes on, so reject must give up within a bound.
    // The test checks that bound as under 5 s.
    feed.drawingAnswers = -1;
    const auto started = std::chrono::steady_clock::now();
    dialog->reject();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_FALSE(dialog->isVisible());

    // The view survives its destroyed dialog and is parked with the lender. Once drawing reports
    // 0, the view is deleted and the park empties within 2 s.
    dialog.reset();
    ASSERT_FALSE(view.isNull()) << "the worker may still draw into it";
    EXPECT_EQ(lender->ParkedViews(), 1U);
    feed.drawingAnswers = 0;
    QTRY_VERIFY_WITH_TIMEOUT(view.isNull(), 2000);
    EXPECT_EQ(lender->ParkedViews(), 0U);
}

TEST_F(CDlgFullStreamVideoTest, DestroyedWhileOpenLetsGoOfTheWorker)
{
    auto dialog = Open(0);
    // Destroying a dialog while it is open must detach its target and pause, just as reject does.
    dialog.reset();
    EXPECT_EQ(feed.targets[0], nullptr);
    EXPECT_TRUE(feed.paused);

    // Closed first, then destroyed: nothing more is touched.
    dialog = Open(0);
    dialog->reject();
    // The calls are cleared after reject, so the emptiness check covers only the destructor.
    feed.calls.clear();
    dialog.reset();
    EXPECT_TRUE(feed.calls.empty());
}

TEST_F(CDlgFullStreamVideoTest, WithdrawingTheLiveVideoClosesTheWindow)
{
    const auto dialog = Open(1);
    // Withdraw closes the dialog as rejected and deactivates the loan. After that, neither the
    // pending resume timer nor releasing the loan records any call on the feed.
    lender->Withdraw();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(feed.targets[1], nullptr);
    EXPECT_FALSE(loan->Active());
    feed.calls.clear();
    QTest::qWait(60); // the resume timer no longer reaches the worker
    loan.reset();
    EXPECT_TRUE(feed.calls.empty());
}

} // namespace
