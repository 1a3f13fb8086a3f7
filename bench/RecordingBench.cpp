// Recording both live streams:
// - RecordBothStreams/<seconds>: two 1920x1080 streams pushed to the infrared and colour writers at 25 frames
//   a second for that long, as the live worker hands them over (frames dropped: goal 0); then the same
//   frames pushed as fast as the writers take them, against a plain sequential write of the same bytes to
//   the same folder in the same run, in five rounds (vs_plain_write, the median ratio: goal >= 0.8).
// The files go to $HALVORAN_BENCH_FOLDER, else to a fresh folder under the working folder (not /tmp, which
// may live in memory); they are removed afterwards.
#include "bench/CameraPicture.h"

#include "console/recording/RecordingFileNumbers.h"
#include "console/recording/ZqvThreadVarnixRecvWriteVideo.h"
#include "console/recording/ZqvVideoFile.h"
#include "sim/SimJpeg.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFramesPerSecond = 25;
constexpr int kThroughputRounds = 5;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

std::filesystem::path MakeFolder()
{
    const char* chosen = std::getenv("HALVORAN_BENCH_FOLDER");
    std::string pattern
        = ((chosen != nullptr && *chosen != '\0') ? std::filesystem::path(chosen) : std::filesystem::current_path())
              .string()
        + "/recording-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern;
}

void EmptyFolder(const std::filesystem::path& folder)
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove(entry.path(), ignored);
}

class Events : public VideoWriterEvents {
public:
    void Progress(bool) override { }
    void RollOver() override
    {
        if (infrared != nullptr)
            infrared->RequestRollOver();
    }
    void Failed(bool, const std::string& reason) override
    {
        std::lock_guard lock(m_lock);
        failure = reason;
    }
    void Finished(bool, bool) override
    {
        std::lock_guard lock(m_lock);
        ++finished;
        m_finished.notify_all();
    }
    void WaitFinished(int count)
    {
        std::unique_lock lock(m_lock);
        m_finished.wait(lock, [&] { return finished >= count; });
    }

    ZqvThreadVarnixRecvWriteVideo* infrared = nullptr;
    std::string failure;
    int finished = 0;

private:
    std::mutex m_lock;
    std::condition_variable m_finished;
};

struct Pictures {
    Pictures()
    {
        SimJpeg jpeg;
        infrared = jpeg.TestPattern(1920, 1080, 0);
        colour = TestJpeg();
        frame.valid = 1;
        frame.infrared.data = infrared.data();
        frame.infrared.length = static_cast<int32_t>(infrared.size());
        frame.colour.data = colour.data();
        frame.colour.length = static_cast<int32_t>(colour.size());
    }
    std::vector<uint8_t> infrared;
    std::vector<uint8_t> colour;
    ZqvVideoFrame frame {};
};

struct RecordingRun {
    int64_t dropped = 0;
    double seconds = 0;
    std::string failure;
};

// Records frames frames; paced: at 25 a second, else pushing again soon whenever a queue is full.
RecordingRun Record(const std::filesystem::path& folder, const ZqvVideoFrame& frame, int frames, bool paced)
{
    Events events;
    VideoWriterSettings settings; // the program's defaults: 30 frames queued, split by size
    auto numbers = std::make_shared<RecordingFileNumbers>(folder, 0);
    ZqvThreadVarnixRecvWriteVideo infrared(false, numbers, &events, settings);
    ZqvThreadVarnixRecvWriteVideo colour(true, numbers, &events, settings);
    events.infrared = &infrared;
    infrared.Start();
    colour.Start();
    const auto begin = Clock::now();
    for (int i = 0; i < frames; ++i) {
        if (paced) {
            std::this_thread::sleep_until(begin + std::chrono::microseconds(1'000'000LL * i / kFramesPerSecond));
            colour.PushFrame(frame);
            infrared.PushFrame(frame);
            continue;
        }
        for (ZqvThreadVarnixRecvWriteVideo* writer : { &colour, &infrared })
            while (!writer->PushFrame(frame))
                std::this_thread::sleep_for(std::chrono::microseconds(100)); // leaves the cores to the writers
    }
    infrared.StopAfterDrain();
    colour.StopAfterDrain();
    events.WaitFinished(2);
    RecordingRun run;
    run.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    if (paced)
        run.dropped = int64_t { infrared.GetCounters().missing } + colour.GetCounters().missing;
    run.failure = events.failure;
    return run;
}

// The same bytes, each stream's file written front to back with plain writes.
double PlainWrite(const std::filesystem::path& folder, const Pictures& pictures, int frames)
{
    const auto begin = Clock::now();
    for (const bool isColour : { false, true }) {
        const std::vector<uint8_t>& picture = isColour ? pictures.colour : pictures.infrared;
        const std::string path = (folder / (isColour ? "plain_COLOR" : "plain_IR")).string();
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return 0;
        const auto header = VideoFileHeader(0);
        bool ok = write(fd, header.data(), header.size()) == static_cast<ssize_t>(header.size());
        uint8_t frameHeader[kVideoFrameHeaderSize] = {};
        for (int i = 0; i < frames && ok; ++i)
            ok = write(fd, frameHeader, sizeof frameHeader) == static_cast<ssize_t>(sizeof frameHeader)
                && write(fd, picture.data(), picture.size()) == static_cast<ssize_t>(picture.size());
        ok = close(fd) == 0 && ok;
        if (!ok)
            return 0;
    }
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

void RecordBothStreams(benchmark::State& state)
{
    const std::filesystem::path folder = MakeFolder();
    if (folder.empty()) {
        state.SkipWithError("no folder for the files");
        return;
    }
    const Pictures pictures;
    const int frames = static_cast<int>(state.range(0)) * kFramesPerSecond;
    const double bytes = static_cast<double>(frames)
        * static_cast<double>(pictures.infrared.size() + pictures.colour.size() + 2 * kVideoFrameHeaderSize);
    for (auto _ : state) {
        const RecordingRun paced = Record(folder, pictures.frame, frames, true);
        EmptyFolder(folder);
        // Throughput in rounds, the two sides taking turns at going first, so that the page cache's
        // write-back of one side's files weighs on both alike; medians.
        std::vector<double> writers;
        std::vector<double> plain;
        std::vector<double> ratios;
        std::string failure = paced.failure;
        for (int round = 0; round < kThroughputRounds && failure.empty(); ++round) {
            double plainSeconds = 0;
            RecordingRun burst;
            for (int side = 0; side < 2; ++side) {
                if ((side == 0) == (round % 2 == 0))
                    burst = Record(folder, pictures.frame, frames, false);
                else
                    plainSeconds = PlainWrite(folder, pictures, frames);
                EmptyFolder(folder);
            }
            if (!burst.failure.empty() || plainSeconds <= 0) {
                failure = burst.failure.empty() ? "plain write failed" : burst.failure;
                break;
            }
            writers.push_back(bytes / burst.seconds / 1e6);
            plain.push_back(bytes / plainSeconds / 1e6);
            ratios.push_back(plainSeconds / burst.seconds);
        }
        if (!failure.empty()) {
            state.SkipWithError(("write failed: " + failure).c_str());
            break;
        }
        state.counters["dropped"] = static_cast<double>(paced.dropped);
        state.counters["writers_MBps"] = Median(writers);
        state.counters["plain_MBps"] = Median(plain);
        state.counters["vs_plain_write"] = Median(ratios);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

BENCHMARK(RecordBothStreams)->Arg(60)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
