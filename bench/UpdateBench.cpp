// Update uploads to the simulated camera board on loopback, set against a plain socket sending the same
// bytes to the same kind of listener in the same run; and discovery of 50 simulated units, set against the
// slowest unit's reply delay.
#include "administration/discovery/DiscoveryList.h"
#include "administration/discovery/ZqvUDPRecvIPAddr.h"
#include "administration/update/BoardCommands.h"
#include "bench/Interleaved.h"
#include "sim/SimByteWriter.h"
#include "sim/SimDiscoveryResponder.h"
#include "sim/SimTestClient.h"
#include "sim/SimUnit.h"
#include "sim/SimUpdatePort.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <sstream>

namespace {

constexpr std::size_t kFileSize = 64u << 20;
constexpr int32_t kPlainCommand = 9000;
constexpr int kRounds = 9;
constexpr std::chrono::milliseconds kRoundTime(500);

SimSettings Unrecorded()
{
    SimSettings settings;
    settings.recordRequests = false;
    return settings;
}

// A camera board that takes the uploads, and a plain listener command on the same port that reads a
// header-parameter-sized payload in the same pieces and answers one uint32.
class BenchBoard {
public:
    BenchBoard()
        : m_unit(0, Unrecorded())
    {
        m_port.Install(m_unit);
        // Reads Parameter() bytes in pieces of at most SimUpdatePort::kPiece, then answers one
        // uint32 of 1; a failed read ends the command with no reply.
        m_unit.Script(SimBoard::Second, kPlainCommand, [](SimConnection& connection) -> std::optional<SimReply> {
            for (std::size_t left = static_cast<std::size_t>(connection.Parameter()), piece = 0; left > 0;
                 left -= piece) {
                piece = std::min(left, SimUpdatePort::kPiece);
                if (!connection.Read(piece))
                    return std::nullopt;
            }
            return SimReply { SimByteWriter().U32(1).Take(), {} };
        });
    }
    // Both sides talk to the second board's control port, so they go through the same kind of
    // listener.
    BoardCommands::Board Board() const { return { m_unit.Address(), m_unit.ControlPort(SimBoard::Second) }; }

private:
    SimUnit m_unit;
    SimUpdatePort m_port;
};

class PlainSide {
public:
    explicit PlainSide(const BoardCommands::Board& board)
        : m_board(board)
        , m_bytes(SimRequestBytes(kPlainCommand, static_cast<int32_t>(kFileSize)))
    {
        m_bytes.resize(m_bytes.size() + kFileSize, 0x5A);
    }
    void Begin() { }
    std::size_t Step()
    {
        SimTestClient client(m_board.ip, m_board.port);
        // A fresh connection per step; success needs the whole send and a 4-byte answer, and only
        // then is kFileSize credited, else 0.
        return client.Send(m_bytes) && client.Read(4, 10000).size() == 4 ? kFileSize : 0;
    }
    void End() { }

private:
    BoardCommands::Board m_board;
    std::vector<uint8_t> m_bytes;
};

class UploadSide {
public:
    UploadSide(const BoardCommands::Board& board, int kind)
        : m_board(board)
        , m_kind(kind)
    {
        // One 64 MiB section of type 1, written out and read back as the worker does.
        std::string file(4228, '\0');
        // Kind 1 gets the first magic text, any other kind the second.
        const std::string magic = kind == 1 ? "Firmware File Format" : "VarnixSD Firmware File Format";
        file.replace(0, magic.size(), magic);
        file[2176] = 1;
        std::string head(1036, '\0');
        head[0] = 1;
        const uint32_t length = kFileSize;
        std::memcpy(head.data() + 8, &length, 4);
        head.replace(12, 9, "/opt/file");
        file += head + std::string(kFileSize, '\x5A');
        std::istringstream in(file);
        // The built bytes are parsed by Load, so the upload sends what parsing yields.
        m_file.Load(in);
    }
    void Begin() { }
    std::size_t Step()
    {
        ZqvSocket socket(m_timeouts.peerClosedMs);
        // Kind 1 uploads the whole parsed file; other kinds upload only the first section, and
        // at(0) throws if none was parsed.
        const bool ok = m_kind == 1
            ? BoardCommands::UploadFirmware(socket, m_board, m_file, m_timeouts)
            : BoardCommands::UploadVarnixSdSection(socket, m_board, *m_file.Sections().at(0), m_timeouts);
        // Credits the same kFileSize as the plain side, so the two rates compare directly.
        return ok ? kFileSize : 0;
    }
    void End() { }

private:
    BoardCommands::Board m_board;
    int m_kind;
    ZqvFirmwareFileFormat m_file;
    BoardCommands::Timeouts m_timeouts;
};

// Argument: the file kind (1 or 3).
void UploadThroughput(benchmark::State& state)
{
    BenchBoard board;
    PlainSide plain(board.Board());
    UploadSide upload(board.Board(), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Both sides are measured in the same call, kRounds rounds of kRoundTime; the rates are
        // divided by 1e6 below for MB/s.
        const InterleavedRates rates = MeasureInterleaved(kRounds, kRoundTime, plain, upload);
        if (rates.failed) {
            state.SkipWithError("upload failed");
            break;
        }
        state.counters["plain_MBps"] = rates.limit / 1e6;
        state.counters["upload_MBps"] = rates.candidate / 1e6;
        state.counters["vs_plain"] = rates.ratio;
    }
}

// 50 units on loopback, replying after 20 to 200 ms; the time until all are listed, against the slowest.
void DiscoveryOfFiftyUnits(benchmark::State& state)
{
    constexpr int kUnits = 50;
    constexpr int kSlowestMs = 200;
    std::mt19937 random(std::random_device {}());
    const uint32_t base = 127u << 24 | std::uniform_int_distribution<uint32_t>(1, 254)(random) << 16 | 1u << 8;
    const uint32_t console = htonl(base);

    Discovery::Endpoints endpoints;
    endpoints.interfaces = { { "bench", console, 0 } };
    endpoints.bindAddress = console;
    endpoints.bindPort = 0;
    {
        // Binding to port 0 lets the system pick a free port, read back with getsockname; the
        // probe closes at the end of the scope so the receiver can bind that port.
        Discovery::UdpSocket probe;
        sockaddr_in local {};
        socklen_t length = sizeof local;
        probe.Bind(console, 0);
        ::getsockname(probe.Fd(), reinterpret_cast<sockaddr*>(&local), &length);
        endpoints.bindPort = ntohs(local.sin_port);
    }
    std::vector<std::unique_ptr<SimDiscoveryResponder>> units;
    for (int i = 0; i < kUnits; ++i) {
        SimDiscoverySettings settings;
        settings.mac[5] = static_cast<uint8_t>(i);
        settings.replyPort = endpoints.bindPort;
        // Unit 0 waits 200 ms; the others 20 + (37i mod 180), e.g. i = 1 gives 57 and i = 5 gives
        // 25. The most is 199, so unit 0 is the slowest.
        settings.delayMs = i == 0 ? kSlowestMs : 20 + (i * 37) % (kSlowestMs - 20);
        const uint32_t address = htonl(base + 1 + static_cast<uint32_t>(i));
        units.push_back(std::make_unique<SimDiscoveryResponder>(
            Discovery::DottedAddress(address), i == 0 ? 0 : units.front()->Port(), settings));
        endpoints.destinations.push_back(address);
    }
    endpoints.port = units.front()->Port();

    for (auto _ : state) {
        std::mutex mutex;
        std::condition_variable changed;
        DiscoveryList list;
        // Runs on the receiver's thread; the mutex guards the list and the wait below.
        ZqvUDPRecvIPAddr receiver({ [&](const Discovery::Datagram& reply) {
                                       const std::lock_guard lock(mutex);
                                       list.Add(Discovery::RowOf(*Discovery::ParseReply(reply)));
                                       changed.notify_all();
                                   },
                                      {} },
            endpoints);
        if (!receiver.Open() || !receiver.Start()) {
            state.SkipWithError("cannot bind");
            break;
        }
        // Taken before the broadcast, so the time covers the request and all replies.
        const auto start = std::chrono::steady_clock::now();
        Discovery::BroadcastDiscoveryRequest(endpoints);
        std::unique_lock lock(mutex);
        // Waits at most 5 s for all 50 rows.
        const bool all = changed.wait_for(lock, std::chrono::seconds(5), [&] { return list.Rows().size() == kUnits; });
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        lock.unlock();
        // Stopped before the list and the mutex go out of scope, since the callback uses them.
        receiver.Stop(ZqvThread::kInfinite);
        if (!all) {
            state.SkipWithError("not every unit was listed");
            break;
        }
        state.counters["all_listed_ms"] = ms;
        // The time against the 200 ms delay: 230 ms gives 1.15.
        state.counters["vs_slowest_delay"] = ms / kSlowestMs;
    }
}

} // namespace

// File kinds 1 and 3, one iteration each.
BENCHMARK(UploadThroughput)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DiscoveryOfFiftyUnits)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
