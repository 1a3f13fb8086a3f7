#pragma once

#include "administration/discovery/DiscoveryNetwork.h"
#include "foundation/ZqvThread.h"

#include <functional>
#include <memory>

// Receives the units' discovery replies on the bind address and port of the endpoints and hands each
// 255-byte reply with the code 2009 to its receiver. Every wait is bounded by the poll period, after
// which the stop command is seen.
class ZqvUDPRecvIPAddr : public ZqvThread {
public:
    static constexpr int kPollPeriodMs = 100;
    // After a receive error the socket is made again, at most this often.
    static constexpr int kRecreateDelayMs = 200;

    struct Reporter {
        // Called on the worker thread with each reply.
        std::function<void(const Discovery::Datagram& reply)> found;
        // Called on the worker thread when the socket cannot be made or bound; the run then ends.
        std::function<void()> bindFailed;
    };

    ZqvUDPRecvIPAddr(Reporter reporter, Discovery::Endpoints endpoints);
    ~ZqvUDPRecvIPAddr() override;

    // Makes and binds the socket on the calling thread, before Start, so that no reply to a request sent
    // right after is missed; false when it cannot be bound. Without it, Run makes the socket itself.
    bool Open();

protected:
    void Run() override;

private:
    bool OpenSocket();

    const Reporter m_reporter;
    const Discovery::Endpoints m_endpoints;
    std::unique_ptr<Discovery::UdpSocket> m_socket; // the worker's once started
};
