/*
 * Binds and listens only once; Open on an open listener returns 0.
 */
#include "SimListener.h"

int SimListener::Open()
{
    if (m_socket.IsOpen())
        return 0;
    int error = 0;
    m_socket = SimSocket::Listen(m_address, m_port, error);
    return error;
}
