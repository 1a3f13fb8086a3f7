/*
 * Exercises CCaptureVideoDlg, which records the infrared and colour live streams into numbered
 * .mjpeg files in a chosen folder, and RunCaptureVideo, which wraps the dialog in commands to the
 * unit. The fixture makes a live-video worker, lends it through a LiveVideoOwner, holds a paused
 * loan, and feeds JPEG test patterns straight into the worker's HandleFrame. Each test finds fixed
 * controls by accessible name and changing counters by object name, clicks Start and Stop, and
 * waits for the dialog to go idle. It then checks the written files with FramesIn.
 * ScriptedUiServices answers folder choices from a queue and records the messages shown.
 */
#include "console/CCaptureVideoDlg.h"

#include "console/controls/CBmpStatic.h"
#include "console/controls/LiveVideoHandOver.h"
#include "console/recording/RecordingFileNumbers.h"
#include "console/recording/ZqvVideoFile.h"
#include "console/ZqvThreadVarnixRecvLiveVideo.h"

#include "sim/SimCommandIds.h"
#include "sim/SimJpeg.h"
#include "tests/administration/support/UnitUnderTest.h"
#include "tests/console/recording/UnreadableFolder.h"
#include "tests/support/gui/ScreenReader.h"
#include "tests/support/gui/ScriptedUiServices.h"
#include "tests/support/HangGuard.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Kind = ScriptedUiServices::Kind;

// Returns the first child of type Widget whose accessible name matches, or null. Looking controls
// up by the name a screen reader uses makes a test fail if that name changes.
template <typename Widget> Widget* Find(QWidget* dialog, const QString& accessibleName)
{
    for (Widget* widget : dialog->findChildren<Widget*>())
        if (widget->accessibleName() == accessibleName)
            return widget;
    return nullptr;
}

// The frame count in a recording's header and the frames that follow it.
std::pair<uint32_t, std::size_t> FramesIn(const std::filesystem::path& path)
{
    const std::string bytes = TempFolder::ReadFile(path);
    // Anything shorter than the file header, including an empty read, counts as no recording: {0,
    // 0}.
    if (bytes.size() < kVideoFileHeaderSize)
        return { 0, 0 };
    // Reads a little-endian 32-bit value at a byte offset. Each byte goes through uint8_t first so
    // a char above 127 cannot sign-extend into the upper bits. For example, bytes 05 00 00 00 give
    // 5.
    const auto u32 = [&bytes](std::size_t at) {
        uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
        return value;
    };
    std::size_t frames = 0;
    // Each frame record starts with its payload length. The walk steps over frame header plus
    // payload, and stops once a whole frame header no longer fits. A frame whose header fits is
    // counted even if its payload runs past the end.
    for (std::size_t at = kVideoFileHeaderSize; at + kVideoFrameHeaderSize <= bytes.size(); ++frames)
        at += kVideoFrameHeaderSize + u32(at);
    // The first value is what the writer stored in the file header; the second is what the walk
    // found. Comparing them tells a header left unupdated apart from frames left unwritten.
    return { u32(kVideoFileFrameCountAt), frames };
}

// The main window's side of the live-video hand-over: the live worker lent with two views of its own.
struct LiveVideoOwner {
    // From construction the worker and both views stay lent until a test borrows from or withdraws
    // the lender.
    explicit LiveVideoOwner(ZqvThreadVarnixRecvLiveVideo& live) { lender->Lend(&live, &infrared, &colour); }

    CBmpStatic infrared;
    CBmpStatic colour;
    QWidget window;
    // Declared after window, so window already exists when the lender is created with it. The
    // constructor body lends only after all four members are built.
    LiveVideoLender* lender = new LiveVideoLender(&window);
};

class CCaptureVideoDlgTest : public ::testing::Test {
protected:
    CCaptureVideoDlgTest()
    {
        // Two patterns of different sizes, 64x48 and 80x48, so the infrared and colour payloads
        // differ.
        SimJpeg jpeg;
        infrared = jpeg.TestPattern(64, 48, 1);
        colour = jpeg.TestPattern(80, 48, 2);
        // ProgramValues is shared program-wide. Resetting it stops one test's split settings from
        // reaching the next. The split test relies on the values surviving between two openings
        // within its own body.
        CCaptureVideoDlg::ProgramValues() = CaptureVideoValues {};
        // A queue count of 8. The closing test pushes exactly that many frames.
        TempFolder::WriteFile(folder / "Config.ini", "[QueueWriteVideo]\r\nCount=8\r\n");
        settings.configFile = folder / "Config.ini";
        loan->Pause(); // as the opener leaves it
    }

    // Each call builds a new dialog on the same worker, loan, folder and settings. The default
    // UnitContext has no handle.
    std::unique_ptr<CCaptureVideoDlg> Open(const UnitContext& unit = {})
    {
        auto dialog = std::make_unique<CCaptureVideoDlg>(
            nullptr, unit, &live, loan.get(), QString::fromStdString(folder.Path().string()), settings);
        dialog->show();
        return dialog;
    }
    void PushFrames(int count)
    {
        // A zero-initialised frame, marked valid, whose two payloads point into the fixture's JPEG
        // vectors. Those vectors outlive every push.
        ZqvVideoFrame frame {};
        frame.valid = 1;
        frame.infrared.data = infrared.data();
        frame.infrared.length = static_cast<int32_t>(infrared.size());
        frame.colour.data = colour.data();
        frame.colour.length = static_cast<int32_t>(colour.size());
        // The same frame is handed to the worker count times, on the calling thread, as if it had
        // been received.
        for (int i = 0; i < count; ++i)
            live.HandleFrame(frame);
    }
    // The start/stop button changes its caption, so it is looked up under either one.
    static QPushButton* StartButton(QWidget* dialog)
    {
        for (const char* caption : { "Start", "Stop" })
            if (auto* button = Find<QPushButton>(dialog, caption))
                return button;
        return nullptr;
    }
    // The counters of one stream: their text changes, so they are found by object name.
    static QLabel* Counters(QWidget* dialog, const char* objectName) { return dialog->findChild<QLabel*>(objectName); }
    // Idle means the caption is back to Start and the button is enabled again. The 20 s bound
    // covers the writers draining.
    static bool WaitIdle(QWidget* dialog)
    {
        return QTest::qWaitFor(
            [dialog] { return StartButton(dialog)->text() == "Start" && StartButton(dialog)->isEnabled(); }, 20000);
    }

    TempFolder folder;
    ScriptedUiServices ui;
    CaptureVideoSettings settings;
    ZqvThreadVarnixRecvLiveVideo live;
    // Needs live, declared above it; loan below needs owner. These members must keep this order.
    LiveVideoOwner owner { live };
    std::unique_ptr<LiveVideoLoan> loan = owner.lender->Borrow();
    std::vector<uint8_t> infrared;
    std::vector<uint8_t> colour;
};

TEST_F(CCaptureVideoDlgTest, StartRecordsBothStreamsUnderOneNumberAndStopDrainsThem)
{
    // Number 0 is taken by an infrared file only. The recording still takes number 1 for both
    // streams, and no number-0 colour file appears.
    TempFolder::WriteFile(folder / "000000_IR.mjpeg", "earlier");
    auto dialog = Open();
    QPushButton* button = StartButton(dialog.get());
    // Start switches the caption to Stop at once and locks the folder and split controls.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(button->text(), "Stop");
    EXPECT_EQ(ScreenReaderName(button), "Stop");
    for (const char* name : { "Output folder", "...", "Slipt by number frame", "Frames per file" })
        EXPECT_FALSE(Find<QWidget>(dialog.get(), name)->isEnabled()) << name;

    // Five frames per stream. Stop lets the writers drain, so the counters end at Buffer 0 and
    // Writing 5.
    PushFrames(5);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(WaitIdle(dialog.get()));
    EXPECT_TRUE(Find<QLineEdit>(dialog.get(), "Output folder")->isEnabled());
    // What is shown is what a screen reader reads.
    for (QLabel* counters : { Counters(dialog.get(), "labelInfrared"), Counters(dialog.get(), "labelColour") })
        EXPECT_EQ(ScreenReaderName(counters), counters->text());
    EXPECT_EQ(Counters(dialog.get(), "labelInfrared")->text(), "IR: Total = 5, Buffer = 0, Writing = 5, Missing = 0.");
    EXPECT_EQ(Counters(dialog.get(), "labelColour")->text(), "Color: Total = 5, Buffer = 0, Writing = 5, Missing = 0.");
    EXPECT_EQ(ScreenReaderName(button), "Start");
    // Both streams share number 1, and each file holds five frames by header and by walk.
    for (const char* name : { "000001_IR.mjpeg", "000001_COLOR.mjpeg" })
        EXPECT_EQ(FramesIn(folder / name), std::make_pair(5u, std::size_t { 5 })) << name;
    EXPECT_FALSE(std::filesystem::exists(folder / "000000_COLOR.mjpeg"));

    // The next recording of the same dialog takes the next free number; frames after Stop go nowhere.
    PushFrames(2);
    // Start and Stop back to back. The two frames pushed before Start are not recorded, the next
    // free number is 2, and that file holds no frames by either measure.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(WaitIdle(dialog.get()));
    EXPECT_EQ(FramesIn(folder / "000002_COLOR.mjpeg"), std::make_pair(0u, std::size_t { 0 }));
    // The first recording's file is left as it was.
    EXPECT_EQ(FramesIn(folder / "000001_COLOR.mjpeg").first, 5u);
}

TEST_F(CCaptureVideoDlgTest, SplitByFramesKeepsTheValuesForTheNextOpening)
{
    {
        auto dialog = Open();
        // With split on at 2 frames per file, the third frame goes under the next number.
        Find<QCheckBox>(dialog.get(), "Slipt by number frame")->setChecked(true);
        Find<QLineEdit>(dialog.get(), "Frames per file")->setText("2");
        QPushButton* button = StartButton(dialog.get());
        QTest::mouseClick(button, Qt::LeftButton);
        // The colour writer's second frame fills its file; the dialog passes the roll-over on to the
        // infrared writer before it shows that frame's counters, and so before the third frame comes.
        for (const char* written : { "Writing = 1", "Writing = 2" }) {
            PushFrames(1);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return Counters(dialog.get(), "labelColour")->text().contains(written); }, 10000));
        }
        // The third frame lands under number 1 for both streams.
        PushFrames(1);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(dialog.get()));
    }
    // Both streams rolled over together: number 0 holds 2 frames and number 1 holds 1.
    for (const char* name : { "000000_IR.mjpeg", "000000_COLOR.mjpeg" })
        EXPECT_EQ(FramesIn(folder / name).first, 2u) << name;
    for (const char* name : { "000001_IR.mjpeg", "000001_COLOR.mjpeg" })
        EXPECT_EQ(FramesIn(folder / name).first, 1u) << name;

    // A fresh dialog reads the split settings back. The fixture reset them only when it was built.
    auto again = Open();
    EXPECT_TRUE(Find<QCheckBox>(again.get(), "Slipt by number frame")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(again.get(), "Frames per file")->text(), "2");
}

TEST_F(CCaptureVideoDlgTest, TheFolderChooserStartsAtTheFolderShownAndFillsInTheOneChosen)
{
    const std::filesystem::path chosen = folder / "videos";
    std::filesystem::create_directory(chosen);
    // The folder chooser will answer with this folder.
    ui.QueueChoice(QString::fromStdString(chosen.string()));
    auto dialog = Open();
    QTest::mouseClick(Find<QPushButton>(dialog.get(), "..."), Qt::LeftButton);
    EXPECT_EQ(Find<QLineEdit>(dialog.get(), "Output folder")->text(), QString::fromStdString(chosen.string()));
    EXPECT_EQ(ui.UnusedChoices(), 0u);
    ASSERT_EQ(ui.Calls().size(), 1u);
    // The chooser opened at the folder the field showed, which is the fixture's folder.
    EXPECT_EQ(ui.Calls()[0].path, QString::fromStdString(folder.Path().string()));
}

TEST_F(CCaptureVideoDlgTest, StartRefusesAnEmptyFolderAndTooFewFramesPerFile)
{
    struct Case {
        const char* folderText;
        const char* frames;
        const char* message;
    };
    // Each case gets a fresh dialog. An empty folder is refused even with a valid frame count, and
    // "12x" is refused because a partly numeric text does not count.
    for (const Case& c : {
             Case { "", "1080", "Please select output video file" },
             Case { "/tmp", "0", "Please enter a number of frames of at least 1." },
             Case { "/tmp", "-3", "Please enter a number of frames of at least 1." },
             Case { "/tmp", "12x", "Please enter a number of frames of at least 1." },
         }) {
        auto dialog = Open();
        Find<QLineEdit>(dialog.get(), "Output folder")->setText(c.folderText);
        Find<QLineEdit>(dialog.get(), "Frames per file")->setText(c.frames);
        QTest::mouseClick(StartButton(dialog.get()), Qt::LeftButton);
        // value() on the last index reads the latest message. On an empty list it gives an empty
        // string, so the check fails instead of crashing.
        EXPECT_EQ(ui.Texts(Kind::Message).value(ui.Texts(Kind::Message).size() - 1), c.message) << c.frames;
        EXPECT_FALSE(dialog->IsRecording()) << c.frames;
    }
}

TEST_F(CCaptureVideoDlgTest, AStreamThatCannotWriteShowsWhyAndTheRecordingEnds)
{
    auto dialog = Open();
    // A folder that does not exist, so the writers cannot create their files.
    Find<QLineEdit>(dialog.get(), "Output folder")->setText(QString::fromStdString((folder / "missing").string()));
    QTest::mouseClick(StartButton(dialog.get()), Qt::LeftButton);
    // Start is accepted, and the recording ends by itself when the writers fail, which returns the
    // dialog to idle.
    ASSERT_TRUE(WaitIdle(dialog.get()));
    for (const char* name : { "labelInfrared", "labelColour" })
        EXPECT_TRUE(ScreenReaderName(Counters(dialog.get(), name)).contains("Recording stopped: Cannot create"))
            << Counters(dialog.get(), name)->text().toStdString();
    PushFrames(1); // nothing is pushed to the writers that are gone
}

class CCaptureVideoDlgUnreadableFolderTest : public CCaptureVideoDlgTest,
                                             public ::testing::WithParamInterface<UnreadableFolderCase> { };

// Start, Stop, close: the writers end on the first name they cannot look up, so closing does not wait on them.
TEST_P(CCaptureVideoDlgUnreadableFolderTest, TheRecordingStopsWithTheLookupErrorAndTheDialogCloses)
{
    const UnreadableFolderCase& c = GetParam();
    // Cases that root can still read are skipped when running as root.
    if (!c.failsForRoot && geteuid() == 0)
        GTEST_SKIP() << "root searches any folder";
    const UnreadableFolder output(c, folder.Path());
    auto dialog = Open();
    Find<QLineEdit>(dialog.get(), "Output folder")->setText(QString::fromStdString(output.Text()));
    {
        // The guard gets 10 s and an action on the folder. Dismiss reports whether the block
        // reached it in time.
        HangGuard guard(std::chrono::seconds(10), [&output] { output.TakeAway(); });
        QPushButton* button = StartButton(dialog.get());
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(button->text(), "Stop");
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(WaitIdle(dialog.get()));
        // reject closes the dialog; the check below requires that this does not wait on the
        // writers.
        dialog->reject();
        EXPECT_TRUE(guard.Dismiss()) << "closing waited on the writers";
    }
    EXPECT_FALSE(dialog->isVisible());
    // Both counters give the same reason, naming the number-0 infrared file.
    const std::string reason = "Cannot look up " + output.Text() + "/000000_IR.mjpeg: " + c.reason;
    EXPECT_EQ(
        ScreenReaderName(Counters(dialog.get(), "labelInfrared")).toStdString(), "IR: Recording stopped: " + reason);
    EXPECT_EQ(
        ScreenReaderName(Counters(dialog.get(), "labelColour")).toStdString(), "Color: Recording stopped: " + reason);
}

// One instance per UnreadableFolderCase, named by its name field.
INSTANTIATE_TEST_SUITE_P(Cases, CCaptureVideoDlgUnreadableFolderTest, ::testing::ValuesIn(kUnreadableFolders),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(CCaptureVideoDlgTest, ClosingWhileRecordingWritesWhatWasQueuedAndHandsThePreviewsBack)
{
    auto dialog = Open();
    QTest::mouseClick(StartButton(dialog.get()), Qt::LeftButton);
    PushFrames(8); // as many as the queue holds: none is dropped, however few are written yet
    // Closing while recording must write every queued frame before it returns, because the files
    // are checked right after.
    dialog->reject();
    EXPECT_FALSE(dialog->IsRecording());
    // After closing, the loan is back to paused.
    EXPECT_EQ(live.GetCommand(), ZqvThread::CommandPause);
    for (const char* name : { "000000_IR.mjpeg", "000000_COLOR.mjpeg" }) {
        const auto [counted, stored] = FramesIn(folder / name);
        EXPECT_EQ(counted, 8u) << name;
        EXPECT_EQ(stored, 8u) << name;
    }
    dialog.reset();
    PushFrames(1); // neither previews nor writers are used any more
}

// The unit's requests of kinds engine, live video type and JPEG quality, in the order sent.
std::vector<std::pair<int32_t, int32_t>> CaptureRequests(UnitUnderTest& sim, std::size_t engineCount)
{
    std::vector<SimRequest> requests = sim.Requests(SimBoard::Main, kCmdSetEnableEngine, engineCount);
    for (int32_t command : { kCmdChangeLiveVideoType, kCmdSetJpegQuality }) {
        const std::vector<SimRequest> more = sim.Requests(SimBoard::Main, command);
        requests.insert(requests.end(), more.begin(), more.end());
    }
    // Merged by sequence, so the three kinds interleave in the order the unit received them.
    std::sort(requests.begin(), requests.end(),
        [](const SimRequest& a, const SimRequest& b) { return a.sequence < b.sequence; });
    std::vector<std::pair<int32_t, int32_t>> sent;
    for (const SimRequest& request : requests)
        sent.emplace_back(request.command, request.command == kCmdSetJpegQuality ? 0 : request.parameter);
    return sent;
}

TEST(CaptureVideoCommand, TellsTheUnitAroundTheDialogAndGivesTheLiveViewsBack)
{
    UnitUnderTest sim;
    ZqvThreadVarnixRecvLiveVideo live;
    LiveVideoOwner owner(live);
    TempFolder folder;
    QString chosen = QString::fromStdString(folder.Path().string());
    // Queued before the dialog runs. It closes whatever modal widget is active when the event loop
    // first runs, which is the dialog once it is up.
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    // The dialog runs modally inside this call; chosen goes in as the folder.
    RunCaptureVideo(nullptr, &owner.window, sim.Context(), &live, chosen);

    // Afterwards the worker runs again, the lender has nothing lent, and the folder text is
    // unchanged.
    EXPECT_EQ(live.GetCommand(), ZqvThread::CommandRun);
    EXPECT_FALSE(owner.lender->IsLent());
    EXPECT_EQ(chosen, QString::fromStdString(folder.Path().string()));
    // Four engine commands are expected, interleaved with the video type and quality commands
    // before, during and after the dialog.
    EXPECT_EQ(CaptureRequests(sim, 4),
        (std::vector<std::pair<int32_t, int32_t>> { { kCmdSetEnableEngine, 0 }, { kCmdChangeLiveVideoType, -1 },
            { kCmdSetEnableEngine, 1 }, { kCmdChangeLiveVideoType, 0 }, { kCmdSetJpegQuality, 0 },
            { kCmdSetEnableEngine, 1 }, { kCmdSetEnableEngine, 1 }, { kCmdChangeLiveVideoType, 1 } }));
}

// Disconnect while recording: the dialog ends its writers and closes, and nothing more goes to the unit,
// whose handle is about to go.
TEST(CaptureVideoCommand, WithdrawnLiveVideoClosesTheDialogAndSendsNothingMore)
{
    UnitUnderTest sim;
    ZqvThreadVarnixRecvLiveVideo live;
    LiveVideoOwner owner(live);
    TempFolder folder;
    QString chosen = QString::fromStdString(folder.Path().string());
    // Starts a recording in the open dialog, then withdraws the loan while it records.
    QTimer::singleShot(0, [&owner] {
        if (auto* dialog = qobject_cast<CCaptureVideoDlg*>(QApplication::activeModalWidget())) {
            for (auto* button : dialog->findChildren<QPushButton*>())
                if (button->text() == "Start")
                    QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_TRUE(dialog->IsRecording());
        }
        owner.lender->Withdraw();
    });
    RunCaptureVideo(nullptr, &owner.window, sim.Context(), &live, chosen);

    EXPECT_FALSE(owner.lender->IsLent());
    // Engine off and type -1 before the dialog; its engine on, type 0 and quality; type 0 and engine off for the
    // recording; nothing after.
    EXPECT_EQ(CaptureRequests(sim, 3),
        (std::vector<std::pair<int32_t, int32_t>> { { kCmdSetEnableEngine, 0 }, { kCmdChangeLiveVideoType, -1 },
            { kCmdSetEnableEngine, 1 }, { kCmdChangeLiveVideoType, 0 }, { kCmdSetJpegQuality, 0 },
            { kCmdChangeLiveVideoType, 0 }, { kCmdSetEnableEngine, 0 } }));
}

} // namespace
