#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "client/channel/ZqvTimeouts.h"
#include "client/streams/ZqvStreamMessages.h"
#include "foundation/ZqvSocket.h"
#include "foundation/ZqvThread.h"

class ZqvLogFile;

// What the two stream receivers share: the connection to one stream port of the unit, the message buffer,
// the caller's callback and the log. The receiver thread opens, uses and closes its socket; Stop wakes it
// by shutting the connection down.
class ZqvStreamReceiver : public ZqvThread {
public:
    using Callback = int (*)(void* user, int event, int, int);

    void SetAddress(const std::string& ip, int32_t port);
    // The small number that log lines show for the client.
    void SetClientNumber(int32_t number) { m_clientNumber = number; }
    void SetLog(ZqvLogFile* log) { m_log.store(log); }
    // Safe while the receiver runs; the receiver calls the callback without holding the lock.
    void SetCallback(Callback callback, void* user);
    // Before Start only.
    void SetTimeouts(const ZqvStreamTimeouts& timeouts) { m_timeouts = timeouts; }

protected:
    void WakeWorker() override;

    // Opens a socket and connects with the connect time-out; on failure the socket is closed again. NoSocket:
    // no socket could be opened (or a stop is pending); Failed: the connect failed.
    enum class ConnectResult { Connected, NoSocket, Failed };
    ConnectResult Connect();
    void CloseConnection();
    // Closes an open connection and tells the callback (kZqvStreamDisconnected).
    void Disconnect();
    // After a failed receive: disconnects and waits the reconnect delay.
    void DropConnection();
    bool IsConnected() const { return m_connected; }

    // A message body read from the connection as it is taken. Failed: the connection broke.
    class SocketBody final : public ZqvMessageBody {
    public:
        SocketBody(ZqvStreamReceiver& receiver, int32_t size)
            : ZqvMessageBody(size)
            , m_receiver(receiver)
        {
        }
        bool Failed() const { return m_failed; }

    protected:
        bool Fill(uint8_t* to, int32_t n) override;

    private:
        ZqvStreamReceiver& m_receiver;
        bool m_failed = false;
    };

    // A message's type waits the receive time-out (the unit's silence); from its arrival, the size and the body
    // must arrive within the receive time-out plus the message's bytes at 1 KiB/s.
    bool ReceiveType(int32_t& type);
    bool ReceiveSize(int32_t& size);
    // Reads a body of size bytes into the message buffer.
    bool ReceiveBody(int32_t size);
    const uint8_t* Body() const { return m_message.data(); }
    // Reads and drops what is left of a body; false when the connection broke.
    bool SkipRest(SocketBody& body);

    void Notify(int event);
    ZqvLogFile* Log() const { return m_log.load(); }
    int32_t ClientNumber() const { return m_clientNumber; }
    bool HasCallback();
    const std::string& Address() const { return m_address; }
    const ZqvStreamTimeouts& Timeouts() const { return m_timeouts; }

private:
    bool ReceiveInt32(int32_t& value, std::chrono::steady_clock::time_point deadline);

    ZqvSocket m_sock { ZqvSocket::kLibraryPeerClosedWaitMs };
    // Orders opening a socket against the Shutdown of WakeWorker: either the Shutdown reaches the new socket,
    // or the receiver sees the stop before it opens one.
    std::mutex m_sockLock;
    bool m_connected = false;
    std::string m_address;
    uint32_t m_ip = 0; // network order
    bool m_addressValid = false;
    uint16_t m_port = 0;
    int32_t m_clientNumber = 0;
    std::vector<uint8_t> m_message;
    // When the type of the message being read arrived, and when the rest of it must have arrived.
    std::chrono::steady_clock::time_point m_messageStart;
    std::chrono::steady_clock::time_point m_messageDeadline;
    std::atomic<ZqvLogFile*> m_log { nullptr };
    std::mutex m_callbackLock;
    Callback m_cbkFunction = nullptr;
    void* m_cbkUser = nullptr;
    ZqvStreamTimeouts m_timeouts;
};
