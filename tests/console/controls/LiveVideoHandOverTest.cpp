/*
 * Tests LiveVideoLender, which lends a live-video worker to one borrower at a time and puts the
 * owner's two views back when the loan ends. LiveVideoLenderTest lends a FeedFake with two home
 * views and checks borrowing, pausing, withdrawing, deleting the lender and finding it through the
 * widget tree. LiveVideoFlowTest runs the real ZqvThreadVarnixRecvLiveVideo worker fed frames by a
 * thread every 2 ms. Meanwhile, dialogs borrow it through RunOnLoan and close on their own or are
 * withdrawn.
 */
#include "console/controls/LiveVideoHandOver.h"

#include "console/controls/CBmpStatic.h"
#include "console/ZqvThreadVarnixRecvLiveVideo.h"
#include "sim/SimJpeg.h"
#include "tests/console/controls/LiveVideoFeedFake.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

class LiveVideoLenderTest : public ::testing::Test {
protected:
    LiveVideoLenderTest() { lender->Lend(&feed, &homeInfrared, &homeColour); }

    FeedFake feed;
    CBmpStatic homeInfrared;
    CBmpStatic homeColour;
    QWidget owner;
    // Parented to owner, which deletes it, so TheLenderGoingEndsTheLoan deletes it by hand
    // instead. The two durations are the lender's timings.
    LiveVideoLender* lender = new LiveVideoLender(&owner, { 100ms, 10ms });
};

TEST_F(LiveVideoLenderTest, LendsToOneBorrowerAtATimeAndTakesItBack)
{
    CBmpStatic borrowed;
    auto loan = lender->Borrow();
    ASSERT_TRUE(loan);
    // Borrowing takes both streams away from the home views.
    EXPECT_EQ(feed.targets[0], nullptr) << "the owner's views are no longer drawn into";
    EXPECT_EQ(feed.targets[1], nullptr);
    EXPECT_EQ(lender->Borrow(), nullptr) << "one borrower at a time";

    loan->Show(1, &borrowed);
    EXPECT_EQ(feed.targets[1], &borrowed);
    // Destroying the loan returns it: both home views are drawing targets again.
    loan.reset();
    EXPECT_EQ(feed.targets[0], &homeInfrared);
    EXPECT_EQ(feed.targets[1], &homeColour);
    EXPECT_EQ(feed.resumes, 0) << "a loan that did not pause resumes nothing";

    loan = lender->Borrow();
    ASSERT_TRUE(loan) << "lent again once given back";
    loan->Pause();
    loan.reset();
    // The loan paused the feed, so giving it back resumes exactly once.
    EXPECT_EQ(feed.resumes, 1) << "its own pause is undone";
}

TEST_F(LiveVideoLenderTest, NothingIsLentWithoutAWorker)
{
    lender->Withdraw();
    EXPECT_EQ(lender->Borrow(), nullptr);
    QWidget child(&owner);
    bool made = false;
    // RunOnLoan finds the lender through the child's parent, as Of shows below, but with no worker
    // lent the callback never runs.
    EXPECT_FALSE(LiveVideoLender::RunOnLoan(&child, [&](LiveVideoLoan&) {
        made = true;
        return nullptr;
    }));
    EXPECT_FALSE(made);
    QWidget stranger;
    EXPECT_EQ(LiveVideoLender::Of(&stranger), nullptr);
    EXPECT_EQ(LiveVideoLender::Of(&child), lender);
}

TEST_F(LiveVideoLenderTest, WithdrawingEndsTheLoanAtOnce)
{
    CBmpStatic borrowed;
    auto loan = lender->Borrow();
    loan->Show(0, &borrowed);
    loan->Pause();
    // Withdraw emits Withdrawn at once, marks the loan inactive and clears the view it had set.
    QSignalSpy withdrawn(loan.get(), &LiveVideoLoan::Withdrawn);
    lender->Withdraw();
    EXPECT_EQ(withdrawn.count(), 1);
    EXPECT_FALSE(loan->Active());
    EXPECT_EQ(feed.targets[0], nullptr);

    // The worker is going: nothing the borrower does reaches it any more.
    feed.calls.clear();
    loan->Show(0, &borrowed);
    loan->Resume();
    loan->LetGo();
    loan.reset();
    EXPECT_TRUE(feed.calls.empty());
}

TEST_F(LiveVideoLenderTest, TheLenderGoingEndsTheLoan)
{
    auto loan = lender->Borrow();
    QSignalSpy withdrawn(loan.get(), &LiveVideoLoan::Withdrawn);
    delete lender;
    // Deleting the lender emits Withdrawn right away.
    EXPECT_EQ(withdrawn.count(), 1);
    EXPECT_FALSE(loan->Active());
    loan.reset(); // touches no lender
}

TEST_F(LiveVideoLenderTest, AViewStillDrawnIntoWhenWithdrawnIsKeptUntilTheNextWorker)
{
    auto* window = new QWidget;
    auto* view = new CBmpStatic(window);
    const QPointer<CBmpStatic> watch = view;
    auto loan = lender->Borrow();
    loan->Show(0, view);
    // -1 makes the fake say the stream is always still drawing.
    feed.drawingAnswers = -1;
    lender->Withdraw();
    delete window;
    // The view outlives the deletion of its window because the lender keeps it while the withdrawn
    // worker may still draw.
    ASSERT_FALSE(watch.isNull()) << "the stopping worker may still draw into it";
    QTest::qWait(50);
    EXPECT_FALSE(watch.isNull()) << "no worker left to ask: kept";

    FeedFake next;
    // Lending the next worker releases the kept view, and the QPointer turns null.
    lender->Lend(&next, &homeInfrared, &homeColour); // the withdrawn worker has stopped
    EXPECT_TRUE(watch.isNull());
}

// The real live worker and its view workers, fed frames from a thread while borrowers come and go.
class LiveVideoFlowTest : public ::testing::Test {
protected:
    LiveVideoFlowTest()
    {
        SimJpeg jpeg;
        // JPEG bytes for both streams at 320×180. The feeder thread points into them, so they must
        // stay alive while it runs.
        m_infrared = jpeg.TestPattern(320, 180, 3);
        m_colour = jpeg.GreyPicture(320, 180);
        home.resize(660, 200);
        auto* layout = new QHBoxLayout(&home);
        homeViews[0] = new CBmpStatic;
        homeViews[1] = new CBmpStatic;
        layout->addWidget(homeViews[0]);
        layout->addWidget(homeViews[1]);
        home.show();
        // The worker draws into the home views before it is lent, as in the program.
        worker.SetStreamTarget(0, homeViews[0]);
        worker.SetStreamTarget(1, homeViews[1]);
        lender->Lend(&worker, homeViews[0], homeViews[1]);
        // The frame only points into the member vectors. It is handed to the worker every 2 ms
        // until m_stop is set.
        m_feeder = std::thread([this] {
            ZqvVideoFrame frame {};
            frame.valid = 1;
            frame.infrared.data = m_infrared.data();
            frame.infrared.length = static_cast<int32_t>(m_infrared.size());
            frame.colour.data = m_colour.data();
            frame.colour.length = static_cast<int32_t>(m_colour.size());
            while (!m_stop) {
                worker.HandleFrame(frame);
                std::this_thread::sleep_for(2ms);
            }
        });
    }
    ~LiveVideoFlowTest() override
    {
        // The feeder is stopped and joined before any member it uses is destroyed.
        m_stop = true;
        m_feeder.join();
    }

    // A window with two views of its own, as the borrowers have.
    static QDialog* Borrower(LiveVideoLoan& loan, std::array<CBmpStatic*, 2>& views)
    {
        auto* dialog = new QDialog;
        auto* layout = new QHBoxLayout(dialog);
        for (CBmpStatic*& view : views) {
            view = new CBmpStatic;
            view->setMinimumSize(160, 90);
            layout->addWidget(view);
        }
        // A withdrawal rejects the dialog, and the dialog finishing lets go of the loan, so each
        // ends the other.
        QObject::connect(&loan, &LiveVideoLoan::Withdrawn, dialog, &QDialog::reject);
        QObject::connect(dialog, &QDialog::finished, &loan, &LiveVideoLoan::LetGo);
        return dialog;
    }

    QWidget home;
    std::array<CBmpStatic*, 2> homeViews {};
    LiveVideoLender* lender = new LiveVideoLender(&home);
    ZqvThreadVarnixRecvLiveVideo worker; // stops before the views go

private:
    std::vector<uint8_t> m_infrared;
    std::vector<uint8_t> m_colour;
    std::atomic<bool> m_stop { false };
    std::thread m_feeder;
};

TEST_F(LiveVideoFlowTest, BorrowersOpenAndCloseWhileFramesFlow)
{
    int shown = 0;
    // Twenty borrowers close after 0, 10, 20 or 30 ms, from round % 4 * 10. RunOnLoan returns only
    // after each dialog has finished, so the loan is over before the next round starts.
    for (int round = 0; round < 20; ++round) {
        std::array<CBmpStatic*, 2> views {};
        ASSERT_TRUE(LiveVideoLender::RunOnLoan(&home, [&](LiveVideoLoan& loan) {
            QDialog* dialog = Borrower(loan, views);
            dialog->show();
            loan.Show(0, views[0]);
            loan.Show(1, views[1]);
            QTimer::singleShot(round % 4 * 10, dialog, &QDialog::accept);
            return dialog;
        }));
        shown += views[0] != nullptr ? 1 : 0;
    }
    EXPECT_EQ(shown, 20);
    EXPECT_FALSE(lender->IsLent());
    // The owner's views are drawn into again.
    homeViews[0]->ClearFrame();
    const QImage blank = homeViews[0]->grab().toImage();
    QTRY_VERIFY_WITH_TIMEOUT(homeViews[0]->grab().toImage() != blank, 5000);
}

TEST_F(LiveVideoFlowTest, WithdrawnWhileABorrowerShowsFrames)
{
    std::array<CBmpStatic*, 2> views {};
    // Withdrawing 100 ms in rejects the open dialog through Withdrawn, so its result is Rejected.
    QTimer::singleShot(100, &home, [this] { lender->Withdraw(); });
    int result = -1;
    ASSERT_TRUE(LiveVideoLender::RunOnLoan(&home, [&](LiveVideoLoan& loan) {
        QDialog* dialog = Borrower(loan, views);
        QObject::connect(dialog, &QDialog::finished, [&result](int code) { result = code; });
        dialog->show();
        loan.Show(0, views[0]);
        loan.Show(1, views[1]);
        return dialog;
    }));
    EXPECT_EQ(result, QDialog::Rejected);
    // After withdrawal the lender holds no feed and refuses new borrowers.
    EXPECT_FALSE(lender->HasFeed());
    EXPECT_EQ(lender->Borrow(), nullptr);
}

} // namespace
