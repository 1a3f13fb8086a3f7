// The library's stream receivers against the simulated unit on loopback. Each figure is set against
// a limit measured in the same run: throughput against a plain socket reading the same messages from
// the same source; latency from the last byte on the wire to GetVideoFrame returning the frame;
// allocations and resident memory over a long steady stream.
#include "bench/AllocationCounter.h"
#include "bench/Interleaved.h"
#include "bench/ResidentMemory.h"
#include "client/include/PelmarondClient64.h"
#include "sim/SimByteWriter.h"
#include "sim/SimJpeg.h"
#include "sim/SimPlateBodies.h"
#include "sim/SimStreamMessages.h"
#include "sim/SimUnit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using Message = std::vector<uint8_t>;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kDistinctMessages = 8;
constexpr int kWaitMs = 5000;
constexpr int kWarmUpMessages = 200;
constexpr int kPoolRecords = 30;
constexpr int kRounds = 9;
constexpr std::chrono::milliseconds kRoundTime(300);

// Frame messages of two 1920x1080 JPEG pictures, of slightly different sizes.
const std::vector<Message>& FrameMessages()
{
    static const std::vector<Message> messages = [] {
        SimJpeg jpeg;
        const Message colour = jpeg.GreyPicture(kWidth, kHeight);
        std::vector<Message> built;
        for (int i = 0; i < kDistinctMessages; ++i) {
            SimFrame frame;
            frame.infrared = { kWidth, kHeight, 0, i, i, jpeg.TestPattern(kWidth, kHeight, i * 32) };
            frame.colour = { kWidth, kHeight, 1, i, i, colour };
            built.push_back(SimMessages::FrameMessage(frame));
        }
        return built;
    }();
    return messages;
}

// Plate messages of every kind with small pictures.
const std::vector<Message>& PlateMessages()
{
    static const std::vector<Message> messages = [] {
        SimJpeg jpeg;
        std::vector<Message> built;
        for (int i = 0; i < kDistinctMessages; ++i) {
            const Message crop = jpeg.TestPattern(160 + 8 * i, 40, i);
            const Message overview = jpeg.TestPattern(640, 360, i);
            built.push_back(SimMessages::Message(
                kMsgCharHeightReport, SimPlateBodies::CharHeightReport(20.0f, { crop }, { overview })));
            SimPlateRead read;
            read.plate = "BENCH" + std::to_string(i);
            read.overview = overview;
            built.push_back(SimMessages::Message(kMsgPlateRead, SimPlateBodies::PlateRead(read)));
            built.push_back(
                SimMessages::Message(kMsgTrackingData, SimPlateBodies::TrackingData(0, { { crop, 1, 2, "", 3 } })));
        }
        return built;
    }();
    return messages;
}

SimSettings QuietSettings()
{
    SimSettings settings;
    settings.recordRequests = false;
    return settings;
}

// Pushes the messages round robin to the port's receiver while it runs (from construction on). A
// pause takes effect after the message in progress, so the stream never breaks off mid-message.
class Pump {
public:
    Pump(SimStreamPort& port, const std::vector<Message>& messages)
        : m_thread([this, &port, &messages] { Loop(port, messages); })
    {
    }
    ~Pump()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    Pump(const Pump&) = delete;
    Pump& operator=(const Pump&) = delete;

    void Run(bool on)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_running = on;
        }
        m_changed.notify_all();
    }

private:
    void Loop(SimStreamPort& port, const std::vector<Message>& messages)
    {
        for (std::size_t i = 0;; ++i) {
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return m_running || m_stop; });
                if (m_stop)
                    return;
            }
            if (!port.Push(messages[i % messages.size()]))
                port.WaitForReceiver(100);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_running = true;
    bool m_stop = false;
    std::thread m_thread; // last: starts once the rest is set
};

// A client of the library whose receivers take the unit's streams.
class LibraryClient {
public:
    explicit LibraryClient(SimUnit& unit)
    {
        std::string address = unit.Address();
        m_handle = zqvOmbrelixClient_Create(address.data(), unit.Index());
        zqvOmbrelixClient_StartLiveVideo(m_handle);
        zqvOmbrelixClient_StartPlateProcess(m_handle);
        if (!unit.Live().WaitForReceiver(kWaitMs) || !unit.Plate().WaitForReceiver(kWaitMs))
            throw std::runtime_error("the library's receivers did not connect");
    }
    ~LibraryClient()
    {
        zqvOmbrelixClient_StopLiveVideo(m_handle);
        zqvOmbrelixClient_StopPlateProcess(m_handle);
        zqvOmbrelixClient_Destroy(m_handle);
    }
    LibraryClient(const LibraryClient&) = delete;
    LibraryClient& operator=(const LibraryClient&) = delete;

    // The wire size of the next frame message, which is taken and given back; 0 after a time-out.
    std::size_t Pull() const
    {
        ZqvVideoFrame* frame = zqvOmbrelixClient_GetVideoFrame(m_handle, kWaitMs);
        if (frame == nullptr)
            return 0;
        const auto size = static_cast<std::size_t>(8 + 60 + frame->infrared.length + frame->colour.length);
        zqvOmbrelixClient_ReleaseVideoFrame(m_handle, frame);
        return size;
    }
    std::size_t PullPackage() const
    {
        ZqvPlatePackage* package = zqvOmbrelixClient_GetPlatePackage(m_handle, kWaitMs);
        if (package == nullptr)
            return 0;
        const auto size = static_cast<std::size_t>(8 + package->length);
        zqvOmbrelixClient_ReleasePlatePackage(m_handle, package);
        return size;
    }

private:
    void* m_handle;
};

// The limit: a plain blocking socket reading whole messages into one buffer.
class PlainReader {
public:
    PlainReader(const SimUnit& unit, uint16_t port)
        : m_fd(::socket(AF_INET, SOCK_STREAM, 0))
        , m_buffer(SimMessages::kMaxSize)
    {
        sockaddr_in remote {};
        remote.sin_family = AF_INET;
        remote.sin_port = htons(port);
        inet_pton(AF_INET, unit.Address().c_str(), &remote.sin_addr);
        if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0)
            throw std::runtime_error("plain reader cannot connect");
    }
    ~PlainReader() { ::close(m_fd); }
    PlainReader(const PlainReader&) = delete;
    PlainReader& operator=(const PlainReader&) = delete;

    // The wire size of the next message other than a keep-alive; 0 when the stream ends.
    std::size_t Pull()
    {
        uint8_t head[8];
        if (!ReadExact(head, 4))
            return 0;
        if (SimReadI32(head, 0) == kMsgKeepAlive)
            return Pull();
        if (!ReadExact(head + 4, 4))
            return 0;
        const int32_t size = SimReadI32(head, 4);
        if (size < 0 || size > SimMessages::kMaxSize || !ReadExact(m_buffer.data(), static_cast<std::size_t>(size)))
            return 0;
        return 8 + static_cast<std::size_t>(size);
    }

private:
    bool ReadExact(uint8_t* p, std::size_t n) const
    {
        for (std::size_t done = 0; done < n;) {
            const ssize_t got = ::recv(m_fd, p + done, n - done, 0);
            if (got <= 0)
                return false;
            done += static_cast<std::size_t>(got);
        }
        return true;
    }

    int m_fd;
    std::vector<uint8_t> m_buffer;
};

// A reader of the live stream of a unit of its own, with a pump that runs only during its rounds.
template <typename Reader> class LiveSide {
public:
    template <typename Make>
    explicit LiveSide(Make make)
        : m_unit(0, QuietSettings())
        , m_reader(make(m_unit))
        , m_pump(std::make_unique<Pump>(m_unit.Live(), FrameMessages()))
    {
        m_pump->Run(false);
    }
    // Ends a push that waits on a reader which no longer reads, so that the pump can end.
    ~LiveSide() { m_unit.Stop(); }
    LiveSide(const LiveSide&) = delete;
    LiveSide& operator=(const LiveSide&) = delete;

    void Begin() { m_pump->Run(true); }
    std::size_t Step() { return m_reader->Pull(); }
    void End() { m_pump->Run(false); }

private:
    SimUnit m_unit;
    std::unique_ptr<Reader> m_reader;
    std::unique_ptr<Pump> m_pump;
};

// Bytes of frame messages a second: the plain socket (the limit) and the library, measured in turns.
void LiveThroughput(benchmark::State& state)
{
    LiveSide<PlainReader> plain([](SimUnit& unit) {
        auto reader = std::make_unique<PlainReader>(unit, unit.Live().Port());
        unit.Live().WaitForReceiver(kWaitMs);
        return reader;
    });
    LiveSide<LibraryClient> library([](SimUnit& unit) { return std::make_unique<LibraryClient>(unit); });
    for (auto _ : state) {
        const InterleavedRates rates = MeasureInterleaved(kRounds, kRoundTime, plain, library);
        if (rates.failed) {
            state.SkipWithError("stream ended");
            break;
        }
        state.counters["plain_GBps"] = rates.limit / 1e9;
        state.counters["library_GBps"] = rates.candidate / 1e9;
        state.counters["vs_plain_socket"] = rates.ratio;
    }
}

double Percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty())
        return 0;
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
    return samples[at];
}

void LiveLatency(benchmark::State& state)
{
    SimUnit unit(0, QuietSettings());
    const LibraryClient client(unit);
    const Message& message = FrameMessages()[0];
    const std::span<const uint8_t> all(message);
    std::vector<double> samples;
    for (auto _ : state) {
        unit.Live().Push(all.first(all.size() - 1));
        const auto lastByte = Clock::now();
        unit.Live().Push(all.last(1));
        if (client.Pull() == 0) {
            state.SkipWithError("no frame");
            break;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - lastByte).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1e6);
    }
    state.counters["median_us"] = Percentile(samples, 0.5);
    state.counters["p99_us"] = Percentile(samples, 0.99);
}

// Steady streaming once every record's buffers have grown to the largest message: allocations per
// message and the growth of resident memory over the run.
template <std::size_t (LibraryClient::*Pull)() const, SimStreamPort& (SimUnit::*Port)()>
void SteadyState(benchmark::State& state, const std::vector<Message>& messages)
{
    SimUnit unit(0, QuietSettings());
    const LibraryClient client(unit);
    // Every record of the pool takes the largest message once, so that its buffers have grown.
    const Message& largest = *std::max_element(
        messages.begin(), messages.end(), [](const Message& a, const Message& b) { return a.size() < b.size(); });
    for (int i = 0; i < kPoolRecords; ++i)
        (unit.*Port)().Push(largest);
    for (int i = 0; i < kPoolRecords; ++i)
        (client.*Pull)();
    const Pump pump((unit.*Port)(), messages);
    for (int i = 0; i < kWarmUpMessages; ++i)
        (client.*Pull)();
    const long residentBefore = ResidentKib();
    const uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        if ((client.*Pull)() == 0) {
            state.SkipWithError("stream ended");
            break;
        }
    }
    const uint64_t allocations = AllocationCount() - allocationsBefore;
    state.counters["allocs_per_message"]
        = static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    const long residentAfter = ResidentKib();
    state.counters["resident_kib"] = static_cast<double>(residentAfter);
    state.counters["resident_growth_kib"] = static_cast<double>(residentAfter - residentBefore);
}

void LiveSteadyState(benchmark::State& state)
{
    SteadyState<&LibraryClient::Pull, &SimUnit::Live>(state, FrameMessages());
}

void PlateSteadyState(benchmark::State& state)
{
    SteadyState<&LibraryClient::PullPackage, &SimUnit::Plate>(state, PlateMessages());
}

} // namespace

BENCHMARK(LiveThroughput)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LiveLatency)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(LiveSteadyState)->UseRealTime()->Unit(benchmark::kMicrosecond)->Iterations(10000);
BENCHMARK(PlateSteadyState)->UseRealTime()->Unit(benchmark::kMicrosecond)->Iterations(10000);
BENCHMARK_MAIN();
