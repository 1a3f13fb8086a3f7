#pragma once

#include "console/session/UnitSession.h"

#include "foundation/ZqvThread.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>

// Runs the calls on one unit's session one at a time on a thread of its own, so that a slow or silent unit
// never holds the GUI thread: the steps of Connect, the status polls and Disconnect's close. Jobs run in the
// order posted, so a new Connect waits until an abandoned one has ended its current call and let go of its
// handle. Stop runs no further job; the session's handle is destroyed with the runner.
class SessionRunner : public ZqvThread {
public:
    using Job = std::function<void(UnitSession&)>;

    explicit SessionRunner(std::filesystem::path programFolder);
    ~SessionRunner() override;

    void Post(Job job);
    // No job waits and none runs.
    bool IsIdle() const;

protected:
    void Run() override;
    void WakeWorker() override;

private:
    UnitSession m_session;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_bBusy = false;
};

// A Yes/No question that a worker asks and the GUI thread answers. Cancel ends the wait as a No, also one
// that has not begun yet.
class AnswerGate {
public:
    // Worker: waits until the answer is given or the gate cancelled; true only for Yes.
    bool Wait();
    void Answer(bool yes);
    void Cancel();
    bool IsCancelled() const;

private:
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_bAnswered = false;
    bool m_bYes = false;
    bool m_bCancelled = false;
};
