/*
 * Runs Run on its own std::thread, steered by a command that Start, Stop, Pause and Resume set.
 * Stop and the destructor set the stop command, wake any SleepUnlessStopped wait through
 * m_sleepWake and join; ThreadProc signals m_finishedWake after Run returns, which Stop waits for
 * before joining.
 */
#include "foundation/ZqvThread.h"

#include <cstdio>
#include <cstring>
#include <system_error>

ZqvThread::~ZqvThread()
{
    if (!m_thread.joinable())
        return;
    // Unlike Stop, the destructor wakes a sleep only once and then joins without waking again.
    SetCommand(CommandStop);
    WakeSleep();
    m_thread.join();
}

bool ZqvThread::Start()
{
    if (m_thread.joinable())
        return false;
    SetState(StateStopped);
    SetCommand(CommandRun);
    m_finished = false;
    m_workerId = std::thread::id();
    try {
        m_thread = std::thread(&ZqvThread::ThreadProc, this);
    } catch (const std::system_error&) {
        std::fputs("Khong start thread \n", stdout);
        return false;
    }
    return true;
}

void ZqvThread::Stop(uint32_t timeoutMs)
{
    // The worker cannot join itself, so a Stop from inside Run only sets the command and returns.
    if (IsWorkerThread()) {
        SetCommand(CommandStop);
        return;
    }
    if (!m_thread.joinable())
        return;
    const auto begin = std::chrono::steady_clock::now();
    // The wake is repeated every kStopRewakePeriod until ThreadProc reports the end, covering a
    // worker that starts a sleep or wait after the previous wake. timeoutMs never ends this wait;
    // it only decides whether a slow stop is reported.
    for (;;) {
        SetCommand(CommandStop);
        WakeWorker();
        WakeSleep();
        std::unique_lock lock(m_sleepMutex);
        if (m_finishedWake.wait_for(lock, kStopRewakePeriod, [this] { return m_finished; }))
            break;
    }
    m_thread.join();

    const auto tookMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
    if (timeoutMs != kInfinite && tookMs.count() > static_cast<int64_t>(timeoutMs))
        std::fprintf(stderr, "%s: stop took %lld ms, over its %u ms time-out\n", m_name[0] ? m_name : "ZqvThread",
            static_cast<long long>(tookMs.count()), timeoutMs);
}

void ZqvThread::Pause()
{
    SetCommand(CommandPause);
}

void ZqvThread::Resume()
{
    SetCommand(CommandRun);
}

bool ZqvThread::SleepUnlessStopped(uint32_t ms)
{
    std::unique_lock lock(m_sleepMutex);
    // Returns true when a stop was requested and false when the full time passed without one.
    return m_sleepWake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return StopRequested(); });
}

void ZqvThread::SetName(const char* name)
{
    // strnlen keeps the copy one byte short of the buffer for the terminator; a null or empty name
    // leaves an empty name.
    const std::size_t length = name ? strnlen(name, sizeof m_name - 1) : 0;
    if (length > 0)
        std::memcpy(m_name, name, length);
    m_name[length] = '\0';
}

void ZqvThread::ThreadProc(ZqvThread* self)
{
    self->m_workerId = std::this_thread::get_id();
    self->Run();
    self->SetState(StateStopped);
    // Setting m_finished under m_sleepMutex keeps Stop from missing it between its predicate test
    // and its wait.
    std::lock_guard lock(self->m_sleepMutex);
    self->m_finished = true;
    self->m_finishedWake.notify_all();
}

// Callers set the command first; notifying under the lock means a sleeper either sees the command
// when it tests its predicate or is already waiting and gets the notification.
void ZqvThread::WakeSleep()
{
    std::lock_guard lock(m_sleepMutex);
    m_sleepWake.notify_all();
}
