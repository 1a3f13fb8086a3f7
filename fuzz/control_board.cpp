// Any reply of the unit through the control channel's framing: a loopback peer takes the request, answers
// with the input's bytes from byte 2 on and closes. Byte 0 picks the pattern, byte 1 the size of a fixed
// reply. A pattern that succeeds gives exactly what the reply held; one that fails leaves the outputs as
// they were.
#include "client/channel/ZqvBrakmorControlBoard.h"
#include "foundation/ZqvIniFile.h"
#include "foundation/ZqvLittleEndian.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace {

// Bounds each wait of the peer, for the connection and for each read, so an input whose exchange
// never connects ends after 2 s.
constexpr int kPeerWaitMs = 2000;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// A listener on 127.0.0.1 that serves one connection per input.
class LoopbackPeer {
public:
    LoopbackPeer()
    {
        // Port 0 in the zeroed address lets the kernel choose a free port, which getsockname then
        // reads back.
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        Check(m_listener >= 0 && bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
            && listen(m_listener, 4) == 0
            && getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0);
        m_port = ntohs(address.sin_port);
    }

    uint16_t Port() const { return m_port; }

    // Accepts one connection, sends reply, closes its side and reads what the channel sends until it closes.
    void Serve(std::span<const uint8_t> reply) const
    {
        pollfd waiting { m_listener, POLLIN, 0 };
        // Without this wait, accept would block forever when the channel never connects, and the
        // join in the entry point would hang.
        if (poll(&waiting, 1, kPeerWaitMs) != 1)
            return;
        const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            return;
        // send may take only part of the reply. An error, such as the channel having already
        // closed, ends the loop early.
        for (std::size_t sent = 0; sent < reply.size();) {
            const ssize_t n = send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<std::size_t>(n);
        }
        // The FIN lets the channel see the end of the reply, so a reply shorter than expected
        // becomes a short read and not a time-out.
        shutdown(connection, SHUT_WR);
        uint8_t sink[4096];
        // Draining the request, and the image for Flash, keeps the channel's sends from stalling
        // until it closes or stays silent for 2 s.
        for (pollfd reading { connection, POLLIN, 0 }; poll(&reading, 1, kPeerWaitMs) == 1;) {
            if (recv(connection, sink, sizeof sink, 0) <= 0)
                break;
        }
        close(connection);
    }

private:
    int m_listener = -1;
    uint16_t m_port = 0;
};

struct Fixture {
    Fixture()
    {
        ZqvChannelTimeouts timeouts;
        // Short time-outs keep each failing pattern quick.
        timeouts.connectMs = 1000;
        timeouts.sendMs = 1000;
        timeouts.receiveMs = 1000;
        timeouts.fileSendMs = 1000;
        timeouts.peerClosedWaitMs = 200;
        timeouts.kernelFlashAckMs = 1000;
        timeouts.fileSystemFlashAckMs = 1000;
        board.SetTimeouts(timeouts);
        board.SetAddress("127.0.0.1", peer.Port());
        // Each process gets its own folder; image.bin holds 16 bytes for the Flash pattern.
        char pattern[] = "/tmp/control_board_fuzz.XXXXXX";
        Check(mkdtemp(pattern) != nullptr);
        folder = pattern;
        image = folder / "image.bin";
        std::ofstream(image, std::ios::binary) << "sixteen bytes!!!";
        output = folder / "reply.bin";
    }
    ~Fixture() { std::filesystem::remove_all(folder); }

    LoopbackPeer peer;
    ZqvBrakmorControlBoard board;
    std::filesystem::path folder;
    std::filesystem::path image;
    std::filesystem::path output;
};

std::vector<uint8_t> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// The count at the head of a reply and the bytes it announces, when they all arrived.
bool Counted(std::span<const uint8_t> reply, std::span<const uint8_t>& body)
{
    // For the reply 03 00 00 00 'a' 'b' 'c' 'd' the length is 3 and the body is "abc", with 'd'
    // ignored. A length of 5 followed by 4 bytes, or any negative length, fails.
    if (reply.size() < 4)
        return false;
    const int32_t length = le::GetI32(reply.data());
    if (length < 0 || static_cast<std::size_t>(length) > reply.size() - 4)
        return false;
    body = reply.subspan(4, static_cast<std::size_t>(length));
    return true;
}

// The reply file where a pattern succeeded, and no other file (no temporary one left behind).
void CheckFolder(const Fixture& f, bool written)
{
    const auto entries = std::distance(
        std::filesystem::directory_iterator(f.folder), std::filesystem::directory_iterator());
    // image.bin is always present, so the count is 2 exactly when the reply file was written.
    Check(entries == (written ? 2 : 1) && std::filesystem::exists(f.output) == written);
}

bool Same(std::span<const uint8_t> a, std::span<const uint8_t> b)
{
    // Checking for empty spans first keeps memcmp away from their possibly null data pointers.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

void Run(Fixture& f, uint8_t pattern, uint8_t fixedSize, std::span<const uint8_t> reply)
{
    ZqvControlBoard& board = f.board;
    const ZqvRequest request { 1, 0 };
    std::span<const uint8_t> body;
    const bool counted = Counted(reply, body);
    // Each input starts without a reply file, so CheckFolder sees only what this exchange wrote.
    std::filesystem::remove(f.output);
    switch (pattern % 8) {
    case 0: {
        // The 0xA5 fill shows any write to the output. With fixedSize 4 and a 3-byte reply the
        // exchange must fail and leave four 0xA5 bytes.
        std::vector<uint8_t> out(fixedSize, 0xA5);
        const std::vector<uint8_t> before = out;
        const bool ok = board.ExchangeFixed(request, out.data(), fixedSize);
        Check(ok == (reply.size() >= fixedSize));
        Check(ok ? Same(out, reply.first(fixedSize)) : out == before);
        break;
    }
    case 1: {
        char* text = nullptr;
        // -7 cannot be a real length, so any write to it on failure is detected.
        int32_t length = -7;
        if (board.ExchangeCounted(request, text, length)) {
            Check(counted && text != nullptr && text[length] == '\0');
            Check(Same({ reinterpret_cast<const uint8_t*>(text), static_cast<std::size_t>(length) }, body));
        } else {
            Check(!counted && text == nullptr && length == -7);
        }
        std::free(text);
        break;
    }
    case 2:
    case 3: {
        const ZqvEmptyFile empty = pattern % 8 == 2 ? ZqvEmptyFile::Create : ZqvEmptyFile::Fail;
        const bool ok = board.ExchangeToFile(request, f.output.string(), empty);
        // With the reply 00 00 00 00 the body is empty: pattern 2 succeeds with an empty file, and
        // pattern 3 fails and leaves no file.
        Check(ok == (counted && (!body.empty() || empty == ZqvEmptyFile::Create)));
        CheckFolder(f, ok);
        Check(!ok || Same(FileBytes(f.output), body));
        break;
    }
    case 4: {
        int32_t length = -7;
        const bool ok = board.ExchangeFileBuffered(request, f.output.string(), length);
        Check(ok == counted);
        Check(ok ? length == static_cast<int32_t>(body.size()) : length == -7);
        // An empty body still succeeds here, but no file may appear.
        CheckFolder(f, ok && !body.empty());
        Check(!ok || body.empty() || Same(FileBytes(f.output), body));
        break;
    }
    case 5: {
        ZqvIniFile ini;
        Check(!board.ExchangeIni(request, ini) || counted);
        break;
    }
    case 6: {
        const ZqvFlashImage image = fixedSize % 2 == 0 ? ZqvFlashImage::Kernel : ZqvFlashImage::FileSystem;
        const bool acknowledged = reply.size() >= 4 && le::GetI32(reply.data()) != 0;
        // The exchange must succeed exactly when the reply's first 32-bit value is present and
        // nonzero.
        Check(board.Flash(20, f.image.string(), image) == acknowledged);
        break;
    }
    default: {
        // Starting from a string means that a success must have replaced the answer with an
        // object.
        nlohmann::json answer = "untouched";
        if (board.GenneralJsonControl(7000, { { "Request", 1 } }, answer))
            Check(counted && answer.is_object() && answer.contains("ErrorCode") && answer.contains("ErrorMsg"));
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One listener, board and folder serve every input of the run.
    static Fixture fixture;
    if (size < 2)
        return 0;
    const std::span<const uint8_t> reply(data + 2, size - 2);
    // The thread holds the reply by reference; joining before returning keeps the fuzzer's data
    // alive while it is served.
    std::thread peer([&] { fixture.peer.Serve(reply); });
    Run(fixture, data[0], data[1], reply);
    peer.join();
    return 0;
}
