#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// Base of every worker thread. The controller writes the command word, the worker writes the state
// word; each pass of Run reads the command. Nothing is ended from outside: Stop sets the command,
// wakes the worker's blocking waits (WakeWorker and the stop-aware sleep) and joins.
//
// Start and Stop belong to one controlling thread. A subclass whose Run blocks anywhere but in
// SleepUnlessStopped must call Stop in its own destructor: by the time the base destructor runs,
// the subclass's WakeWorker is gone and the base can only wake its own sleep and join.
class ZqvThread {
public:
    enum State : int32_t { StateRunning = 0, StateStopped = 1, StatePaused = 2 };
    enum Command : int32_t { CommandRun = 0, CommandStop = 1, CommandPause = 2 };
    static constexpr uint32_t kInfinite = 0xFFFFFFFFu;
    // While Stop waits for the worker, it repeats the stop command and the wake-up at this period,
    // so a wake-up that raced with the worker entering its wait is not lost.
    static constexpr std::chrono::milliseconds kStopRewakePeriod { 100 };

    ZqvThread() = default;
    virtual ~ZqvThread();
    ZqvThread(const ZqvThread&) = delete;
    ZqvThread& operator=(const ZqvThread&) = delete;

    // Refused (false) while a thread is running or has not been joined by Stop.
    virtual bool Start();
    // Asks the worker to stop, wakes it and joins. The time-out is advisory: a worker that overruns it
    // is still joined, never terminated. Called from the worker itself it only sets the command.
    virtual void Stop(uint32_t timeoutMs);
    virtual void Pause();
    virtual void Resume();

    int32_t GetState() const { return m_state.load(std::memory_order_relaxed); }
    int32_t GetCommand() const { return m_command.load(std::memory_order_relaxed); }
    // For the controlling thread: a thread was started and not yet joined.
    bool IsStarted() const { return m_thread.joinable(); }
    const char* Name() const { return m_name; }

protected:
    virtual void Run() = 0;
    // Called by Stop after the stop command is set, possibly more than once: break blocking waits the
    // worker may be in (shut a socket down, notify a condition variable). The base wakes its own sleeps.
    virtual void WakeWorker() { }

    void SetState(int32_t state) { m_state.store(state, std::memory_order_relaxed); }
    // Sleeps up to ms milliseconds; returns early (true) when a stop was requested.
    bool SleepUnlessStopped(uint32_t ms);
    bool StopRequested() const { return GetCommand() == CommandStop; }
    // Copies at most 63 bytes of name.
    void SetName(const char* name);

private:
    static void ThreadProc(ZqvThread* self);
    void SetCommand(int32_t command) { m_command.store(command, std::memory_order_relaxed); }
    void WakeSleep();
    bool IsWorkerThread() const { return m_workerId.load() == std::this_thread::get_id(); }

    std::thread m_thread; // touched only by the controlling thread
    std::atomic<std::thread::id> m_workerId {}; // set by the worker before Run
    char m_name[64] = {};
    std::atomic<int32_t> m_state { StateStopped };
    std::atomic<int32_t> m_command { CommandStop };
    std::mutex m_sleepMutex;
    std::condition_variable m_sleepWake;
    bool m_finished = false; // Run has returned; under m_sleepMutex
    std::condition_variable m_finishedWake;
};
