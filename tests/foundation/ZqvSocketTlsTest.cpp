/*
 * Tests ZqvSocket's TLS client against openssl s_server. A suite-wide TestCertificates makes a CA
 * and a server certificate with the openssl program; if that fails, every test skips. Each test
 * starts a ReversingTlsServer, sets the socket's TLS options to a server name and an optional CA
 * file, and connects. When the handshake should pass, it sends a line that the server returns
 * reversed. The cases vary trust, the requested name and the server address.
 */
#include "foundation/ZqvSocket.h"

#include <gtest/gtest.h>

#include <charconv>
#include <csignal>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/foundation/ChildProcess.h"
#include "tests/foundation/LoopbackPeer.h"

namespace {

constexpr const char* kServerName = "unit.halvoran.test";
constexpr const char* kCertifiedAddress = "127.0.4.1";
constexpr const char* kOtherAddress = "127.0.4.2";

// A test CA and a server certificate it signed for kServerName and kCertifiedAddress, made once per test process.
class TestCertificates {
public:
    bool Make()
    {
        m_openssl = FindProgram("openssl");
        if (m_openssl.empty())
            return false;
        // Extensions for the server certificate: subject alternative names for the DNS name and
        // the IP address, not a CA, for server authentication.
        std::ofstream(Path("server.ext")) << "subjectAltName=DNS:" << kServerName << ",IP:" << kCertifiedAddress
                                          << "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
        // Three steps in order, and && stops at the first failure. First a self-signed CA is made,
        // then the server key and signing request, then the CA signs the request with the
        // extensions.
        return Run({ "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout",
                   Path("ca.key"), "-out", CaFile(), "-days", "2", "-subj", "/CN=Halvoran Test CA", "-addext",
                   "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign" })
            && Run({ "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", KeyFile(),
                "-out", Path("server.csr"), "-subj", std::string("/CN=") + kServerName })
            && Run({ "x509", "-req", "-in", Path("server.csr"), "-CA", CaFile(), "-CAkey", Path("ca.key"),
                "-set_serial", "2", "-days", "2", "-extfile", Path("server.ext"), "-out", CertificateFile() });
    }

    const std::string& Openssl() const { return m_openssl; }
    std::string CaFile() const { return Path("ca.pem"); }
    std::string CertificateFile() const { return Path("server.pem"); }
    std::string KeyFile() const { return Path("server.key"); }

private:
    bool Run(std::vector<std::string> args) const
    {
        // Puts the program path first, as the argument list's program name.
        args.insert(args.begin(), m_openssl);
        return RunProgram(args) == 0;
    }

    std::string Path(const char* name) const { return (m_folder.Path() / name).string(); }

    TempFolder m_folder;
    std::string m_openssl;
};

// openssl s_server on an ephemeral loopback port, serving one connection and sending back each line reversed.
class ReversingTlsServer {
public:
    bool Start(const TestCertificates& certificates, const char* address)
    {
        // Port 0 lets the system choose a free port. -naccept 1 serves one connection, and -rev
        // reverses each line.
        if (!m_process.Start({ certificates.Openssl(), "s_server", "-accept", std::string(address) + ":0", "-cert",
                certificates.CertificateFile(), "-key", certificates.KeyFile(), "-naccept", "1", "-rev" }))
            return false;
        const std::string line = m_process.WaitForLine("ACCEPT ", 10000);
        // The port follows the last colon of the ACCEPT line. For a line ending ":40123",
        // from_chars yields 40123; it fails on text with no number or a value above 65535, and
        // Start then returns false.
        const std::size_t colon = line.rfind(':');
        return colon != std::string::npos
            && std::from_chars(line.data() + colon + 1, line.data() + line.size(), m_port).ec == std::errc();
    }
    uint16_t Port() const { return m_port; }
    void Stop() { m_process.Stop(); }

private:
    ChildProcess m_process;
    uint16_t m_port = 0;
};

struct TlsCase {
    const char* name;
    const char* serverAddress;
    bool trustTestCa;
    const char* serverName;
    bool succeeds;
    friend std::ostream& operator<<(std::ostream& out, const TlsCase& c) { return out << c.name; }
};

class SocketTlsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // One set is shared by the whole suite. On failure it is dropped, so each SetUp skips.
        certificates = std::make_unique<TestCertificates>();
        if (!certificates->Make())
            certificates.reset();
    }
    static void TearDownTestSuite() { certificates.reset(); }

    void SetUp() override
    {
        if (!certificates)
            GTEST_SKIP() << "openssl could not make the test certificates (is the openssl program installed?)";
    }

    // Starts the server and connects to it with TLS on: whether the handshake was accepted.
    bool Connect(const char* address, bool trustTestCa, const char* serverName)
    {
        // EXPECT rather than ASSERT because ASSERT needs a void function, and this one returns the
        // handshake result.
        EXPECT_TRUE(server.Start(*certificates, address));
        // An empty CA path leaves the test CA untrusted.
        socket.SetTls({ true, serverName, trustTestCa ? certificates->CaFile() : std::string() });
        EXPECT_TRUE(socket.create());
        return socket.connect(LoopbackAddress(address), server.Port()) == 1;
    }

    // A line travels both ways through the session.
    void ExchangeLine()
    {
        const std::string line = "hello, unit\n";
        ASSERT_TRUE(socket.sendex(reinterpret_cast<const uint8_t*>(line.data()), static_cast<int32_t>(line.size())));
        std::string reply(line.size(), '\0');
        ASSERT_TRUE(socket.recvex(reinterpret_cast<uint8_t*>(reply.data()), static_cast<int32_t>(reply.size()), 5000));
        // The server reverses the text before the newline.
        EXPECT_EQ(reply, "tinu ,olleh\n");
    }

    static std::unique_ptr<TestCertificates> certificates;
    ReversingTlsServer server;
    ZqvSocket socket;
};

std::unique_ptr<TestCertificates> SocketTlsTest::certificates;

class SocketTls : public SocketTlsTest, public ::testing::WithParamInterface<TlsCase> { };

TEST_P(SocketTls, HandshakeNeedsATrustedCertificateForTheHost)
{
    const TlsCase& c = GetParam();
    ASSERT_EQ(Connect(c.serverAddress, c.trustTestCa, c.serverName), c.succeeds);
    if (!c.succeeds)
        return;
    ExchangeLine();
    socket.close();
    EXPECT_FALSE(socket.IsValid());
}

INSTANTIATE_TEST_SUITE_P(Certificates, SocketTls,
    ::testing::Values(TlsCase { "TrustedAndNameMatches", kCertifiedAddress, true, kServerName, true },
        TlsCase { "CaNotTrusted", kCertifiedAddress, false, kServerName, false },
        TlsCase { "NameDiffers", kCertifiedAddress, true, "other.halvoran.test", false },
        TlsCase { "NoNameAndAddressMatches", kCertifiedAddress, true, "", true },
        TlsCase { "NoNameAndAddressDiffers", kOtherAddress, true, "", false }),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SocketTlsTest, SendingToAVanishedServerFailsWithoutSigpipe)
{
    // SIGPIPE's default action ends the process, so this test only survives if no TLS write raises it.
    // The server has read everything before it goes, so it closes cleanly; the first record draws a
    // reset and the next one meets a broken pipe.
    const auto previous = std::signal(SIGPIPE, SIG_DFL);
    ASSERT_TRUE(Connect(kCertifiedAddress, true, kServerName));
    ExchangeLine();
    // The server leaves after reading everything, so the large send below must fail rather than
    // block or raise SIGPIPE.
    server.Stop();
    const std::vector<uint8_t> data(4u << 20, 0x5A);
    EXPECT_FALSE(socket.sendex(data.data(), static_cast<int32_t>(data.size()), 10000));
    std::signal(SIGPIPE, previous);
}

} // namespace
