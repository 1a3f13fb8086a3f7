/*
 * Pre-encodes a set of test pictures once, then streams them from two threads until stopped. The
 * live thread pushes numbered frames at the configured rate. Each frame pairs an infrared pattern
 * with a fixed grey colour picture, and the pattern steps through its pre-shifted phases. The
 * event thread pushes keep-alives to both the live and plate streams, and plate events at
 * `platesPerSecond`. Each Nth event adds a plate read and tracking data. The two loops share only
 * `m_stop`, read under `m_mutex`, the wake-up condition, and two atomic counters. `Start` clears
 * the stop flag before starting the threads, and `Stop` (also run by the destructor) raises it,
 * wakes both loops and joins them.
 */
#include "sim/UnitSimStreamer.h"

#include "sim/SimJpeg.h"
#include "sim/SimPlateBodies.h"
#include "sim/SimStreamMessages.h"

#include <algorithm>
#include <string>

namespace {

// Phase i of n is shifted by i * 256 / n pixels. With 25 phases the shifts are 0, 10, 20, …, 245,
// so one full cycle spans one second of frames.
constexpr int kPatternCycle = 256; // the pattern repeats after shifting this many pixels
// Caps the number of pre-encoded patterns. At 60 fps only 32 are built, and frames reuse them
// through `number % m_patterns.size()`.
constexpr int kMaxPhases = 32;
constexpr int kOverviewWidth = 640;
constexpr int kOverviewHeight = 360;
constexpr int kPlateWidth = 160;
constexpr int kPlateHeight = 40;

// Wall-clock time for picture timestamps and plate read times. Pacing uses the steady `Clock`
// instead.
int64_t MillisecondsSinceEpoch()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The size always comes from the options, whatever the bytes hold. The frame number is narrowed to
// int32_t. `LiveLoop` passes kind 0 for infrared and 1 for colour.
SimPicture Picture(const std::vector<uint8_t>& bytes, const UnitSimOptions& options, int32_t kind, uint64_t number)
{
    return { options.width, options.height, kind, MillisecondsSinceEpoch(), static_cast<int32_t>(number), bytes };
}

} // namespace

UnitSimStreamer::UnitSimStreamer(SimUnit& unit, const UnitSimOptions& options, Settings settings)
    : m_unit(unit)
    , m_options(options)
    , m_settings(settings)
{
    SimJpeg jpeg;
    const int phases = std::min(options.fps, kMaxPhases);
    for (int i = 0; i < phases; ++i)
        m_patterns.push_back(jpeg.TestPattern(options.width, options.height, i * kPatternCycle / phases));
    m_colour = jpeg.GreyPicture(options.width, options.height);
    m_overview = jpeg.TestPattern(kOverviewWidth, kOverviewHeight, 0);
    m_plateCrop = jpeg.TestPattern(kPlateWidth, kPlateHeight, 0);
    // 160 × 40 = 6400 bytes, all set to 200, sent as the plate read's raw pixels.
    m_platePixels.assign(static_cast<std::size_t>(kPlateWidth * kPlateHeight), 200);
}

void UnitSimStreamer::Start()
{
    {
        // Cleared under the lock so that a `Stop` before this `Start` does not end the new loops
        // at once.
        const std::lock_guard lock(m_mutex);
        m_stop = false;
    }
    m_liveThread = std::thread([this] { LiveLoop(); });
    m_eventThread = std::thread([this] { EventLoop(); });
}

void UnitSimStreamer::Stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    // Called after the lock is released. Each waiter's predicate then sees `m_stop`. The joinable
    // check makes a `Stop` without `Start`, or a second `Stop`, only set the flag.
    m_wake.notify_all();
    for (std::thread* thread : { &m_liveThread, &m_eventThread }) {
        if (thread->joinable())
            thread->join();
    }
}

bool UnitSimStreamer::SleepUntil(Clock::time_point deadline)
{
    std::unique_lock lock(m_mutex);
    // `wait_until` with a predicate returns the predicate's value, so this returns true only when
    // the deadline passed without a stop. If `m_stop` is already set, it returns false without
    // waiting.
    return !m_wake.wait_until(lock, deadline, [this] { return m_stop; });
}

void UnitSimStreamer::LiveLoop()
{
    // For example, 25 fps gives 40,000,000 ns per frame.
    const auto period = std::chrono::nanoseconds(1'000'000'000 / m_options.fps);
    auto next = Clock::now();
    // The first deadline is now, so frame 0 goes out immediately. The loop ends on the first stop.
    for (uint64_t number = 0; SleepUntil(next); ++number) {
        next += period;
        SimFrame frame;
        frame.infrared = Picture(m_patterns[number % m_patterns.size()], m_options, 0, number);
        frame.colour = Picture(m_colour, m_options, 1, number);
        // Only frames the live stream accepts are counted.
        if (m_unit.Live().Push(SimMessages::FrameMessage(frame)))
            ++m_framesSent;
        // If a push stalls for one second at 25 fps, `next` is raised to now − 40 ms. Then one
        // overdue frame goes out at once instead of 25.
        next = std::max(next, Clock::now() - period); // a stalled receiver does not cause a burst
    }
}

void UnitSimStreamer::EventLoop()
{
    const auto keepAlivePeriod = std::chrono::milliseconds(m_settings.keepAliveMs);
    // For example, 4 plates per second gives 0.25 s. A rate of 0 gives a zero period and plate
    // events are never sent.
    const auto platePeriod = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(m_options.platesPerSecond > 0 ? 1.0 / m_options.platesPerSecond : 0.0));
    // Both deadlines start at now, so the first pass sends a keep-alive and a plate event
    // together.
    auto nextKeepAlive = Clock::now();
    auto nextPlate = nextKeepAlive;
    uint64_t plateNumber = 0;
    for (;;) {
        const auto now = Clock::now();
        if (now >= nextKeepAlive) {
            m_unit.Live().Push(SimMessages::KeepAlive());
            m_unit.Plate().Push(SimMessages::KeepAlive());
            // Scheduled from the time of sending, not from the old deadline.
            nextKeepAlive = now + keepAlivePeriod;
        }
        if (m_options.platesPerSecond > 0 && now >= nextPlate) {
            SendPlateEvent(plateNumber++);
            // When the loop runs late, the next plate is due now. That gives one immediate
            // catch-up event, and the other missed ones are skipped.
            nextPlate = std::max(nextPlate + platePeriod, now);
        }
        // Wakes for whichever is due first. With plates off, only the keep-alive deadline counts.
        const auto deadline = m_options.platesPerSecond > 0 ? std::min(nextKeepAlive, nextPlate) : nextKeepAlive;
        if (!SleepUntil(deadline))
            return;
    }
}

void UnitSimStreamer::SendPlateEvent(uint64_t number)
{
    // Character height cycles through 20..29 with the event number.
    const auto charHeight = static_cast<float>(20 + number % 10);
    // Counts every accepted plate-stream message: reports, reads and tracking data alike.
    auto push = [this](int32_t type, const std::vector<uint8_t>& body) {
        if (m_unit.Plate().Push(SimMessages::Message(type, body)))
            ++m_platesSent;
    };
    push(kMsgCharHeightReport, SimPlateBodies::CharHeightReport(charHeight, { m_plateCrop }, { m_overview }));
    // With `plateReadEvery` 5, events 0, 5, 10, … also send a read and tracking data. The others
    // send only the height report.
    if (number % static_cast<uint64_t>(m_settings.plateReadEvery) != 0)
        return;

    SimPlateRead read;
    // For example, event 12345 gives plate "SIM2345" and capture id "unit-sim-12345".
    read.plate = "SIM" + std::to_string(number % 10000);
    read.captureId = "unit-sim-" + std::to_string(number);
    read.camera = static_cast<uint32_t>(m_unit.Index() % 4);
    // Seconds, unlike the millisecond picture timestamps.
    read.time = MillisecondsSinceEpoch() / 1000;
    read.charHeight = static_cast<uint32_t>(charHeight);
    read.speed = 50.0f;
    // State cycles 1..54 and direction alternates between 1 and 2 with the event number.
    read.state = static_cast<float>(1 + number % 54);
    read.direction = static_cast<float>(1 + number % 2);
    read.overview = m_overview;
    read.plateWidth = kPlateWidth;
    read.plateHeight = kPlateHeight;
    read.platePixels = m_platePixels;
    push(kMsgPlateRead, SimPlateBodies::PlateRead(read));

    // Two tracking entries for the same crop and plate, tagged 1 and 2.
    push(kMsgTrackingData,
        SimPlateBodies::TrackingData(static_cast<int32_t>(read.camera),
            { { m_plateCrop, 90, 80, read.plate, 1 }, { m_plateCrop, 70, 60, read.plate, 2 } }));
}
