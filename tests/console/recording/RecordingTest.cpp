/*
 * Tests the recording side. ZqvVideoFile writes a header and length-prefixed frames and patches
 * the frame count on Close. RecordingFileNumbers hands out six-digit numbers that neither the
 * infrared nor the colour stream has used. Paired ZqvThreadVarnixRecvWriteVideo writers queue
 * frames and change files together when the colour writer rolls over. The helpers build the
 * expected bytes by hand and parse written files back, so each test checks the bytes on disk
 * rather than the writer's own view.
 */
#include "console/recording/RecordingFileNumbers.h"
#include "console/recording/ZqvThreadVarnixRecvWriteVideo.h"
#include "console/recording/ZqvVideoFile.h"

#include "platform/ZqvJpegLib64.h"
#include "sim/SimJpeg.h"
#include "tests/console/recording/UnreadableFolder.h"
#include "tests/support/HangGuard.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Reads the whole file through TempFolder as text and copies its bytes unchanged.
Bytes ReadBytes(const std::filesystem::path& path)
{
    const std::string text = TempFolder::ReadFile(path);
    return Bytes(text.begin(), text.end());
}

void Append(Bytes& out, std::initializer_list<uint8_t> bytes)
{
    out.insert(out.end(), bytes);
}

// The file header written out byte by byte: u32 0, u32 frame count, eight 0xFF, u32 30, 1024 zero bytes.
Bytes HandHeader(uint8_t frames)
{
    // Every word is little-endian. The frame count fills only the low byte, so hand-built headers
    // cover at most 255 frames.
    Bytes header;
    Append(header, { 0, 0, 0, 0 });
    Append(header, { frames, 0, 0, 0 });
    Append(header, { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF });
    Append(header, { 30, 0, 0, 0 });
    header.resize(header.size() + 1024, 0);
    return header;
}

// A frame written out by hand: u32 length, 16 zero bytes, the picture.
void AppendHandFrame(Bytes& out, const Bytes& picture)
{
    const auto length = static_cast<uint32_t>(picture.size());
    // Little-endian length, so a 300-byte picture gives 2C 01 00 00.
    Append(out,
        { static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length >> 16),
            static_cast<uint8_t>(length >> 24) });
    out.resize(out.size() + 16, 0);
    out.insert(out.end(), picture.begin(), picture.end());
}

// The pictures of a recording file, checked against its frame count and its length.
struct ParsedFile {
    uint32_t headerFrames = 0;
    std::vector<Bytes> pictures;
    bool wellFormed = false;
};

// Walks the file from the end of the header, taking a length word and that many picture bytes each
// time. A file shorter than a header gives an empty, not well-formed result.
ParsedFile Parse(const std::filesystem::path& path)
{
    ParsedFile parsed;
    const Bytes bytes = ReadBytes(path);
    if (bytes.size() < kVideoFileHeaderSize)
        return parsed;
    const auto u32 = [&bytes](std::size_t at) {
        return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8
            | static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
    };
    // The frame count sits in the second header word, at byte 4.
    parsed.headerFrames = u32(4);
    std::size_t at = kVideoFileHeaderSize;
    while (at + kVideoFrameHeaderSize <= bytes.size()) {
        const uint32_t length = u32(at);
        at += kVideoFrameHeaderSize;
        // A picture running past the end of the file stops parsing, leaving wellFormed false and
        // keeping the pictures read so far.
        if (length > bytes.size() - at)
            return parsed;
        parsed.pictures.emplace_back(
            bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    }
    // Well-formed needs both conditions. No trailing bytes may be left, including a partial frame
    // header, and the header's count must match the pictures found.
    parsed.wellFormed = at == bytes.size() && parsed.headerFrames == parsed.pictures.size();
    return parsed;
}

bool DecodesAsJpeg(const Bytes& picture)
{
    // The handle is destroyed on every path, whether or not decoding succeeded.
    ZqvJpegDecoder* decoder = zqvJpegLibDecoder_CreateHandle();
    int32_t width = 0;
    int32_t height = 0;
    int32_t size = 0;
    int32_t components = 0;
    uint8_t* pixels = nullptr;
    // The data step runs only when the header parsed, and must return 1.
    const bool ok = zqvJpegLibDecoder_DecodeHeader(
                        decoder, picture.data(), static_cast<int32_t>(picture.size()), width, height, size, components)
        && zqvJpegLibDecoder_DecodeData(decoder, pixels, 1, 1) == 1;
    zqvJpegLibDecoder_DestroyHandle(decoder);
    return ok;
}

// ---------------------------------------------------------------------------------------------------
// The file
// ---------------------------------------------------------------------------------------------------

TEST(ZqvVideoFileTest, WritesHeaderAndFramesAsTheFormatLaysThemOutAndPatchesTheCountOnClose)
{
    TempFolder folder;
    const auto path = folder / "000000_IR.mjpeg";
    const Bytes first { 0xFF, 0xD8, 1, 2, 3, 0xFF, 0xD9 };
    const Bytes second(300, 0x5A);
    ZqvVideoFile file;
    std::string error;
    ASSERT_TRUE(file.Create(path, error)) << error;
    ASSERT_TRUE(file.WriteFrame(first.data(), static_cast<uint32_t>(first.size()), error)) << error;
    ASSERT_TRUE(file.WriteFrame(second.data(), static_cast<uint32_t>(second.size()), error)) << error;

    // Reading before Close shows each WriteFrame has already reached the file.
    Bytes expected = HandHeader(0); // the count is written back only when the file closes
    AppendHandFrame(expected, first);
    AppendHandFrame(expected, second);
    EXPECT_EQ(ReadBytes(path), expected);

    ASSERT_TRUE(file.Close(error)) << error;
    expected = HandHeader(2);
    AppendHandFrame(expected, first);
    AppendHandFrame(expected, second);
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST(ZqvVideoFileTest, NeverOpensAnExistingFile)
{
    TempFolder folder;
    const auto path = folder / "000000_COLOR.mjpeg";
    TempFolder::WriteFile(path, "earlier recording");
    ZqvVideoFile file;
    std::string error;
    // Create refuses a name that already exists, names the file in its error and leaves the
    // earlier contents untouched.
    EXPECT_FALSE(file.Create(path, error));
    EXPECT_NE(error.find("000000_COLOR.mjpeg"), std::string::npos) << error;
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(TempFolder::ReadFile(path), "earlier recording");
}

// The process's file size limit, ignored SIGXFSZ, both restored at the end.
class FileSizeLimit {
public:
    // The saved limit is read before anything changes, so the destructor can put it back. With
    // SIGXFSZ ignored, a write past the limit fails with an error instead of ending the test
    // process. Only the soft limit is lowered.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit is restored before the handler, so no over-limit write can meet the default
        // SIGXFSZ action.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }

private:
    rlimit m_saved {};
    void (*m_savedHandler)(int) = nullptr;
};

TEST(ZqvVideoFileTest, AShortWriteIsReportedAndTheFileEndsAtItsLastWholeFrame)
{
    TempFolder folder;
    const auto path = folder / "000000_IR.mjpeg";
    const Bytes picture(1000, 0x11);
    const std::size_t oneFrame = kVideoFileHeaderSize + kVideoFrameHeaderSize + picture.size();
    ZqvVideoFile file;
    std::string error;
    {
        // The second frame's header and part of its picture fit before the write fails. Close must
        // still succeed inside the limit, leaving only the whole first frame and a count of 1.
        FileSizeLimit limit(oneFrame + 500); // the second frame stops half way
        ASSERT_TRUE(file.Create(path, error)) << error;
        ASSERT_TRUE(file.WriteFrame(picture.data(), static_cast<uint32_t>(picture.size()), error)) << error;
        EXPECT_FALSE(file.WriteFrame(picture.data(), static_cast<uint32_t>(picture.size()), error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(file.Close(error)) << error;
    }
    Bytes expected = HandHeader(1);
    AppendHandFrame(expected, picture);
    EXPECT_EQ(ReadBytes(path), expected);
}

// ---------------------------------------------------------------------------------------------------
// File numbers
// ---------------------------------------------------------------------------------------------------

struct NumberCase {
    const char* name;
    // File names made in the folder before numbering starts.
    std::vector<const char*> existing;
    int32_t first;
    std::vector<int32_t> expected; // by sequence
};

class RecordingFileNumbersTest : public ::testing::TestWithParam<NumberCase> { };

TEST_P(RecordingFileNumbersTest, SkipsNumbersThatEitherStreamAlreadyUses)
{
    const NumberCase& c = GetParam();
    TempFolder folder;
    for (const char* name : c.existing)
        TempFolder::WriteFile(folder / name, "x");
    // The second argument is the first number tried. Sequence numbers map to file numbers in
    // order, skipping any number where either stream's file exists.
    RecordingFileNumbers numbers(folder.Path(), c.first);
    std::string error;
    for (std::size_t sequence = 0; sequence < c.expected.size(); ++sequence)
        EXPECT_EQ(numbers.NumberOf(static_cast<int32_t>(sequence), error), c.expected[sequence]) << sequence;
    EXPECT_EQ(numbers.NumberOf(0, error), c.expected[0]); // asked again: the same number
    EXPECT_EQ(error, "");
}

// GapAfterRollOver: 0 is free, 1 and 2 are each taken by one stream, so the next sequences get 3
// and 4. OtherFilesIgnored shows that only names ending in _IR.mjpeg or _COLOR.mjpeg block a
// number.
INSTANTIATE_TEST_SUITE_P(Cases, RecordingFileNumbersTest,
    ::testing::Values(NumberCase { "EmptyFolder", {}, 0, { 0, 1, 2 } },
        NumberCase { "BothStreamsOfZero", { "000000_IR.mjpeg", "000000_COLOR.mjpeg" }, 0, { 1, 2 } },
        NumberCase { "OnlyInfraredTaken", { "000000_IR.mjpeg" }, 0, { 1, 2 } },
        NumberCase { "OnlyColourTaken", { "000003_COLOR.mjpeg" }, 3, { 4, 5 } },
        NumberCase { "GapAfterRollOver", { "000001_IR.mjpeg", "000002_COLOR.mjpeg" }, 0, { 0, 3, 4 } },
        NumberCase { "OtherFilesIgnored", { "000000.mjpeg", "000000_IR.avi" }, 0, { 0 } }),
    [](const auto& test) { return std::string(test.param.name); });

TEST(RecordingFileNumbersTest, NamesHaveSixDigits)
{
    // The number is zero-padded to six digits, and the flag chooses the COLOR or IR suffix.
    EXPECT_EQ(RecordingFileNumbers::FileName("/rec", 42, false), std::filesystem::path("/rec/000042_IR.mjpeg"));
    EXPECT_EQ(RecordingFileNumbers::FileName("/rec", 7, true), std::filesystem::path("/rec/000007_COLOR.mjpeg"));
}

class UnreadableFolderNumbersTest : public ::testing::TestWithParam<UnreadableFolderCase> { };

// A name that cannot be looked up is neither free nor taken: the search ends on it with the system's reason.
TEST_P(UnreadableFolderNumbersTest, ALookupErrorEndsTheSearchWithItsReason)
{
    const UnreadableFolderCase& c = GetParam();
    // Cases that fail even for root run whatever the user. The permission case is skipped for
    // root, since root could search the folder.
    if (!c.failsForRoot && geteuid() == 0)
        GTEST_SKIP() << "root searches any folder";
    TempFolder folder;
    const UnreadableFolder output(c, folder.Path());
    // The first number tried is 3, and the infrared name is looked up first, hence 000003_IR.mjpeg
    // in the expected error.
    RecordingFileNumbers numbers(output.Path(), 3);
    std::string error;
    int32_t number = 0;
    {
        // If the search keeps going past the error, the guard takes the folder away after ten
        // seconds. Every later lookup then reports "not found", the search ends and the test fails
        // instead of hanging.
        HangGuard guard(std::chrono::seconds(10), [&output] { output.TakeAway(); });
        number = numbers.NumberOf(0, error);
        EXPECT_TRUE(guard.Dismiss()) << "the search went on past the error";
    }
    // A lookup error gives -1 with the path and the system's reason.
    EXPECT_EQ(number, -1);
    EXPECT_EQ(error, "Cannot look up " + output.Text() + "/000003_IR.mjpeg: " + c.reason);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableFolderNumbersTest, ::testing::ValuesIn(kUnreadableFolders),
    [](const auto& test) { return std::string(test.param.name); });

// ---------------------------------------------------------------------------------------------------
// Writers
// ---------------------------------------------------------------------------------------------------

// Records what the writers report; a roll-over of the colour writer is passed on to the infrared writer
// as the recording dialog does.
class EventLog : public VideoWriterEvents {
public:
    // Progress reports are not needed by these tests.
    void Progress(bool) override { }
    // Runs on the colour writer's thread. It asks the infrared writer to change files too, so both
    // streams split at the same frame.
    void RollOver() override
    {
        std::lock_guard lock(m_lock);
        ++rollOvers;
        if (infrared != nullptr)
            infrared->RequestRollOver();
    }
    void Failed(bool colour, const std::string& reason) override
    {
        std::lock_guard lock(m_lock);
        failures.push_back((colour ? "colour: " : "infrared: ") + reason);
    }
    void Finished(bool colour, bool stoppedByOwner) override
    {
        std::lock_guard lock(m_lock);
        finished.push_back({ colour, stoppedByOwner });
        m_finished.notify_all();
    }
    // Waits up to 20 seconds for at least count Finished calls. It returns false on timeout, so a
    // writer that never ends fails the test instead of blocking it.
    bool WaitFinished(std::size_t count)
    {
        std::unique_lock lock(m_lock);
        return m_finished.wait_for(lock, std::chrono::seconds(20), [&] { return finished.size() >= count; });
    }

    // Set by Recording before the writers start. While null, roll-overs are only counted.
    ZqvThreadVarnixRecvWriteVideo* infrared = nullptr;
    int rollOvers = 0;
    std::vector<std::string> failures;
    // One (colour, stoppedByOwner) pair per Finished call, in the order they arrived.
    std::vector<std::pair<bool, bool>> finished;

private:
    std::mutex m_lock;
    std::condition_variable m_finished;
};

// Live frames carrying a distinct infrared and colour JPEG each.
class FrameSource {
public:
    // Infrared pictures are 64x48 with pattern i, and colour ones 80x40 with pattern 2i+1. Every
    // picture therefore differs from the others, and a misplaced frame shows up when comparing.
    explicit FrameSource(int count)
    {
        SimJpeg jpeg;
        for (int i = 0; i < count; ++i) {
            infrared.push_back(jpeg.TestPattern(64, 48, i));
            colour.push_back(jpeg.TestPattern(80, 40, 2 * i + 1));
        }
    }
    // The frame points into this source's buffers rather than holding its own bytes.
    ZqvVideoFrame Frame(std::size_t i)
    {
        ZqvVideoFrame frame {};
        frame.valid = 1;
        frame.infrared.data = infrared[i].data();
        frame.infrared.length = static_cast<int32_t>(infrared[i].size());
        frame.colour.data = colour[i].data();
        frame.colour.length = static_cast<int32_t>(colour[i].size());
        return frame;
    }
    std::vector<Bytes> infrared;
    std::vector<Bytes> colour;
};

// Polls the writer's written-frame counter each millisecond, giving up after 20 seconds.
bool WaitWritten(const ZqvThreadVarnixRecvWriteVideo& writer, int32_t frames)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (writer.GetCounters().writing < frames) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

struct Recording {
    // Members are built in declaration order, so events exists before the writers take its
    // address. The writers are destroyed before it, in reverse order.
    Recording(const std::filesystem::path& folder, int32_t firstNumber, VideoWriterSettings settings)
        : numbers(std::make_shared<RecordingFileNumbers>(folder, firstNumber))
        , infrared(false, numbers, &events, settings)
        , colour(true, numbers, &events, settings)
    {
        events.infrared = &infrared;
        infrared.Start();
        colour.Start();
    }
    // Both writers drain their queues, and the wait ends after two Finished reports.
    void StopAndWait()
    {
        infrared.StopAfterDrain();
        colour.StopAfterDrain();
        EXPECT_TRUE(events.WaitFinished(2));
    }

    EventLog events;
    std::shared_ptr<RecordingFileNumbers> numbers;
    ZqvThreadVarnixRecvWriteVideo infrared;
    ZqvThreadVarnixRecvWriteVideo colour;
};

struct SplitCase {
    const char* name;
    bool byFrames;
    // With gaps, the infrared files hold fewer pictures but split where the colour files do.
    std::vector<std::size_t> infraredMissing; // frames the infrared stream does not deliver
};

class VideoWriterSplitTest : public ::testing::TestWithParam<SplitCase> { };

bool Missing(const SplitCase& c, std::size_t frame)
{
    return std::find(c.infraredMissing.begin(), c.infraredMissing.end(), frame) != c.infraredMissing.end();
}

// The colour writer decides; the infrared writer changes files with it, frames it missed or not.
TEST_P(VideoWriterSplitTest, BothStreamsChangeFilesTogetherUnderTheSameNumbers)
{
    const SplitCase& c = GetParam();
    TempFolder folder;
    TempFolder::WriteFile(folder / "000005_IR.mjpeg", "taken");
    FrameSource source(7);
    VideoWriterSettings settings;
    settings.splitByFrames = c.byFrames;
    settings.framesPerFile = 3;
    // By size: past the bytes of any two colour pictures, which three of them pass (they differ by less
    // than half), so three frames to a file as well.
    std::size_t largest = 0;
    std::size_t smallest = SIZE_MAX;
    for (const Bytes& picture : source.colour) {
        largest = std::max(largest, picture.size());
        smallest = std::min(smallest, picture.size());
    }
    ASSERT_GT(3 * smallest, 2 * largest);
    settings.maxFileBytes = static_cast<int64_t>(2 * largest);
    {
        Recording recording(folder.Path(), 4, settings);
        int32_t infraredFrames = 0;
        for (std::size_t i = 0; i < 7; ++i) {
            // A roll-over asked for after colour frame i reaches the infrared writer before frame i + 1.
            const ZqvVideoFrame frame = source.Frame(i);
            if (!Missing(c, i)) {
                ASSERT_TRUE(recording.infrared.PushFrame(frame));
                ASSERT_TRUE(WaitWritten(recording.infrared, ++infraredFrames));
            }
            ASSERT_TRUE(recording.colour.PushFrame(frame));
            ASSERT_TRUE(WaitWritten(recording.colour, static_cast<int32_t>(i + 1)));
        }
        recording.StopAndWait();
        // Seven frames at three to a file make files of 3, 3 and 1 frames, so two roll-overs.
        EXPECT_EQ(recording.events.rollOvers, 2);
        EXPECT_TRUE(recording.events.failures.empty());
        const ZqvThreadVarnixRecvWriteVideo::Counters counters = recording.colour.GetCounters();
        EXPECT_EQ(counters.total, 7);
        EXPECT_EQ(counters.buffer, 0);
        EXPECT_EQ(counters.writing, 7);
        // Colour counters: all 7 frames were accepted and written, none is left queued and none
        // was dropped.
        EXPECT_EQ(counters.missing, 0);
    }
    // Number 5 is taken by an earlier infrared file: the second stretch of both streams is number 6.
    // Each file holds the stream's pictures of frames first to last.
    struct File {
        int32_t number;
        std::size_t first;
        std::size_t last;
    };
    // With infrared gaps {1, 4}, infrared file 4 holds frames 0 and 2, file 6 holds 3 and 5, and
    // file 7 holds 6.
    const std::vector<File> files { { 4, 0, 2 }, { 6, 3, 5 }, { 7, 6, 6 } };
    for (const bool colour : { false, true }) {
        for (const File& file : files) {
            std::vector<Bytes> expected;
            for (std::size_t i = file.first; i <= file.last; ++i)
                if (colour || !Missing(c, i))
                    expected.push_back(colour ? source.colour[i] : source.infrared[i]);
            const auto path = RecordingFileNumbers::FileName(folder.Path(), file.number, colour);
            const ParsedFile parsed = Parse(path);
            EXPECT_TRUE(parsed.wellFormed) << path;
            EXPECT_EQ(parsed.pictures, expected) << path;
            for (const Bytes& picture : parsed.pictures)
                EXPECT_TRUE(DecodesAsJpeg(picture)) << path;
        }
    }
    // The earlier file is left as it was, and number 5 is skipped for the colour stream as well.
    EXPECT_EQ(TempFolder::ReadFile(folder / "000005_IR.mjpeg"), "taken");
    EXPECT_FALSE(std::filesystem::exists(folder / "000005_COLOR.mjpeg"));
}

INSTANTIATE_TEST_SUITE_P(Cases, VideoWriterSplitTest,
    ::testing::Values(SplitCase { "ByFrames", true, {} }, SplitCase { "BySize", false, {} },
        SplitCase { "ByFramesWithInfraredGaps", true, { 1, 4 } },
        SplitCase { "BySizeWithInfraredGaps", false, { 1, 4, 5 } }),
    [](const auto& test) { return std::string(test.param.name); });

TEST(VideoWriterTest, AFullQueueDropsFramesAndCountsThemApartFromTheBacklog)
{
    TempFolder folder;
    FrameSource source(1);
    VideoWriterSettings settings;
    settings.queueLength = 2;
    EventLog events;
    auto numbers = std::make_shared<RecordingFileNumbers>(folder.Path(), 0);
    ZqvThreadVarnixRecvWriteVideo writer(true, numbers, &events, settings); // not started: nothing is taken
    const ZqvVideoFrame frame = source.Frame(0);
    EXPECT_TRUE(writer.PushFrame(frame));
    EXPECT_TRUE(writer.PushFrame(frame));
    EXPECT_FALSE(writer.PushFrame(frame));
    EXPECT_FALSE(writer.PushFrame(frame));
    // total counts accepted frames, buffer those still queued and missing those refused by the
    // full queue.
    const ZqvThreadVarnixRecvWriteVideo::Counters before = writer.GetCounters();
    EXPECT_EQ(before.total, 2);
    EXPECT_EQ(before.buffer, 2);
    EXPECT_EQ(before.missing, 2);

    writer.Start();
    writer.StopAfterDrain();
    ASSERT_TRUE(events.WaitFinished(1));
    EXPECT_EQ(events.finished[0], std::make_pair(true, true));
    const ZqvThreadVarnixRecvWriteVideo::Counters after = writer.GetCounters();
    // Draining writes both queued frames, while the dropped ones stay counted in missing.
    EXPECT_EQ(after.writing, 2);
    EXPECT_EQ(after.buffer, 0);
    EXPECT_EQ(after.missing, 2);
    EXPECT_EQ(Parse(folder / "000000_COLOR.mjpeg").pictures.size(), 2u);
}

struct QueueLengthCase {
    int32_t configured;
    int32_t accepted;
};

class QueueLengthTest : public ::testing::TestWithParam<QueueLengthCase> { };

TEST_P(QueueLengthTest, TheQueueLengthIsClampedToTheRing)
{
    TempFolder folder;
    FrameSource source(1);
    VideoWriterSettings settings;
    // The configured length is clamped to 0 below and kMaxQueueLength above: -5 accepts none, 5000
    // accepts 1024. The writer is not started, so nothing leaves the queue.
    settings.queueLength = GetParam().configured;
    EventLog events;
    ZqvThreadVarnixRecvWriteVideo writer(
        false, std::make_shared<RecordingFileNumbers>(folder.Path(), 0), &events, settings);
    const ZqvVideoFrame frame = source.Frame(0);
    int32_t accepted = 0;
    // The bound keeps the loop finite even if pushes kept succeeding.
    while (accepted <= VideoWriterSettings::kMaxQueueLength && writer.PushFrame(frame))
        ++accepted;
    EXPECT_EQ(accepted, GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Cases, QueueLengthTest,
    ::testing::Values(QueueLengthCase { -5, 0 }, QueueLengthCase { 0, 0 }, QueueLengthCase { 30, 30 },
        QueueLengthCase { 1024, 1024 }, QueueLengthCase { 5000, 1024 }));

TEST(VideoWriterTest, AnEmptyQueueGivesHeaderOnlyFilesForBothStreams)
{
    TempFolder folder;
    FrameSource source(1);
    VideoWriterSettings settings;
    // A zero-length queue refuses every push.
    settings.queueLength = 0;
    Recording recording(folder.Path(), 0, settings);
    const ZqvVideoFrame frame = source.Frame(0);
    EXPECT_FALSE(recording.colour.PushFrame(frame));
    EXPECT_FALSE(recording.infrared.PushFrame(frame));
    recording.StopAndWait();
    // Even with no frame written, each stream still creates its file, holding only a header with a
    // count of 0.
    for (const char* name : { "000000_IR.mjpeg", "000000_COLOR.mjpeg" })
        EXPECT_EQ(ReadBytes(folder / name), HandHeader(0)) << name;
}

TEST(VideoWriterTest, AStreamThatCannotWriteStopsAndReportsWhileTheOtherGoesOn)
{
    TempFolder folder;
    FrameSource source(2);
    // The colour writer's number is free, but its file name is taken by a folder made after the number
    // was chosen, so the file cannot be created.
    auto numbers = std::make_shared<RecordingFileNumbers>(folder.Path(), 0);
    std::string error;
    // Asking for sequence 0 first fixes number 0 before the colour name is blocked by a directory.
    ASSERT_EQ(numbers->NumberOf(0, error), 0);
    std::filesystem::create_directory(folder / "000000_COLOR.mjpeg");
    EventLog events;
    ZqvThreadVarnixRecvWriteVideo infrared(false, numbers, &events);
    ZqvThreadVarnixRecvWriteVideo colour(true, numbers, &events);
    infrared.Start();
    colour.Start();
    // Only the colour writer finishes here: it failed on its own (stoppedByOwner false) and
    // reported why.
    ASSERT_TRUE(events.WaitFinished(1));
    EXPECT_TRUE(colour.HasFailed());
    ASSERT_EQ(events.failures.size(), 1u);
    EXPECT_NE(events.failures[0].find("colour: Cannot create"), std::string::npos) << events.failures[0];
    EXPECT_EQ(events.finished[0], std::make_pair(true, false));

    const ZqvVideoFrame frame = source.Frame(1);
    ASSERT_TRUE(infrared.PushFrame(frame));
    infrared.StopAfterDrain();
    ASSERT_TRUE(events.WaitFinished(2));
    EXPECT_EQ(events.finished[1], std::make_pair(false, true));
    // The infrared writer goes on alone and writes the one frame pushed after the failure.
    EXPECT_EQ(Parse(folder / "000000_IR.mjpeg").pictures, std::vector<Bytes> { source.infrared[1] });
}

TEST(VideoWriterTest, StopWritesEveryQueuedFrameBeforeTheWriterEnds)
{
    TempFolder folder;
    FrameSource source(5);
    EventLog events;
    auto numbers = std::make_shared<RecordingFileNumbers>(folder.Path(), 0);
    {
        ZqvThreadVarnixRecvWriteVideo writer(false, numbers, &events);
        for (std::size_t i = 0; i < 5; ++i)
            ASSERT_TRUE(writer.PushFrame(source.Frame(i)));
        // All five frames are queued before Start. Stop with kInfinite returns only after every
        // one is written.
        writer.Start();
        writer.Stop(ZqvThread::kInfinite);
        EXPECT_EQ(writer.GetCounters().writing, 5);
    }
    // The writer's scope has ended before the file is parsed, so the count is patched and the file
    // is well-formed.
    const ParsedFile parsed = Parse(folder / "000000_IR.mjpeg");
    EXPECT_TRUE(parsed.wellFormed);
    EXPECT_EQ(parsed.pictures, source.infrared);
}

} // namespace
