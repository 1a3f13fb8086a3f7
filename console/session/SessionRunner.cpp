/*
 * Implements the runner's job queue and the Yes/No gate. Post appends a job under the lock and
 * wakes the worker. The worker's Run loop takes jobs in posted order and runs each one outside the
 * lock, marking itself busy meanwhile. The gate's waiter is woken by Answer or Cancel, which both
 * set their flags under the lock before notifying.
 */
#include "console/session/SessionRunner.h"

#include <utility>

SessionRunner::SessionRunner(std::filesystem::path programFolder)
    : m_session(std::move(programFolder))
{
    SetName("unit session");
}

SessionRunner::~SessionRunner()
{
    Stop(kInfinite);
}

void SessionRunner::Post(Job job)
{
    {
        std::lock_guard lock(m_lock);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

bool SessionRunner::IsIdle() const
{
    std::lock_guard lock(m_lock);
    return m_jobs.empty() && !m_bBusy;
}

void SessionRunner::WakeWorker()
{
    // Notifying while holding the lock keeps a stop request from slipping in between the worker's
    // predicate check and its wait.
    std::lock_guard lock(m_lock);
    m_wake.notify_all();
}

void SessionRunner::Run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_lock);
            m_wake.wait(lock, [this] { return StopRequested() || !m_jobs.empty(); });
            // A stop ends the loop even while jobs are queued; those jobs are never run.
            if (StopRequested())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_bBusy = true;
        }
        // The job runs without the lock, so Post and IsIdle do not block during a slow library
        // call.
        job(m_session);
        std::lock_guard lock(m_lock);
        m_bBusy = false;
    }
}

bool AnswerGate::Wait()
{
    std::unique_lock lock(m_lock);
    m_wake.wait(lock, [this] { return m_bAnswered || m_bCancelled; });
    // A cancel turns even a Yes that was already given into No.
    return m_bYes && !m_bCancelled;
}

void AnswerGate::Answer(bool yes)
{
    {
        std::lock_guard lock(m_lock);
        m_bAnswered = true;
        m_bYes = yes;
    }
    m_wake.notify_all();
}

void AnswerGate::Cancel()
{
    {
        std::lock_guard lock(m_lock);
        m_bCancelled = true;
    }
    m_wake.notify_all();
}

bool AnswerGate::IsCancelled() const
{
    std::lock_guard lock(m_lock);
    return m_bCancelled;
}
