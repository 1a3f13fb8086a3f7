#pragma once

#include "administration/shell/ShellExchange.h"
#include "foundation/ZqvSocket.h"
#include "foundation/ZqvThread.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

// Runs shell lines on the unit, one at a time, each on its own worker, and hands their output to the
// owner in chunks of at most 1024 bytes through five buffers: when all five wait for the owner, the
// worker reads nothing until the owner takes one. A chunk ending in a 0 byte ends the output (the byte
// is dropped). The notifications come from the worker; a subclass forwards them to its owner's thread.
//
// Execute, GetOutput and Stop belong to the owner's thread. A subclass calls Stop in its destructor,
// so no worker reaches a notification of a subclass that is gone.
class RemoteCommandLine {
public:
    static constexpr std::size_t kBufferCount = 5;
    static constexpr std::size_t kBufferBytes = 1024;
    // What a synchronous run keeps of the output drained while it waits; past it the worker waits
    // for the owner (and the line's time-out ends a line that prints more).
    static constexpr std::size_t kMaxDrainedBytes = 4u << 20;
    static constexpr const char* kTimedOutText = "The command line did not end in time.";

    explicit RemoteCommandLine(ShellSettings settings = {});
    // A runner with other failure texts; with zeroByteEnds clear, output ends only when the unit closes.
    RemoteCommandLine(ShellSettings settings, const ShellExchangeTexts& texts, bool zeroByteEnds);
    virtual ~RemoteCommandLine();
    RemoteCommandLine(const RemoteCommandLine&) = delete;
    RemoteCommandLine& operator=(const RemoteCommandLine&) = delete;

    // The unit the lines run on (dotted IPv4), its control port and the command id.
    void SetTarget(
        std::string address, uint16_t port = ShellExchange::kPort, int32_t commandId = ShellExchange::kCommandId);

    // Starts line; false without doing anything while a line runs. With wait it returns once the line
    // has ended, keeping its output in order for GetOutput. A failure to start is reported by OnError
    // and gives false.
    bool Execute(std::string_view line, void* owner, bool wait);
    // The oldest chunk not yet taken replaces out; false when there is none.
    bool GetOutput(std::string& out);
    // Ends the current line: shuts the connection down and joins the worker. The runner stays usable.
    void Stop();
    bool IsRunning() const { return m_running.load(); }

protected:
    virtual void OnOutput(void* owner) = 0;
    // The last notification of a run; the runner is idle again when it comes.
    virtual void OnFinished(void* owner) = 0;
    virtual void OnError(const std::string& text, void* owner) = 0;

private:
    class Worker;
    class Deadline;

    void Run();
    void ReadOutput();
    // Moves the filled buffers to the drained chunks until the worker ends (synchronous runs).
    void DrainUntilEnded();
    void JoinWorkers();
    void WakeWaiters();

    const ShellSettings m_settings;
    const ShellExchangeTexts m_texts = kRunnerExchangeTexts;
    const bool m_zeroByteEnds = true;
    ZqvSocket m_socket;
    std::string m_address;
    uint16_t m_port = ShellExchange::kPort;
    int32_t m_commandId = ShellExchange::kCommandId;
    std::string m_commandLine;
    void* m_owner = nullptr;
    std::atomic<bool> m_running { false };
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_timedOut { false };
    std::unique_ptr<Worker> m_worker;
    std::unique_ptr<Deadline> m_deadline;

    std::mutex m_mutex; // guards everything below
    std::condition_variable m_changed;
    bool m_runEnded = true;
    std::array<std::array<uint8_t, kBufferBytes>, kBufferCount> m_buffers {};
    std::array<std::size_t, kBufferCount> m_lengths {};
    std::deque<std::size_t> m_freeQueue;
    std::deque<std::size_t> m_filledQueue;
    std::deque<std::string> m_drained; // older than every filled buffer
    std::size_t m_drainedBytes = 0;
};
