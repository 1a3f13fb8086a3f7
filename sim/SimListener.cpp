/*
 * Starts and stops one listening port: Start opens the socket before launching serve, and Stop
 * wakes and joins that thread before closing the socket.
 */
#include "sim/SimListener.h"

int SimListener::Start(std::function<void()> serve)
{
    if (m_thread.joinable())
        return 0;
    int error = 0;
    m_socket = SimSocket::Listen(m_address, m_port, error);
    if (error != 0)
        return error;
    m_wakeup.Reset();
    m_thread = std::thread(std::move(serve));
    return 0;
}

void SimListener::Stop()
{
    m_wakeup.Set();
    if (m_thread.joinable())
        m_thread.join();
    m_socket.Close();
}
