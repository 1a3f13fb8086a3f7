/*
 * Tests ZqvSocket's SOCKS4 and SOCKS5 client handshakes in two ways. SocketSocksWire plays each
 * ScriptCase through a ScriptedProxy thread, which reads as many bytes as each step expects and
 * answers with the scripted reply. It then sends a marker byte, so the test can tell that the
 * client read exactly the reply. Afterwards the bytes the proxy recorded must equal all the
 * expectations joined in order. SocketSocksDante runs a real danted on loopback and sends data
 * both ways through it, and skips when the host cannot run the server.
 */
#include "foundation/ZqvSocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <sys/socket.h>

#include "tests/foundation/ChildProcess.h"
#include "tests/foundation/LoopbackPeer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Takes left by value so it can append to that copy and return it, which lets messages be written
// as sums of pieces.
Bytes operator+(Bytes left, const Bytes& right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// The string's characters without a terminating zero, as the length-prefixed credential fields
// carry them.
Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// The braced list follows ProxyOptions' member order, with true as its first member. The defaults
// leave the credentials empty, as the SOCKS4 and no-authentication cases need.
ZqvSocket::ProxyOptions Proxy(
    ZqvSocket::ProxyType type, uint32_t address, uint16_t port, std::string user = {}, std::string password = {})
{
    return { true, type, address, port, std::move(user), std::move(password) };
}

// One proxy conversation: the bytes the client must send in this step, and the proxy's answer.
struct ScriptStep {
    Bytes expect;
    Bytes reply;
};

// A proxy played from a script on one connection. After the script it sends the marker byte 'Z', then
// records whatever else arrives until the client closes.
class ScriptedProxy {
public:
    static constexpr uint8_t kMarker = 'Z';

    // m_thread is declared last, so the listener, steps and buffer already exist when Play starts
    // running on it.
    explicit ScriptedProxy(std::vector<ScriptStep> steps)
        : m_steps(std::move(steps))
        , m_thread([this] { Play(); })
    {
    }

    uint32_t Address() const { return m_listener.Address(); }
    uint16_t Port() const { return m_listener.Port(); }
    // Everything the client sent; valid once the client has closed.
    const Bytes& Received()
    {
        // Joining orders Play's writes before the caller's read. The thread ends only once the
        // client closes or a read hits the two-second time-out.
        if (m_thread.joinable())
            m_thread.join();
        return m_received;
    }

private:
    void Play()
    {
        const ScopedFd client = m_listener.Accept();
        // With this receive time-out, a client that sends less than the script expects, or never
        // closes, makes a read fail after two seconds instead of blocking Play forever.
        const timeval wait { 2, 0 };
        ::setsockopt(client.Get(), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        for (const ScriptStep& step : m_steps) {
            Bytes chunk(step.expect.size());
            // Only the byte count is checked here; the test compares content afterwards. A short
            // or failed read stops the script early.
            if (!ReadAll(client.Get(), chunk.data(), chunk.size()))
                break;
            m_received.insert(m_received.end(), chunk.begin(), chunk.end());
            SendAll(client.Get(), step.reply.data(), step.reply.size());
        }
        // Sent even after a script that stopped early. A client that read past its last reply
        // would swallow this byte, which the test's marker check catches.
        SendAll(client.Get(), &kMarker, 1);
        // Keeps recording until end of stream or the time-out, so any stray bytes from the client
        // show up as a mismatch in Received.
        for (uint8_t byte = 0; ReadAll(client.Get(), &byte, 1);)
            m_received.push_back(byte);
    }

    LoopbackListener m_listener { "127.0.5.1" };
    std::vector<ScriptStep> m_steps;
    Bytes m_received;
    std::jthread m_thread;
};

// Destination 127.1.2.3:8080 as the requests carry it.
const Bytes kDestination { 0x7F, 0x01, 0x02, 0x03 };
// 8080 in big-endian order: 0x1F90 is 31 × 256 + 144.
const Bytes kDestinationPort { 0x1F, 0x90 };
// SOCKS5 greeting: version 5, then two methods, no authentication and user/password. The client is
// expected to offer both even without credentials.
const Bytes kGreeting { 0x05, 0x02, 0x00, 0x02 };
// CONNECT request: version 5, command 1, reserved 0, address type 1 (IPv4), then the address and
// the port.
const Bytes kConnectRequest = Bytes { 0x05, 0x01, 0x00, 0x01 } + kDestination + kDestinationPort;
// Bound-address tail of a reply: type 1, four address bytes and port 0x1234. The client must read
// all seven bytes and no more.
const Bytes kBoundIPv4 { 0x01, 0x7F, 0x00, 0x00, 0x01, 0x12, 0x34 };

struct ScriptCase {
    const char* name;
    ZqvSocket::ProxyType type;
    std::string user;
    std::string password;
    // An empty list means the client must fail before sending anything, as with over-long
    // credentials.
    std::vector<ScriptStep> steps;
    bool succeeds;
    friend std::ostream& operator<<(std::ostream& out, const ScriptCase& c) { return out << c.name; }
};

class SocketSocksWire : public ::testing::TestWithParam<ScriptCase> { };

TEST_P(SocketSocksWire, SendsTheRequestBytesAndReadsExactlyTheReply)
{
    const ScriptCase& c = GetParam();
    ScriptedProxy proxy(c.steps);
    ZqvSocket socket;
    socket.SetProxy(Proxy(c.type, proxy.Address(), proxy.Port(), c.user, c.password));
    ASSERT_TRUE(socket.create());
    // connect returns 1 on success and 0 on failure.
    EXPECT_EQ(socket.connect(LoopbackAddress("127.1.2.3"), 8080), c.succeeds ? 1 : 0);
    if (c.succeeds) {
        uint8_t next = 0;
        // Reading the marker as the next byte proves the client consumed the whole final reply,
        // neither stopping short nor reading past it.
        EXPECT_TRUE(socket.recvex(&next, 1, 1000));
        EXPECT_EQ(next, ScriptedProxy::kMarker);
    }
    // Closing ends the proxy's trailing read loop, so Received can join the thread.
    socket.close();
    Bytes expected;
    for (const ScriptStep& step : c.steps)
        expected = expected + step.expect;
    EXPECT_EQ(proxy.Received(), expected);
}

// 255 is the most a one-byte length prefix can hold. The TooLong cases use 256 and expect the
// client to refuse before sending a byte.
const std::string kLongestCredential(255, 'u');

// The bound-address replies vary their type: IPv4, domain (type 3 with a length byte and four
// characters) and IPv6 (type 4 with 16 bytes). So the client must size its read from the type
// byte. Credential messages are version 1, user length, user, password length and password.
INSTANTIATE_TEST_SUITE_P(Exchanges, SocketSocksWire,
    ::testing::Values(ScriptCase { "Socks4Granted", ZqvSocket::ProxySocks4, "", "",
                          { { Bytes { 0x04, 0x01 } + kDestinationPort + kDestination + Bytes { 0x00 },
                              { 0x00, 0x5A, 0, 0, 0, 0, 0, 0 } } },
                          true },
        ScriptCase { "Socks4Rejected", ZqvSocket::ProxySocks4, "", "",
            { { Bytes { 0x04, 0x01 } + kDestinationPort + kDestination + Bytes { 0x00 },
                { 0x00, 0x5B, 0, 0, 0, 0, 0, 0 } } },
            false },
        ScriptCase { "Socks5NoAuthenticationIPv4Bound", ZqvSocket::ProxySocks5, "", "",
            { { kGreeting, { 0x05, 0x00 } }, { kConnectRequest, Bytes { 0x05, 0x00, 0x00 } + kBoundIPv4 } }, true },
        ScriptCase { "Socks5UserPasswordDomainBound", ZqvSocket::ProxySocks5, "user", "secret",
            { { kGreeting, { 0x05, 0x02 } },
                { Bytes { 0x01, 0x04 } + Text("user") + Bytes { 0x06 } + Text("secret"), { 0x01, 0x00 } },
                { kConnectRequest, Bytes { 0x05, 0x00, 0x00, 0x03, 0x04 } + Text("host") + Bytes { 0x12, 0x34 } } },
            true },
        ScriptCase { "Socks5LongestCredentialsIPv6Bound", ZqvSocket::ProxySocks5, kLongestCredential,
            kLongestCredential,
            { { kGreeting, { 0x05, 0x02 } },
                { Bytes { 0x01, 0xFF } + Text(kLongestCredential) + Bytes { 0xFF } + Text(kLongestCredential),
                    { 0x01, 0x00 } },
                { kConnectRequest, Bytes { 0x05, 0x00, 0x00, 0x04 } + Bytes(16, 0xAB) + Bytes { 0x12, 0x34 } } },
            true },
        ScriptCase { "Socks5UserTooLong", ZqvSocket::ProxySocks5, kLongestCredential + "u", "secret", {}, false },
        ScriptCase { "Socks5PasswordTooLong", ZqvSocket::ProxySocks5, "user", kLongestCredential + "p", {}, false },
        ScriptCase { "Socks5CredentialsRefused", ZqvSocket::ProxySocks5, "user", "wrong",
            { { kGreeting, { 0x05, 0x02 } },
                { Bytes { 0x01, 0x04 } + Text("user") + Bytes { 0x05 } + Text("wrong"), { 0x01, 0x01 } } },
            false },
        ScriptCase {
            "Socks5NoAcceptableMethod", ZqvSocket::ProxySocks5, "", "", { { kGreeting, { 0x05, 0xFF } } }, false },
        ScriptCase {
            "Socks5MethodNotOffered", ZqvSocket::ProxySocks5, "", "", { { kGreeting, { 0x05, 0x01 } } }, false },
        ScriptCase { "Socks5WrongVersion", ZqvSocket::ProxySocks5, "", "", { { kGreeting, { 0x04, 0x00 } } }, false },
        ScriptCase { "Socks5ConnectRefused", ZqvSocket::ProxySocks5, "", "",
            { { kGreeting, { 0x05, 0x00 } }, { kConnectRequest, Bytes { 0x05, 0x05, 0x00 } + kBoundIPv4 } }, false }),
    [](const auto& param) { return std::string(param.param.name); });

// danted on an ephemeral loopback port, allowing connections within 127.0.0.0/8. With user name and
// password it runs in a private mount namespace whose passwd and shadow files hold one extra user,
// so nothing changes on the system.
class DanteServer {
public:
    static constexpr const char* kUser = "halvoranproxy";
    static constexpr const char* kPassword = "pr0xy secret";

    // Empty on success, else why the server could not run here.
    std::string Start(bool userPassword)
    {
        const std::string danted = FindProgram("danted");
        if (danted.empty())
            return "danted is not installed (package dante-server)";
        // Bind mounts over /etc need root, so user and password cases skip without it.
        const bool root = ::geteuid() == 0;
        if (userPassword && !root)
            return "user name and password need root to give danted its own passwd and shadow files";
        std::vector<ChildProcess::BindMount> mounts;
        if (userPassword && !WriteUserFiles(mounts))
            return "openssl could not hash the test password";
        // Up to three tries. The port comes from a socket that is bound but not listening and is
        // released at the end of the statement, so another process may take it before danted
        // binds, and then the start is retried.
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_port = LoopbackListener(kAddress, -1).Port();
            WriteConfig(userPassword, root);
            if (!m_process.Start({ danted, "-f", Path("danted.conf"), "-p", Path("danted.pid"), "-N", "1" }, mounts))
                return "danted could not be started";
            if (WaitUntilListening())
                return {};
            // The child reports this status when it could not set up its mounts, which retrying
            // would not change.
            if (m_process.ExitStatus() == ChildProcess::kNamespaceFailed)
                return "no private mount namespace for danted here";
            // Stops the failed server before the next attempt reuses the same config and pid file
            // paths.
            m_process.Stop();
        }
        return "danted did not start listening";
    }

    uint32_t Address() const { return LoopbackAddress(kAddress); }
    uint16_t Port() const { return m_port; }

private:
    static constexpr const char* kAddress = "127.0.6.1";

    std::string Path(const char* name) const { return (m_folder.Path() / name).string(); }

    // danted listens on kAddress at m_port and makes its outgoing connections from 127.0.0.1. The
    // clientmethod needs nothing; the socksmethod needs user names only when userPassword is set.
    // The privileged and unprivileged users are written only when running as root.
    void WriteConfig(bool userPassword, bool root) const
    {
        std::ofstream config(Path("danted.conf"));
        config << "logoutput: " << Path("danted.log") << "\n"
               << "internal: " << kAddress << " port = " << m_port << "\n"
               << "external: 127.0.0.1\n"
               << "clientmethod: none\n"
               << "socksmethod: " << (userPassword ? "username" : "none") << "\n"
               << (root ? "user.privileged: root\nuser.unprivileged: nobody\n" : "")
               << "client pass { from: 127.0.0.0/8 to: 127.0.0.0/8 }\n"
               << "socks pass { from: 127.0.0.0/8 to: 127.0.0.0/8 }\n";
    }

    // Hashes the password with openssl passwd -6. It then copies /etc/passwd with kUser appended,
    // writes a shadow file holding only kUser's hash, and sets the mounts that lay both files over
    // the system ones.
    bool WriteUserFiles(std::vector<ChildProcess::BindMount>& mounts) const
    {
        std::ofstream(Path("password")) << kPassword << "\n";
        ChildProcess hasher;
        if (!hasher.Start({ FindProgram("openssl"), "passwd", "-6", "-in", Path("password") }))
            return false;
        // An empty result means no line with the hash prefix came within ten seconds.
        const std::string hash = hasher.WaitForLine("$6$", 10000);
        if (hash.empty())
            return false;
        std::filesystem::copy_file("/etc/passwd", Path("passwd"));
        std::ofstream(Path("passwd"), std::ios::app) << kUser << ":x:65534:65534::/nonexistent:/usr/sbin/nologin\n";
        std::ofstream(Path("shadow")) << kUser << ":" << hash << ":19000:0:99999:7:::\n";
        mounts = { { Path("passwd"), "/etc/passwd" }, { Path("shadow"), "/etc/shadow" } };
        return true;
    }

    // Polls every 20 ms, at most 250 times, while ExitStatus stays negative. An accepted probe
    // connection means danted is listening, and an exited process ends the loop at once.
    bool WaitUntilListening()
    {
        for (int i = 0; i < 250 && m_process.ExitStatus() < 0; ++i) {
            ZqvSocket probe;
            if (probe.create() && probe.connectex(Address(), m_port, 1000))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    TempFolder m_folder;
    ChildProcess m_process;
    uint16_t m_port = 0;
};

struct DanteCase {
    const char* name;
    ZqvSocket::ProxyType type;
    bool userPassword;
    std::string password;
    bool succeeds;
    friend std::ostream& operator<<(std::ostream& out, const DanteCase& c) { return out << c.name; }
};

class SocketSocksDante : public ::testing::TestWithParam<DanteCase> { };

TEST_P(SocketSocksDante, ReachesTheDestinationThroughTheProxy)
{
    const DanteCase& c = GetParam();
    DanteServer dante;
    if (const std::string whyNot = dante.Start(c.userPassword); !whyNot.empty())
        GTEST_SKIP() << whyNot;
    LoopbackListener destination("127.0.6.2");
    ZqvSocket socket;
    socket.SetProxy(Proxy(c.type, dante.Address(), dante.Port(), c.userPassword ? DanteServer::kUser : "", c.password));
    ASSERT_TRUE(socket.create());
    // With the wrong password, danted refuses the user/password step and connect must return 0.
    ASSERT_EQ(socket.connect(destination.Address(), destination.Port()), c.succeeds ? 1 : 0);
    if (!c.succeeds)
        return;
    // The proxy connected to the destination before it granted the request.
    const ScopedFd peer = destination.Accept(1000);
    ASSERT_TRUE(peer.IsValid());
    uint8_t ping[4] = {};
    // The data goes both ways, so it is clear the proxy relays each direction and not only the
    // handshake.
    ASSERT_TRUE(socket.sendex(reinterpret_cast<const uint8_t*>("ping"), 4));
    ASSERT_TRUE(ReadAll(peer.Get(), ping, sizeof ping));
    EXPECT_EQ(std::string(ping, ping + 4), "ping");
    ASSERT_TRUE(SendAll(peer.Get(), "pong", 4));
    uint8_t pong[4] = {};
    ASSERT_TRUE(socket.recvex(pong, 4, 5000));
    EXPECT_EQ(std::string(pong, pong + 4), "pong");
}

INSTANTIATE_TEST_SUITE_P(Servers, SocketSocksDante,
    ::testing::Values(DanteCase { "Socks4", ZqvSocket::ProxySocks4, false, "", true },
        DanteCase { "Socks5WithoutAuthentication", ZqvSocket::ProxySocks5, false, "", true },
        DanteCase { "Socks5UserPassword", ZqvSocket::ProxySocks5, true, DanteServer::kPassword, true },
        DanteCase { "Socks5WrongPassword", ZqvSocket::ProxySocks5, true, "not the password", false }),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
