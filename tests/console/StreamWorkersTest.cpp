/*
 * Tests the console's three stream workers apart from the window. The plate worker stores each
 * received package as a record file and shows the reads that pass the camera filter. The view
 * worker decodes the newest JPEG into a CBmpStatic. The live worker hands each frame's two
 * pictures to their views. Most tests call HandlePackage, HandleFrame or DrawNewest directly and
 * watch the signals with QSignalSpy. The burst and stop tests run real worker threads against a
 * SimUnit through the client library. ConsoleValuesScope sets the program-wide values the workers
 * read, and puts them back when the test ends.
 */
#include "console/BgrJpegDecoder.h"
#include "console/ConsoleValues.h"
#include "console/controls/CBmpStatic.h"
#include "console/PlateRecord.h"
#include "console/ZqvThreadVarnixRecvLiveVideo.h"
#include "console/ZqvThreadVarnixRecvPlate.h"
#include "console/ZqvThreadViewVideoFrame.h"

#include "sim/SimCommandIds.h"
#include "sim/SimJpeg.h"
#include "sim/SimPlateBodies.h"
#include "sim/SimStreamMessages.h"
#include "sim/SimUnit.h"
#include "tests/support/TempFolder.h"

#include "foundation/ZqvLittleEndian.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Reads a whole file in binary mode. A file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

ZqvVideoFrameBlock Block(std::vector<uint8_t>& jpeg)
{
    // The block points into the caller's vector, so the vector must outlive it. An empty vector
    // gives a null data pointer with length 0, and the capacity equals the length.
    ZqvVideoFrameBlock block {};
    block.data = jpeg.empty() ? nullptr : jpeg.data();
    block.length = static_cast<int32_t>(jpeg.size());
    block.capacity = block.length;
    return block;
}

ZqvPlatePackage Package(int32_t kind, std::vector<uint8_t>& body)
{
    // The {} initialisation zeroes every field not set below, including the summary that
    // CharacterHeightReportSetsItsLabel writes into afterwards.
    ZqvPlatePackage package {};
    package.kind = kind;
    package.data = body.data();
    package.length = static_cast<int32_t>(body.size());
    package.capacity = package.length;
    return package;
}

// A shown live view of a fixed size, so that ShowFrame composes.
class ShownView {
public:
    ShownView()
    {
        // 96 x 64 is the view size the composed-picture and cover-size expectations below are
        // worked out from.
        view.resize(96, 64);
        view.show();
    }
    CBmpStatic view;
};

// The program-wide values as a test sets them, restored afterwards.
class ConsoleValuesScope {
public:
    // Saves all four values first, then sets them. The counter always starts at 0, so a test's
    // first record in an empty folder is 0000000.txt.
    ConsoleValuesScope(const std::filesystem::path& recordFolder, int32_t camera, int32_t showLast)
        : m_folder(g_strRecordFolder)
        , m_camera(g_iCameraIndex)
        , m_showLast(g_bShowLastRecord)
        , m_next(g_iNextRecordNumber)
    {
        g_strRecordFolder = recordFolder.string();
        g_iCameraIndex = camera;
        g_bShowLastRecord = showLast;
        g_iNextRecordNumber = 0;
    }
    ~ConsoleValuesScope()
    {
        g_strRecordFolder = m_folder;
        g_iCameraIndex = m_camera;
        g_bShowLastRecord = m_showLast;
        g_iNextRecordNumber = m_next;
    }

private:
    std::string m_folder;
    int32_t m_camera;
    int32_t m_showLast;
    int32_t m_next;
};

// ---------------------------------------------------------------------------------------------------
// Plate worker
// ---------------------------------------------------------------------------------------------------

struct FilterCase {
    const char* name;
    // The value for g_bShowLastRecord. 0 hides every read.
    int32_t showLast;
    // The value for g_iCameraIndex, the camera whose reads are shown.
    int32_t currentCamera;
    uint32_t recordCamera;
    // 1000 marks an RFID association, which the worker flags with 1 in NewRecordFile.
    uint32_t recordKind;
    bool shown;
};

std::ostream& operator<<(std::ostream& out, const FilterCase& c)
{
    return out << c.name;
}

class PlateWorkerFilterTest : public ::testing::TestWithParam<FilterCase> { };

TEST_P(PlateWorkerFilterTest, StoresEveryReadAndShowsThoseThatPassTheFilter)
{
    const FilterCase& c = GetParam();
    TempFolder folder;
    ConsoleValuesScope values(folder.Path(), c.currentCamera, c.showLast);
    SimJpeg jpeg;
    SimPlateRead read;
    read.plate = "ABC123";
    read.camera = c.recordCamera;
    read.recordKind = c.recordKind;
    read.charHeight = 31;
    read.speed = 42.5f;
    read.direction = 1;
    read.state = 5; // CA
    read.pexaReference = 77.9f;
    read.overview = jpeg.TestPattern(64, 32, 0);
    read.plateWidth = 8;
    read.plateHeight = 4;
    // 8 x 4 = 32 plate pixels, all of one grey.
    read.platePixels.assign(32, 128);
    std::vector<uint8_t> body = SimPlateBodies::PlateRead(read);

    ShownView overview;
    ShownView plate;
    ZqvThreadVarnixRecvPlate worker;
    worker.SetViews(&overview.view, &plate.view);
    QSignalSpy files(&worker, &ZqvThreadVarnixRecvPlate::NewRecordFile);
    QSignalSpy numbers(&worker, &ZqvThreadVarnixRecvPlate::PlateNumberText);
    QSignalSpy overlays(&worker, &ZqvThreadVarnixRecvPlate::PlateText);
    // Called on the test thread. The worker's own thread is never started in this test.
    worker.HandlePackage(Package(kZqvPlateKindPlateRecord, body));

    ASSERT_EQ(files.count(), 1);
    const QString path = files[0][0].toString();
    EXPECT_EQ(path.toStdString(), (folder.Path() / "0000000.txt").string());
    // The second argument is 1 only for an association.
    EXPECT_EQ(files[0][1].toInt(), c.recordKind == 1000 ? 1 : 0);
    const auto record = files[0][2].value<std::shared_ptr<const PlateRecord>>();
    ASSERT_NE(record, nullptr); // the parsed record comes with its path
    EXPECT_EQ(record->GetPlateNumber(), "ABC123");
    EXPECT_EQ(record->m_plateImage.size(), 8u + 32u); // as received, not converted for the view
    EXPECT_EQ(ReadFile(path.toStdString()), body);
    // The counter moves to 1 after record 0, whether or not the read is shown.
    EXPECT_EQ(g_iNextRecordNumber.load(), 1);

    // Storing never depends on the filter. Only the two text signals and the two views do.
    EXPECT_EQ(numbers.count(), c.shown ? 1 : 0);
    EXPECT_EQ(overlays.count(), c.shown ? 1 : 0);
    EXPECT_EQ(overview.view.FrameWidth(), c.shown ? 64 : 0);
    EXPECT_EQ(plate.view.FrameWidth(), c.shown ? 8 : 0);
    if (c.shown) {
        EXPECT_EQ(numbers[0][0].toString(), QStringLiteral("ABC123"));
        // 42.5 is printed with two decimals. Direction 1 reads In. 77.9 shows as 77, so the
        // reference is cut, not rounded.
        EXPECT_EQ(overlays[0][0].toString(),
            QStringLiteral("Char height : 31\nSpeed : 42.50\nIn/Out : In\nState : CA\nPexa Reference : 77"));
    }
}

// A current camera of 4 shows a camera 2 read. With current camera 2, only camera 2 passes.
// showLast 0 hides everything. An association is never shown. Camera 0 with current camera 0
// passes.
INSTANTIATE_TEST_SUITE_P(Table, PlateWorkerFilterTest,
    ::testing::Values(FilterCase { "AllCameras", 1, 4, 2, 0, true }, FilterCase { "SameCamera", 1, 2, 2, 0, true },
        FilterCase { "OtherCamera", 1, 2, 1, 0, false }, FilterCase { "ShowLastRecordCleared", 0, 4, 2, 0, false },
        FilterCase { "RfidAssociation", 1, 4, 2, 1000, false },
        FilterCase { "CameraZeroBeforeStartUp", 1, 0, 0, 0, true }),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PlateWorkerTest, ReadWhoseFileCannotBeWrittenIsNeitherAnnouncedNorCounted)
{
    TempFolder folder;
    // The record folder does not exist, so the write fails.
    ConsoleValuesScope values(folder / "missing", kAllCameras, 1);
    std::vector<uint8_t> body = SimPlateBodies::PlateRead({});
    ZqvThreadVarnixRecvPlate worker;
    QSignalSpy files(&worker, &ZqvThreadVarnixRecvPlate::NewRecordFile);
    worker.HandlePackage(Package(kZqvPlateKindPlateRecord, body));
    EXPECT_EQ(files.count(), 0);
    // A failed write sends no NewRecordFile and leaves the counter at 0.
    EXPECT_EQ(g_iNextRecordNumber.load(), 0);
}

TEST(PlateWorkerTest, TakenNumberIsSkipped)
{
    TempFolder folder;
    ConsoleValuesScope values(folder.Path(), kAllCameras, 1);
    // Record 0 is already taken on disk, with other contents.
    std::ofstream(folder / "0000000.txt") << "older";
    std::vector<uint8_t> body = SimPlateBodies::PlateRead({});
    ZqvThreadVarnixRecvPlate worker;
    QSignalSpy files(&worker, &ZqvThreadVarnixRecvPlate::NewRecordFile);
    worker.HandlePackage(Package(kZqvPlateKindPlateRecord, body));
    ASSERT_EQ(files.count(), 1);
    EXPECT_EQ(files[0][0].toString().toStdString(), (folder / "0000001.txt").string());
    EXPECT_EQ(ReadFile(folder / "0000000.txt"), (std::vector<uint8_t> { 'o', 'l', 'd', 'e', 'r' }));
    // The read goes to 1, the older file is kept, and the counter ends one past the number used:
    // 2.
    EXPECT_EQ(g_iNextRecordNumber.load(), 2);
}

// Reads that arrive faster than they can be shown: every one is stored and announced in order, and the
// display ends on the newest.
TEST(PlateWorkerTest, BurstStoresEveryReadInOrderAndShowsTheNewest)
{
    TempFolder folder;
    ConsoleValuesScope values(folder.Path(), kAllCameras, 1);
    SimJpeg jpeg;
    SimPlateRead read;
    read.overview = jpeg.TestPattern(64, 32, 0);
    read.plateWidth = 8;
    read.plateHeight = 4;
    read.platePixels.assign(32, 128);
    SimUnit unit;
    std::string address = unit.Address();
    // A real client on the simulated unit. The handle outlives the worker block below.
    void* handle = zqvOmbrelixClient_Create(address.data(), 0);
    ASSERT_NE(handle, nullptr);
    zqvOmbrelixClient_StartPlateProcess(handle);
    ASSERT_TRUE(unit.Plate().WaitForReceiver(5000));
    constexpr int kReads = 80; // more than the library's pool holds
    for (int i = 0; i < kReads; ++i) {
        read.plate = "P" + std::to_string(i);
        // All 80 reads are queued at the unit before the worker starts, so they reach it as one
        // burst.
        ASSERT_TRUE(unit.Plate().Push(SimMessages::Message(kMsgPlateRead, SimPlateBodies::PlateRead(read))));
    }
    {
        ShownView overview;
        ShownView plate;
        ZqvThreadVarnixRecvPlate worker;
        worker.SetViews(&overview.view, &plate.view);
        QSignalSpy files(&worker, &ZqvThreadVarnixRecvPlate::NewRecordFile);
        QSignalSpy numbers(&worker, &ZqvThreadVarnixRecvPlate::PlateNumberText);
        worker.SetClientHandle(handle);
        ASSERT_TRUE(worker.Start());
        // Waits until the shown plate is P79, the last read. Earlier reads may be skipped on
        // screen, but never on disk.
        EXPECT_TRUE(QTest::qWaitFor([&] { return numbers.count() > 0 && numbers.last()[0] == "P79"; }, 20000));
        worker.Stop(1000);
        // Every read is announced, in the order it was pushed.
        ASSERT_EQ(files.count(), kReads);
        for (int i = 0; i < kReads; ++i)
            EXPECT_EQ(
                files[i][2].value<std::shared_ptr<const PlateRecord>>()->GetPlateNumber(), "P" + std::to_string(i));
        EXPECT_EQ(overview.view.FrameWidth(), 64);
    }
    // The worker and views end with the block above, before the client's plate process stops and
    // the handle is destroyed.
    zqvOmbrelixClient_StopPlateProcess(handle);
    zqvOmbrelixClient_Destroy(handle);
    unit.Stop();
}

TEST(PlateWorkerTest, CharacterHeightReportSetsItsLabel)
{
    TempFolder folder;
    ConsoleValuesScope values(folder.Path(), kAllCameras, 1);
    std::vector<uint8_t> body;
    // An empty body. Only the summary carries the height.
    ZqvPlatePackage package = Package(kZqvPlateKindCharHeight, body);
    // Writes 23.9 as a little-endian float at offset 4 of the summary. The label shows 23, so the
    // height is cut, not rounded.
    le::PutF32(package.summary + 4, 23.9f);
    ZqvThreadVarnixRecvPlate worker;
    QSignalSpy heights(&worker, &ZqvThreadVarnixRecvPlate::CharHeightText);
    QSignalSpy files(&worker, &ZqvThreadVarnixRecvPlate::NewRecordFile);
    worker.HandlePackage(package);
    ASSERT_EQ(heights.count(), 1);
    EXPECT_EQ(heights[0][0].toString(), QStringLiteral("Char height : 23"));
    // A height report is shown only and never stored as a record.
    EXPECT_EQ(files.count(), 0);
}

struct TrackingCase {
    const char* name;
    int32_t currentCamera;
    int32_t recordCamera;
    int decodable; // items with a picture that decodes; then one that does not
    const char* text; // "" = nothing shown
};

std::ostream& operator<<(std::ostream& out, const TrackingCase& c)
{
    return out << c.name;
}

class PlateWorkerTrackingTest : public ::testing::TestWithParam<TrackingCase> { };

TEST_P(PlateWorkerTrackingTest, StoresTheRecordAndShowsItsPictures)
{
    const TrackingCase& c = GetParam();
    TempFolder folder;
    ConsoleValuesScope values(folder.Path(), c.currentCamera, 1);
    SimJpeg jpeg;
    std::vector<SimTrackingItem> items;
    for (int i = 0; i < c.decodable; ++i)
        items.push_back({ jpeg.TestPattern(16 + 8 * i, 8, 0), 10 * i, i, "item", i });
    // Three bytes that do not decode, always added as the last item.
    items.push_back({ { 1, 2, 3 }, 50, 5, "broken", 9 });
    std::vector<uint8_t> body = SimPlateBodies::TrackingData(c.recordCamera, items);

    ShownView overview;
    ZqvThreadVarnixRecvPlate worker;
    // Tracking pictures go to the overview view only, so no plate view is given.
    worker.SetViews(&overview.view, nullptr);
    QSignalSpy files(&worker, &ZqvThreadVarnixRecvPlate::NewRecordFile);
    QSignalSpy texts(&worker, &ZqvThreadVarnixRecvPlate::TrackingText);
    worker.HandlePackage(Package(kZqvPlateKindTrackingData, body));

    ASSERT_EQ(files.count(), 1);
    // Tracking data is always stored, and never flagged as an association.
    EXPECT_EQ(files[0][1].toInt(), 0);
    EXPECT_EQ(ReadFile(files[0][0].toString().toStdString()), body);
    const bool shown = c.text[0] != '\0';
    ASSERT_EQ(texts.count(), shown ? 1 : 0);
    if (shown) {
        EXPECT_EQ(texts[0][0].toString(), QString::fromLatin1(c.text));
        EXPECT_EQ(overview.view.FrameWidth(), 96); // composed at the view's size
    }
}

// The broken item is listed as (0 x 0). Up to three items are joined by ", ". With four decodable
// items, four sizes are joined by " , " and the broken fifth is not listed. OtherCamera is stored
// but shows nothing, since current camera 2 differs from record camera 1.
INSTANTIATE_TEST_SUITE_P(Table, PlateWorkerTrackingTest,
    ::testing::Values(TrackingCase { "OneBroken", 4, 1, 0, "Scale image size : (0 x 0)" },
        TrackingCase { "TwoItems", 4, 1, 1, "Scale image size : (16 x 8), (0 x 0)" },
        TrackingCase { "ThreeItems", 1, 1, 2, "Scale image size : (16 x 8), (24 x 8), (0 x 0)" },
        TrackingCase { "FourOrMore", 4, 1, 4, "Scale image size : (16 x 8) , (24 x 8) , (32 x 8) , (40 x 8)" },
        TrackingCase { "OtherCamera", 2, 1, 1, "" }),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PlateWorkerTest, BadTrackingDataIsStoredButNotShown)
{
    TempFolder folder;
    ConsoleValuesScope values(folder.Path(), kAllCameras, 1);
    std::vector<uint8_t> body = SimPlateBodies::TrackingData(1, { { { 1, 2 }, 1, 1, "x", 1 } });
    // Cutting 10 bytes off the end still stores the file, but the worker shows nothing for it.
    body.resize(body.size() - 10);
    ZqvThreadVarnixRecvPlate worker;
    QSignalSpy files(&worker, &ZqvThreadVarnixRecvPlate::NewRecordFile);
    QSignalSpy texts(&worker, &ZqvThreadVarnixRecvPlate::TrackingText);
    worker.HandlePackage(Package(kZqvPlateKindTrackingData, body));
    EXPECT_EQ(files.count(), 1);
    EXPECT_EQ(texts.count(), 0);
}

// ---------------------------------------------------------------------------------------------------
// Live and view workers
// ---------------------------------------------------------------------------------------------------

TEST(ViewWorkerTest, BurstWhileBusyDrawsOnlyTheNewest)
{
    SimJpeg jpeg;
    std::vector<uint8_t> first = jpeg.TestPattern(16, 8, 0);
    std::vector<uint8_t> second = jpeg.TestPattern(24, 8, 0);
    std::vector<uint8_t> newest = jpeg.GreyPicture(40, 16);
    ShownView target;
    ZqvThreadViewVideoFrame worker(true);
    worker.SetTarget(&target.view);
    // The view takes the ruler value given here with each drawn frame.
    worker.SetRuler(-1);
    QSignalSpy resolutions(&worker, &ZqvThreadViewVideoFrame::ResolutionText);

    // Three pushes before any draw: only the newest is kept. One DrawNewest draws it, and a second
    // finds nothing.
    worker.PushPicture(Block(first));
    worker.PushPicture(Block(second));
    worker.PushPicture(Block(newest));
    EXPECT_TRUE(worker.DrawNewest());
    EXPECT_FALSE(worker.DrawNewest());

    EXPECT_EQ(target.view.FrameWidth(), 40);
    EXPECT_EQ(target.view.FrameHeight(), 16);
    EXPECT_EQ(target.view.Ruler(), -1);
    // The resolution text is sent only when the size changes from the last drawn frame.
    ASSERT_EQ(resolutions.count(), 1);
    EXPECT_EQ(resolutions[0][0].toString(), QStringLiteral("Resolution: 40 x 16"));

    worker.PushPicture(Block(newest)); // same size: the label keeps its text
    EXPECT_TRUE(worker.DrawNewest());
    EXPECT_EQ(resolutions.count(), 1);
}

TEST(ViewWorkerTest, AScaledViewGetsASmallerDecodeButTheFrameSize)
{
    SimJpeg jpeg;
    std::vector<uint8_t> picture = jpeg.TestPattern(640, 480, 0);
    ShownView target; // 96 x 64: a 4:3 frame is drawn 85 x 64
    target.view.SetScaledDecoding(true);
    // The height limits the fit: 64 * 640 / 480 = 85.3, so 85 x 64.
    EXPECT_EQ(target.view.CoverSize(640, 480), QSize(85, 64));
    ZqvThreadViewVideoFrame worker(true);
    worker.SetTarget(&target.view);
    QSignalSpy resolutions(&worker, &ZqvThreadViewVideoFrame::ResolutionText);
    worker.PushPicture(Block(picture));
    EXPECT_TRUE(worker.DrawNewest());
    // The view still records the picture's full size, even though the decode is smaller.
    EXPECT_EQ(target.view.FrameWidth(), 640);
    EXPECT_EQ(target.view.FrameHeight(), 480);
    ASSERT_EQ(resolutions.count(), 1);
    EXPECT_EQ(resolutions[0][0].toString(), QStringLiteral("Resolution: 640 x 480"));

    // What the worker does for that view: 1/8 (80 x 60) would not fill it, 1/4 does.
    BgrJpegDecoder decoder;
    int32_t width = 0;
    int32_t height = 0;
    BgrPicture decoded;
    ASSERT_TRUE(decoder.ReadHeader(picture.data(), static_cast<int32_t>(picture.size()), width, height));
    // Asked to cover 85 x 64, the decoder returns 160 x 120.
    ASSERT_TRUE(decoder.DecodeData(decoded, 85, 64));
    EXPECT_EQ(std::make_pair(decoded.width, decoded.height), std::make_pair(160, 120));
    // Three bytes per pixel: 160 * 3 * 120.
    EXPECT_EQ(decoded.size, 160 * 3 * 120);
    // Decode with no target size returns the full 640 x 480.
    ASSERT_TRUE(decoder.Decode(picture.data(), static_cast<int32_t>(picture.size()), decoded));
    EXPECT_EQ(std::make_pair(decoded.width, decoded.height), std::make_pair(640, 480));
}

TEST(ViewWorkerTest, CoverSizeFollowsHowTheViewDrawsAndIsEmptyWhileScalingIsOff)
{
    ShownView target;
    EXPECT_TRUE(target.view.CoverSize(1920, 1080).isEmpty()); // full-size decoding unless asked
    target.view.SetScaledDecoding(true);
    // The width limits the fit: 1080 * 96 / 1920 = 54, so 96 x 54.
    EXPECT_EQ(target.view.CoverSize(1920, 1080), QSize(96, 54));
    target.view.SetDrawMode(CBmpStatic::kDrawAiming);
    // Aiming mode fills the whole view, so the cover size is the view's.
    EXPECT_EQ(target.view.CoverSize(1920, 1080), QSize(96, 64));
    target.view.SetDrawMode(CBmpStatic::kDrawStill);
    // Still mode covers what FitPictureRect gives for the view.
    EXPECT_EQ(target.view.CoverSize(1920, 1080), FitPictureRect(QSize(96, 64), 1920, 1080).size());
}

TEST(ViewWorkerTest, WithoutTargetThePictureWaits)
{
    SimJpeg jpeg;
    std::vector<uint8_t> picture = jpeg.TestPattern(16, 8, 0);
    ShownView target;
    ZqvThreadViewVideoFrame worker(false);
    worker.PushPicture(Block(picture));
    // With no target the picture stays queued and DrawNewest reports false. After SetTarget the
    // same picture is drawn.
    EXPECT_FALSE(worker.DrawNewest());
    worker.SetTarget(&target.view);
    EXPECT_TRUE(worker.DrawNewest());
    EXPECT_EQ(target.view.FrameWidth(), 16);
}

TEST(ViewWorkerTest, UndecodablePictureLeavesTheViewAsItWas)
{
    // Four bytes that do not decode as a picture.
    std::vector<uint8_t> garbage { 0xFF, 0xD8, 0x00, 0x01 };
    ShownView target;
    ZqvThreadViewVideoFrame worker(true);
    worker.SetTarget(&target.view);
    QSignalSpy resolutions(&worker, &ZqvThreadViewVideoFrame::ResolutionText);
    worker.PushPicture(Block(garbage));
    // DrawNewest is true because a picture was taken from the queue. The view keeps width 0 and no
    // resolution text is sent.
    EXPECT_TRUE(worker.DrawNewest());
    EXPECT_EQ(target.view.FrameWidth(), 0);
    EXPECT_EQ(resolutions.count(), 0);
}

struct FrameCase {
    const char* name;
    bool infrared;
    bool colour;
    // The value for g_bStatusOk while the frame is handled. It is restored at the end of the test.
    int32_t statusOk;
};

std::ostream& operator<<(std::ostream& out, const FrameCase& c)
{
    return out << c.name;
}

class LiveWorkerFrameTest : public ::testing::TestWithParam<FrameCase> { };

TEST_P(LiveWorkerFrameTest, EachPictureReachesItsOwnView)
{
    const FrameCase& c = GetParam();
    const int32_t savedStatus = g_bStatusOk;
    g_bStatusOk = c.statusOk;
    SimJpeg jpeg;
    std::vector<uint8_t> infrared = c.infrared ? jpeg.TestPattern(32, 16, 0) : std::vector<uint8_t>();
    std::vector<uint8_t> colour = c.colour ? jpeg.GreyPicture(48, 16) : std::vector<uint8_t>();
    ZqvVideoFrame frame {};
    frame.valid = 1;
    frame.infrared = Block(infrared);
    frame.colour = Block(colour);

    ShownView views[2];
    ZqvThreadVarnixRecvLiveVideo worker;
    worker.Stop(1000); // the view workers keep running; they draw the frame
    worker.SetStreamTarget(0, &views[0].view);
    worker.SetStreamTarget(1, &views[1].view);
    worker.SetRuler(-1);
    QSignalSpy arrived(&worker, &ZqvThreadVarnixRecvLiveVideo::FrameArrived);
    worker.HandleFrame(frame);

    const bool any = c.infrared || c.colour;
    // FrameArrived fires once for a frame with at least one picture, and only while g_bStatusOk is
    // 0.
    EXPECT_EQ(arrived.count(), any && c.statusOk == 0 ? 1 : 0);
    const int expected[2] = { c.infrared ? 32 : 0, c.colour ? 48 : 0 };
    for (int stream = 0; stream < 2; ++stream) {
        if (expected[stream] != 0) {
            // Each stream that has a picture is waited for on its own, as the view workers draw
            // asynchronously.
            EXPECT_TRUE(QTest::qWaitFor([&] { return views[stream].view.FrameWidth() != 0; }, 5000));
        }
    }
    // A further 50 ms, so that a picture wrongly sent to a stream without one would have time to
    // show up.
    QTest::qWait(50);
    for (int stream = 0; stream < 2; ++stream) {
        EXPECT_EQ(views[stream].view.FrameWidth(), expected[stream]) << "stream " << stream;
        if (expected[stream] != 0) {
            EXPECT_EQ(views[stream].view.Ruler(), -1);
        }
    }
    g_bStatusOk = savedStatus;
}

INSTANTIATE_TEST_SUITE_P(Table, LiveWorkerFrameTest,
    ::testing::Values(FrameCase { "BothPictures", true, true, 0 }, FrameCase { "InfraredOnly", true, false, 0 },
        FrameCase { "ColourOnly", false, true, 0 }, FrameCase { "NoPicture", false, false, 0 },
        FrameCase { "AfterGoodPoll", true, true, 1 }),
    [](const auto& param) { return std::string(param.param.name); });

// A worker waiting in a pull on a unit that sends nothing sees the stop.
TEST(StreamWorkerStopTest, StopEndsAWaitInAPull)
{
    SimUnit unit;
    std::string address = unit.Address();
    void* handle = zqvOmbrelixClient_Create(address.data(), 0);
    ASSERT_NE(handle, nullptr);
    zqvOmbrelixClient_StartLiveVideo(handle);
    zqvOmbrelixClient_StartPlateProcess(handle);
    {
        ZqvThreadVarnixRecvLiveVideo live;
        ZqvThreadVarnixRecvPlate plate;
        live.SetClientHandle(handle);
        plate.SetClientHandle(handle);
        ASSERT_TRUE(live.Start());
        ASSERT_TRUE(plate.Start());
        // Both workers must be running, and so waiting in their pulls, before the stop, for the
        // time check to mean anything.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return live.GetState() == ZqvThread::StateRunning && plate.GetState() == ZqvThread::StateRunning; }));
        const auto begin = std::chrono::steady_clock::now();
        live.Stop(1000);
        plate.Stop(1000);
        EXPECT_LT(std::chrono::steady_clock::now() - begin, 2s); // a pull without a limit never returns
        EXPECT_EQ(live.GetState(), ZqvThread::StateStopped);
        EXPECT_EQ(plate.GetState(), ZqvThread::StateStopped);
    }
    // The client's streams are stopped and the handle destroyed only after both workers have ended
    // with the block.
    zqvOmbrelixClient_StopLiveVideo(handle);
    zqvOmbrelixClient_StopPlateProcess(handle);
    zqvOmbrelixClient_Destroy(handle);
}

TEST(StreamWorkerStopTest, StopBeforeTheFirstPassEndsTheWorker)
{
    // No client handle is set. Stop comes right after Start, so the worker may not have run a
    // single pass.
    ZqvThreadVarnixRecvPlate plate;
    ASSERT_TRUE(plate.Start());
    plate.Stop(1000);
    EXPECT_EQ(plate.GetState(), ZqvThread::StateStopped);
    EXPECT_FALSE(plate.IsStarted());
}

} // namespace
