/*
 * Replaces the second board's host and port together, holding the board's lock.
 */
#include "client/channel/ZqvBrakmorControlBoard.h"

#include "client/channel/ZqvPort.h"

void ZqvBrakmorControlBoard::SetAddress(const std::string& ip, int32_t port)
{
    std::lock_guard guard(Lock());
    ZqvControlBoard::SetAddress(ip);
    m_port = ToPort(port);
}
