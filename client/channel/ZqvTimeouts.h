#pragma once

#include <chrono>
#include <cstdint>

#include "foundation/ZqvSocket.h"

// Waits of the control channels, in milliseconds. The defaults are the protocol's values; tests shorten them.
struct ZqvChannelTimeouts {
    int32_t connectMs = 10000;
    int32_t sendMs = 10000;
    int32_t receiveMs = 10000;
    int32_t fileSendMs = 30000;
    // How long the end of a command waits for the unit to close the connection.
    int32_t peerClosedWaitMs = ZqvSocket::kLibraryPeerClosedWaitMs;
    int32_t kernelFlashAckMs = 60000;
    int32_t fileSystemFlashAckMs = 300000;
};

// Waits of the stream receivers, in milliseconds.
struct ZqvStreamTimeouts {
    int32_t receiveMs = 10000;
    int32_t connectMs = 5000;
    // Pause after a socket could not be opened, and after a failed connect of the live receiver.
    uint32_t connectRetryMs = 2000;
    // Pause after a failed connect of the plate receiver.
    uint32_t plateConnectRetryMs = 100;
    // Pause after a connection was dropped.
    uint32_t reconnectDelayMs = 1000;
    // One idle pass of a paused receiver.
    uint32_t pauseIdleMs = 100;
    // How long the plate receiver waits for the caller to give a package back before it drops messages.
    int32_t plateRecordWaitMs = 30000;
};

struct ZqvClientTimeouts {
    ZqvChannelTimeouts channel;
    ZqvStreamTimeouts stream;
};

// A part of a reply (or a stream message) of n bytes must arrive within its wait plus n bytes at 1 KiB/s from
// start: a unit that trickles slower cannot hold a command or a receiver, while a transfer that keeps moving at
// 1 KiB/s or faster is never cut.
inline constexpr int64_t kSlowestTransferBytesPerSecond = 1024;

inline std::chrono::steady_clock::time_point TransferDeadline(
    std::chrono::steady_clock::time_point start, int32_t waitMs, int64_t n)
{
    return start + std::chrono::milliseconds(waitMs)
        + std::chrono::milliseconds(n * 1000 / kSlowestTransferBytesPerSecond);
}

inline std::chrono::steady_clock::time_point TransferDeadline(int32_t waitMs, int64_t n)
{
    return TransferDeadline(std::chrono::steady_clock::now(), waitMs, n);
}
