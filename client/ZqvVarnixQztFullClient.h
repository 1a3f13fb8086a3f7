#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "client/channel/ZqvBrakmorControlBoard.h"
#include "client/channel/ZqvControlBoard.h"
#include "client/channel/ZqvTimeouts.h"
#include "client/log/ZqvLogFile.h"
#include "client/streams/ZqvLiveVideoThread.h"
#include "client/streams/ZqvPlateDataThread.h"

// The object behind a client handle: the two control channels and the two stream receivers of one unit's
// camera index, and the optional log they share.
class ZqvVarnixQztFullClient {
public:
    static constexpr int32_t kLiveVideoPortBase = 2000;
    static constexpr int32_t kPlateDataPortBase = 5000;
    static constexpr int32_t kSecondBoardPortBase = 3001;
    static constexpr uint32_t kStopTimeoutMs = 2000;

    ZqvVarnixQztFullClient(const std::string& ip, int32_t index);
    // Stops the receivers that still run, then frees them before the channels and the log.
    virtual ~ZqvVarnixQztFullClient();
    ZqvVarnixQztFullClient(const ZqvVarnixQztFullClient&) = delete;
    ZqvVarnixQztFullClient& operator=(const ZqvVarnixQztFullClient&) = delete;

    // False when the client has a log already; a path that cannot be opened gives a log that writes nothing.
    bool EnableLog(const std::string& path);
    // Shortens the waits (tests); while no receiver runs.
    void SetTimeouts(const ZqvClientTimeouts& timeouts);

    ZqvLiveVideoThread& LiveVideo() { return *m_liveVideo; }
    ZqvPlateDataThread& PlateData() { return *m_plateData; }
    ZqvControlBoard& ControlBoard() { return *m_pControlBoard; }
    ZqvBrakmorControlBoard& BrakmorControlBoard() { return *m_brakmorControlBoard; }
    int32_t CameraIndex() const { return m_cameraIndex; }
    // Counts clients from 1 in the order they were made; log lines show it in place of an address.
    int32_t ClientNumber() const { return m_clientNumber; }

private:
    // The log outlives the receivers and channels that write to it.
    std::mutex m_logLock;
    std::unique_ptr<ZqvLogFile> m_log;
    std::unique_ptr<ZqvLiveVideoThread> m_liveVideo;
    std::unique_ptr<ZqvPlateDataThread> m_plateData;
    std::unique_ptr<ZqvControlBoard> m_pControlBoard;
    std::unique_ptr<ZqvBrakmorControlBoard> m_brakmorControlBoard;
    int32_t m_cameraIndex;
    int32_t m_clientNumber;
};
