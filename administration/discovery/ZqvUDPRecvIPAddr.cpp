/*
 * Runs a worker thread that waits for discovery replies and reports each valid one. The socket is
 * bound either up front by Open on the caller's thread or by Run on its first pass. Run polls in
 * bounded periods so a stop request is noticed. After a receive error it drops the socket and
 * remakes it after a delay. A failed bind is reported once, and then the run ends.
 */
#include "administration/discovery/ZqvUDPRecvIPAddr.h"

#include "foundation/ZqvLittleEndian.h"

#include <memory>

#include <poll.h>
#include <sys/socket.h>

ZqvUDPRecvIPAddr::ZqvUDPRecvIPAddr(Reporter reporter, Discovery::Endpoints endpoints)
    : m_reporter(std::move(reporter))
    , m_endpoints(std::move(endpoints))
{
    SetName("ZqvUDPRecvIPAddr");
}

ZqvUDPRecvIPAddr::~ZqvUDPRecvIPAddr()
{
    // Run uses m_socket and m_reporter, so the thread is stopped here, before those members are
    // destroyed.
    Stop(kInfinite);
}

bool ZqvUDPRecvIPAddr::OpenSocket()
{
    m_socket = std::make_unique<Discovery::UdpSocket>();
    if (m_socket->IsValid() && m_socket->EnableBroadcast() && m_socket->EnableReuseAddress()
        && m_socket->Bind(m_endpoints.bindAddress, m_endpoints.bindPort))
        return true;
    // A socket that fails any step is dropped, so m_socket is non-null only when bound; Run tests
    // it to decide whether to open again.
    m_socket.reset();
    return false;
}

bool ZqvUDPRecvIPAddr::Open()
{
    // Refused once started, because m_socket then belongs to the worker.
    return !IsStarted() && OpenSocket();
}

void ZqvUDPRecvIPAddr::Run()
{
    SetState(StateRunning);
    // One byte more than a datagram, so a longer one is seen as longer and not silently cut.
    uint8_t buffer[Discovery::kDatagramSize + 1];
    while (!StopRequested()) {
        if (!m_socket && !OpenSocket()) {
            if (m_reporter.bindFailed)
                m_reporter.bindFailed();
            break;
        }
        pollfd entry { m_socket->Fd(), POLLIN, 0 };
        const int ready = ::poll(&entry, 1, kPollPeriodMs);
        // A timeout or an interrupted poll loops back to check StopRequested.
        if (ready == 0 || (ready < 0 && errno == EINTR))
            continue;
        const ssize_t received
            = ready > 0 ? ::recv(m_socket->Fd(), buffer, sizeof buffer, MSG_TRUNC | MSG_DONTWAIT) : -1;
        if (received < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                continue;
            // Any other error, a failed poll included, discards the socket; the next pass reopens
            // it, and a failed reopen ends the run through bindFailed.
            m_socket.reset();
            SleepUnlessStopped(kRecreateDelayMs);
            continue;
        }
        // Only a datagram of exactly kDatagramSize bytes that starts with the little-endian reply
        // code is passed on; all others are dropped.
        if (static_cast<std::size_t>(received) != Discovery::kDatagramSize
            || le::GetU32(buffer) != Discovery::kReplyCode)
            continue;
        Discovery::Datagram reply;
        std::copy_n(buffer, reply.size(), reply.begin());
        if (m_reporter.found)
            m_reporter.found(reply);
    }
    m_socket.reset();
    SetState(StateStopped);
}
