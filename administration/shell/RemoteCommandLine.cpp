/*
 * Runs one line per Execute: a Worker thread opens the exchange and reads into five fixed buffers.
 * Their indices move between m_freeQueue and m_filledQueue under m_mutex; GetOutput copies a
 * filled buffer out, frees it and notifies m_changed, so the reader waits whenever none is free.
 * An optional Deadline thread waits on the same condition variable for m_runEnded; if that does
 * not happen in time, it sets m_timedOut and shuts the socket down. Synchronous runs drain the
 * filled buffers into m_drained themselves. m_running keeps runs from overlapping, and m_stop and
 * m_timedOut are atomics that are also read outside the lock.
 */
#include "administration/shell/RemoteCommandLine.h"

#include <chrono>
#include <exception>
#include <stdexcept>

class RemoteCommandLine::Worker : public ZqvThread {
public:
    explicit Worker(RemoteCommandLine& runner)
        : m_runner(runner)
    {
        SetName("RemoteCommandLine");
    }
    ~Worker() override { Stop(ZqvThread::kInfinite); }

protected:
    void Run() override { m_runner.Run(); }
    // Notifies waiters, and also shuts the socket down when a stop was requested.
    void WakeWorker() override { m_runner.WakeWaiters(); }

private:
    RemoteCommandLine& m_runner;
};

// Shuts the connection down when the line runs past its time-out.
class RemoteCommandLine::Deadline : public ZqvThread {
public:
    explicit Deadline(RemoteCommandLine& runner)
        : m_runner(runner)
    {
        SetName("RemoteCommandLine deadline");
    }
    ~Deadline() override { Stop(ZqvThread::kInfinite); }

protected:
    // Waits up to lineTimeoutMs (120000 ms by default) for the run to end, or for a stop of this
    // thread or of the runner. Only a real time-out sets m_timedOut, under the mutex so that
    // ReadOutput's wait predicate sees it, and shuts the socket down so that a blocked recv
    // returns.
    void Run() override
    {
        const auto limit = std::chrono::milliseconds(m_runner.m_settings.lineTimeoutMs);
        std::unique_lock lock(m_runner.m_mutex);
        const bool ended = m_runner.m_changed.wait_for(
            lock, limit, [this] { return m_runner.m_runEnded || StopRequested() || m_runner.m_stop.load(); });
        if (!ended) {
            m_runner.m_timedOut = true;
            m_runner.m_socket.Shutdown();
            m_runner.m_changed.notify_all();
        }
    }
    // Locking before notifying keeps the wake-up from falling between the predicate check and the
    // wait.
    void WakeWorker() override
    {
        const std::lock_guard lock(m_runner.m_mutex);
        m_runner.m_changed.notify_all();
    }

private:
    RemoteCommandLine& m_runner;
};

RemoteCommandLine::RemoteCommandLine(ShellSettings settings)
    : RemoteCommandLine(settings, kRunnerExchangeTexts, true)
{
}

RemoteCommandLine::RemoteCommandLine(ShellSettings settings, const ShellExchangeTexts& texts, bool zeroByteEnds)
    : m_settings(settings)
    , m_texts(texts)
    , m_zeroByteEnds(zeroByteEnds)
{
    // Every buffer index starts out free.
    for (std::size_t i = 0; i < kBufferCount; ++i)
        m_freeQueue.push_back(i);
}

RemoteCommandLine::~RemoteCommandLine()
{
    Stop();
}

void RemoteCommandLine::SetTarget(std::string address, uint16_t port, int32_t commandId)
{
    m_address = std::move(address);
    m_port = port;
    m_commandId = commandId;
}

bool RemoteCommandLine::Execute(std::string_view line, void* owner, bool wait)
{
    // exchange returns the previous value, so a second Execute while a line runs gives false and
    // changes nothing.
    if (m_running.exchange(true))
        return false;
    try {
        // Joins the threads of the previous run; its worker may still be inside OnFinished,
        // because m_running is cleared before that call.
        JoinWorkers();
        m_stop = false;
        m_timedOut = false;
        m_owner = owner;
        m_commandLine.assign(line);
        {
            const std::lock_guard lock(m_mutex);
            m_runEnded = false;
        }
        m_worker = std::make_unique<Worker>(*this);
        // The deadline starts before the worker, so if it fails no line runs without its time-out.
        if (m_settings.lineTimeoutMs > 0) {
            m_deadline = std::make_unique<Deadline>(*this);
            if (!m_deadline->Start())
                throw std::runtime_error("The time-out of the command line could not be started.");
        }
        if (!m_worker->Start())
            throw std::runtime_error("The command line could not be started.");
    } catch (const std::exception& error) {
        {
            // m_runEnded lets a deadline that did start leave its wait when JoinWorkers wakes it.
            const std::lock_guard lock(m_mutex);
            m_runEnded = true;
        }
        JoinWorkers();
        m_running = false;
        OnError(error.what(), owner);
        return false;
    }
    // OnFinished has already come from the worker by the time DrainUntilEnded returns; the output
    // stays in m_drained and the filled buffers for GetOutput.
    if (wait) {
        DrainUntilEnded();
        JoinWorkers();
    }
    return true;
}

bool RemoteCommandLine::GetOutput(std::string& out)
{
    {
        const std::lock_guard lock(m_mutex);
        if (!m_drained.empty()) {
            out = std::move(m_drained.front());
            m_drained.pop_front();
            m_drainedBytes -= out.size();
            return true;
        }
        if (m_filledQueue.empty())
            return false;
        const std::size_t index = m_filledQueue.front();
        m_filledQueue.pop_front();
        out.assign(reinterpret_cast<const char*>(m_buffers[index].data()), m_lengths[index]);
        m_lengths[index] = 0;
        m_freeQueue.push_back(index);
    }
    // Wakes a reader that is waiting for a free buffer.
    m_changed.notify_all();
    return true;
}

void RemoteCommandLine::Stop()
{
    // m_stop must be set before WakeWaiters so that the socket is shut down; Run then reports no
    // failure for this run.
    m_stop = true;
    WakeWaiters();
    JoinWorkers();
}

void RemoteCommandLine::WakeWaiters()
{
    if (m_stop.load())
        m_socket.Shutdown();
    const std::lock_guard lock(m_mutex);
    m_changed.notify_all();
}

void RemoteCommandLine::JoinWorkers()
{
    // Joining the worker first lets its end set m_runEnded, which releases the deadline's wait.
    m_worker.reset();
    m_deadline.reset();
}

void RemoteCommandLine::DrainUntilEnded()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        // The cap is kMaxDrainedBytes, 4 MiB or 4096 full buffers; past it, buffers stay filled,
        // the reader runs out of free ones and waits, and only a stop or the time-out ends the
        // line.
        while (!m_filledQueue.empty() && m_drainedBytes < kMaxDrainedBytes) {
            const std::size_t index = m_filledQueue.front();
            m_filledQueue.pop_front();
            m_drained.emplace_back(reinterpret_cast<const char*>(m_buffers[index].data()), m_lengths[index]);
            m_drainedBytes += m_lengths[index];
            m_lengths[index] = 0;
            m_freeQueue.push_back(index);
            // Each freed buffer can wake the reader.
            m_changed.notify_all();
        }
        if (m_runEnded)
            return;
        m_changed.wait(lock);
    }
}

void RemoteCommandLine::Run()
{
    // The stop is checked after create, which forgets a shutdown that came before it.
    auto failure = ShellExchange::Open(m_socket, m_address, m_port, m_commandId, m_commandLine, m_settings, m_texts);
    // failure takes the connect text so that ReadOutput is skipped; with m_stop set it is not
    // reported.
    if (!failure && m_stop.load())
        failure = m_texts.connect;
    if (!failure)
        ReadOutput();
    m_socket.close();
    // The owner is read once, so every notification of this run goes to the same owner.
    void* const owner = m_owner;
    // An exchange failure wins over a time-out; a stopped run reports neither.
    if (failure && !m_stop.load())
        OnError(*failure, owner);
    else if (m_timedOut.load())
        OnError(kTimedOutText, owner);
    {
        const std::lock_guard lock(m_mutex);
        m_runEnded = true;
    }
    m_changed.notify_all();
    // Cleared before OnFinished, so the runner already reports idle when the owner hears of the
    // end.
    m_running = false;
    OnFinished(owner);
}

void RemoteCommandLine::ReadOutput()
{
    for (;;) {
        std::size_t index = 0;
        {
            std::unique_lock lock(m_mutex);
            // Waits for a free buffer; a stop or a time-out ends the reading even when none frees
            // up.
            m_changed.wait(lock, [this] { return !m_freeQueue.empty() || m_stop.load() || m_timedOut.load(); });
            if (m_stop.load() || m_timedOut.load())
                return;
            index = m_freeQueue.front();
            m_freeQueue.pop_front();
        }
        auto& buffer = m_buffers[index];
        const int32_t received = m_socket.recv(buffer.data(), static_cast<int32_t>(buffer.size()));
        // A closed connection or a failed recv gives 0, which ends the output.
        std::size_t count = received > 0 ? static_cast<std::size_t>(received) : 0;
        // Example: a recv of "ab\n\0" gives count 4; the zero byte is dropped, 3 bytes are queued
        // and the output ends.
        const bool zeroEnded = m_zeroByteEnds && count > 0 && buffer[count - 1] == 0;
        const bool ends = count == 0 || zeroEnded;
        if (zeroEnded)
            --count;
        {
            const std::lock_guard lock(m_mutex);
            if (count == 0) {
                // An empty buffer goes back to the front of the free queue, unused.
                m_freeQueue.push_front(index);
            } else {
                m_lengths[index] = count;
                m_filledQueue.push_back(index);
            }
        }
        if (count > 0) {
            m_changed.notify_all();
            OnOutput(m_owner);
        }
        if (ends)
            return;
    }
}
