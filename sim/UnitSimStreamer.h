#pragma once

#include "sim/SimUnit.h"
#include "sim/UnitSimOptions.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// Plays the unit's streams: live frames at the chosen rate on one thread; plate packages and the
// keep-alives of both streams on another.
class UnitSimStreamer {
public:
    struct Settings {
        int keepAliveMs = 1000;
        int plateReadEvery = 5; // every n-th plate event also sends a plate read and tracking data
    };

    // Encodes the pictures up front so that streaming costs no encoding.
    UnitSimStreamer(SimUnit& unit, const UnitSimOptions& options, Settings settings);
    ~UnitSimStreamer() { Stop(); }
    UnitSimStreamer(const UnitSimStreamer&) = delete;
    UnitSimStreamer& operator=(const UnitSimStreamer&) = delete;

    void Start();
    void Stop();

    uint64_t FramesSent() const { return m_framesSent; }
    uint64_t PlatePackagesSent() const { return m_platesSent; }

private:
    using Clock = std::chrono::steady_clock;

    void LiveLoop();
    void EventLoop();
    void SendPlateEvent(uint64_t number);
    // False when a stop is requested before the deadline.
    bool SleepUntil(Clock::time_point deadline);

    SimUnit& m_unit;
    const UnitSimOptions m_options;
    const Settings m_settings;
    std::vector<std::vector<uint8_t>> m_patterns; // the moving infrared pattern, one per phase
    std::vector<uint8_t> m_colour;
    std::vector<uint8_t> m_overview;
    std::vector<uint8_t> m_plateCrop;
    std::vector<uint8_t> m_platePixels;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_liveThread;
    std::thread m_eventThread;
    std::atomic<uint64_t> m_framesSent { 0 };
    std::atomic<uint64_t> m_platesSent { 0 };
};
