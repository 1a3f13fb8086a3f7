#include "console/controls/CDlgFullStreamVideo.h"

#include "console/controls/CBmpStatic.h"
#include "console/controls/LiveVideoFeed.h"

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Records what the window asks of the live-video worker.
class FeedFake final : public LiveVideoFeed {
public:
    std::vector<std::string> calls;
    CBmpStatic* targets[2] = {};
    int ruler = 0;
    bool paused = true;
    int resumes = 0;
    // IsStreamDrawing answers true this many times, then false; -1 = always true.
    mutable int drawingAnswers = 0;

    void SetStreamTarget(int32_t stream, CBmpStatic* view) override
    {
        targets[stream] = view;
        calls.push_back("target " + std::to_string(stream) + (view != nullptr ? " view" : " none"));
    }
    void SetRuler(int32_t value) override { ruler = value; }
    bool IsStreamDrawing(int32_t stream) const override
    {
        const_cast<FeedFake*>(this)->calls.push_back("drawing? " + std::to_string(stream));
        if (drawingAnswers == 0)
            return false;
        if (drawingAnswers > 0)
            --drawingAnswers;
        return true;
    }
    void Pause() override
    {
        paused = true;
        calls.emplace_back("pause");
    }
    void Resume() override
    {
        paused = false;
        ++resumes;
        calls.emplace_back("resume");
    }
};

class CDlgFullStreamVideoTest : public ::testing::Test {
protected:
    std::unique_ptr<CDlgFullStreamVideo> Open(int32_t stream, CDlgFullStreamVideo::Settings settings = { 20ms, 200ms })
    {
        auto dialog = std::make_unique<CDlgFullStreamVideo>(nullptr, &feed, stream, -1, settings);
        dialog->show();
        return dialog;
    }

    FeedFake feed;
};

struct StreamCase {
    const char* name;
    int32_t stream;
};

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
    EXPECT_EQ(feed.targets[1 - stream], nullptr);
    EXPECT_EQ(feed.ruler, -1);
    EXPECT_TRUE(feed.paused) << "the worker stays paused until the timer";

    QTRY_VERIFY_WITH_TIMEOUT(!feed.paused, 2000);
    QTest::qWait(60);
    EXPECT_EQ(feed.resumes, 1) << "one shot";
    EXPECT_TRUE(dialog->isMaximized());
    EXPECT_TRUE(dialog->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialog->View().size(), dialog->size()) << "the view fills the window";

    dialog->reject();
    EXPECT_EQ(feed.targets[0], nullptr);
    EXPECT_EQ(feed.targets[1], nullptr);
    EXPECT_TRUE(feed.paused);
}

INSTANTIATE_TEST_SUITE_P(Cases, CDlgFullStreamVideoStreams,
    ::testing::Values(StreamCase { "Infrared", 0 }, StreamCase { "Colour", 1 }),
    [](const ::testing::TestParamInfo<StreamCase>& param) { return std::string(param.param.name); });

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
    feed.drawingAnswers = 3;
    dialog->reject();
    EXPECT_EQ(feed.calls,
        (std::vector<std::string> {
            "target 0 none", "target 1 none", "pause", "drawing? 1", "drawing? 1", "drawing? 1", "drawing? 1" }));
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(CDlgFullStreamVideoTest, WaitForADrawingThatNeverEndsIsBounded)
{
    const auto dialog = Open(0, { 20ms, 30ms });
    feed.drawingAnswers = -1;
    const auto started = std::chrono::steady_clock::now();
    dialog->reject();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(CDlgFullStreamVideoTest, DestroyedWhileOpenLetsGoOfTheWorker)
{
    auto dialog = Open(0);
    dialog.reset();
    EXPECT_EQ(feed.targets[0], nullptr);
    EXPECT_TRUE(feed.paused);

    // Closed first, then destroyed after the opener took the targets back: nothing more is touched.
    dialog = Open(0);
    dialog->reject();
    CBmpStatic mainView;
    feed.targets[0] = &mainView;
    feed.Resume();
    dialog.reset();
    EXPECT_EQ(feed.targets[0], &mainView);
    EXPECT_FALSE(feed.paused);
}

} // namespace
