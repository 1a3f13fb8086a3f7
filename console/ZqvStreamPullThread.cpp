/*
 * Runs the pull loop until a stop is requested, with pause and a missing handle idling.
 */
#include "console/ZqvStreamPullThread.h"

void ZqvStreamPullThread::Run()
{
    while (!StopRequested()) {
        if (GetCommand() == CommandPause) {
            SetState(StatePaused);
            SleepUnlessStopped(m_pullSettings.idleSleepMs);
            continue;
        }
        SetState(StateRunning);
        void* handle = m_hClient.load();
        if (handle == nullptr)
            SleepUnlessStopped(m_pullSettings.idleSleepMs);
        else if (!PullOne(handle, m_pullSettings.pullWaitMs))
            SleepUnlessStopped(m_pullSettings.emptySleepMs);
    }
    SetState(StateStopped);
}
