/*
 * Builds one client from four parts: a live video receiver, a plate receiver, the main control
 * board and a second board, each given the unit's ip. The receivers and the second board get ports
 * offset by the camera index. Each client takes a number from a process-wide counter. The
 * destructor stops both receivers with a time-out before freeing anything, then frees the
 * receivers before the boards. EnableLog and SetTimeouts fan one setting out to every part.
 */
#include "client/ZqvVarnixQztFullClient.h"

#include <atomic>

namespace {

std::atomic<int32_t> g_clientCount { 0 };

} // namespace

ZqvVarnixQztFullClient::ZqvVarnixQztFullClient(const std::string& ip, int32_t index)
    : m_liveVideo(std::make_unique<ZqvLiveVideoThread>())
    , m_plateData(std::make_unique<ZqvPlateDataThread>())
    , m_pControlBoard(std::make_unique<ZqvControlBoard>())
    , m_brakmorControlBoard(std::make_unique<ZqvBrakmorControlBoard>())
    , m_cameraIndex(index)
    , m_clientNumber(g_clientCount.fetch_add(1) + 1)
{
    m_liveVideo->SetAddress(ip, index + kLiveVideoPortBase);
    m_liveVideo->SetClientNumber(m_clientNumber);
    m_plateData->SetAddress(ip, index + kPlateDataPortBase);
    m_plateData->SetClientNumber(m_clientNumber);
    m_brakmorControlBoard->SetAddress(ip, index + kSecondBoardPortBase);
    m_pControlBoard->SetAddress(ip);
}

ZqvVarnixQztFullClient::~ZqvVarnixQztFullClient()
{
    m_liveVideo->Stop(kStopTimeoutMs);
    m_plateData->Stop(kStopTimeoutMs);
    m_liveVideo.reset();
    m_plateData.reset();
    m_pControlBoard.reset();
    m_brakmorControlBoard.reset();
}

bool ZqvVarnixQztFullClient::EnableLog(const std::string& path)
{
    std::lock_guard guard(m_logLock);
    // A second call keeps the first log and returns false.
    if (m_log)
        return false;
    m_log = std::make_unique<ZqvLogFile>();
    // The result of Open is not checked; the log is attached to the parts either way.
    m_log->Open(path);
    // The parts keep a raw pointer to the log; the destructor's explicit resets free the parts
    // before m_log itself is destroyed.
    m_liveVideo->SetLog(m_log.get());
    m_plateData->SetLog(m_log.get());
    m_pControlBoard->SetLog(m_log.get());
    m_brakmorControlBoard->SetLog(m_log.get());
    return true;
}

void ZqvVarnixQztFullClient::SetTimeouts(const ZqvClientTimeouts& timeouts)
{
    // The receivers get the stream time-outs and the two boards get the channel time-outs.
    m_liveVideo->SetTimeouts(timeouts.stream);
    m_plateData->SetTimeouts(timeouts.stream);
    m_pControlBoard->SetTimeouts(timeouts.channel);
    m_brakmorControlBoard->SetTimeouts(timeouts.channel);
}
