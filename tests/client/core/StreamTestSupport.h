#pragma once

#include "client/include/PelmarondClient64.h"
#include "client/ZqvVarnixQztFullClient.h"
#include "sim/SimStreamMessages.h"
#include "sim/SimUnit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// Waits of a few seconds at most for what the library does on its own threads.
inline constexpr int kStreamWaitMs = 5000;

// The callback events of one stream, in the order they came.
class EventLog {
public:
    static int Callback(void* user, int event, int, int)
    {
        auto* self = static_cast<EventLog*>(user);
        {
            std::lock_guard guard(self->m_lock);
            self->m_events.push_back(event);
        }
        self->m_changed.notify_all();
        return 0;
    }

    bool WaitFor(std::size_t n)
    {
        std::unique_lock guard(m_lock);
        return m_changed.wait_for(
            guard, std::chrono::milliseconds(kStreamWaitMs), [&] { return m_events.size() >= n; });
    }

    std::vector<int> Events()
    {
        std::lock_guard guard(m_lock);
        return m_events;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<int> m_events;
};

// Stream waits short enough that no test sleeps through a protocol time-out.
inline ZqvClientTimeouts ShortStreamTimeouts()
{
    ZqvClientTimeouts timeouts;
    timeouts.stream.receiveMs = 1000;
    timeouts.stream.connectMs = 1000;
    timeouts.stream.connectRetryMs = 50;
    timeouts.stream.plateConnectRetryMs = 20;
    timeouts.stream.reconnectDelayMs = 50;
    timeouts.stream.pauseIdleMs = 20;
    return timeouts;
}

// A client of the simulated unit, made and destroyed through the exports; its waits shortened.
class StreamClient {
public:
    explicit StreamClient(SimUnit& unit, const ZqvClientTimeouts& timeouts = ShortStreamTimeouts())
        : handle(zqvOmbrelixClient_Create(const_cast<char*>(unit.Address().c_str()), unit.Index()))
    {
        Client().SetTimeouts(timeouts);
        zqvOmbrelixClient_SetLiveVideoCallback(handle, &EventLog::Callback, &live);
        zqvOmbrelixClient_SetPlateProcessCallback(handle, &EventLog::Callback, &plate);
    }
    ~StreamClient() { zqvOmbrelixClient_Destroy(handle); }
    StreamClient(const StreamClient&) = delete;
    StreamClient& operator=(const StreamClient&) = delete;

    ZqvVarnixQztFullClient& Client() { return *static_cast<ZqvVarnixQztFullClient*>(handle); }

    void* handle;
    EventLog live;
    EventLog plate;
};

// Polls a condition for a few seconds.
template <typename Condition> bool Eventually(Condition condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStreamWaitMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A live frame whose infrared value 1 tells it apart.
inline std::vector<uint8_t> MarkedFrame(int32_t mark, std::vector<uint8_t> infrared = { 1, 2, 3 })
{
    SimFrame frame;
    frame.infrared.value1 = mark;
    frame.infrared.bytes = std::move(infrared);
    frame.colour.bytes = { 9, 8 };
    return SimMessages::FrameMessage(frame);
}

// A plate message whose body starts with mark.
inline std::vector<uint8_t> MarkedPackage(int32_t type, uint8_t mark, std::size_t size = 1268)
{
    std::vector<uint8_t> body(size, 0x5A);
    if (!body.empty())
        body[0] = mark;
    return SimMessages::Message(type, body);
}
