// One control command's round trip against the simulated unit on loopback, set against a bare
// connect-send-receive-close of the same request to the same unit in the same run.
#include "SimHandlers.h"
#include "SimUnit.h"
#include "ZqvControlBoard.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kFixedReplyCommand = 4100;
constexpr int32_t kNoReplyCommand = 4101;

// A unit that answers the two commands and keeps no record of them.
class BenchUnit {
public:
    BenchUnit()
        : m_unit(0, [] {
            SimSettings settings;
            settings.recordRequests = false;
            return settings;
        }())
    {
        m_unit.Script(SimBoard::Main, kFixedReplyCommand, SimHandlers::FixedReply({ 1, 2, 3, 4 }));
        m_unit.Script(SimBoard::Main, kNoReplyCommand, SimHandlers::NoReply());
    }
    const std::string& Address() const { return m_unit.Address(); }

private:
    SimUnit m_unit;
};

// Connect, send the 8-byte header, read until the unit closes, close.
bool BareRoundTrip(const sockaddr_in& remote, int32_t command)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0;
    const uint8_t header[8] = { static_cast<uint8_t>(command), static_cast<uint8_t>(command >> 8), 0, 0, 0, 0, 0, 0 };
    ok = ok && ::send(fd, header, sizeof header, MSG_NOSIGNAL) == sizeof header;
    uint8_t reply[16];
    while (ok && ::recv(fd, reply, sizeof reply, 0) > 0) { }
    ::close(fd);
    return ok;
}

double g_bareSeconds[2] = { 0, 0 };

template <typename RoundTrip> double MeanSeconds(benchmark::State& state, RoundTrip roundTrip)
{
    const auto start = Clock::now();
    for (auto _ : state) {
        if (!roundTrip()) {
            state.SkipWithError("round trip failed");
            break;
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return seconds / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}

int32_t CommandOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? kFixedReplyCommand : kNoReplyCommand;
}

void BareConnectSendReceiveClose(benchmark::State& state)
{
    const BenchUnit unit;
    sockaddr_in remote {};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(SimUnit::kMainPort);
    inet_pton(AF_INET, unit.Address().c_str(), &remote.sin_addr);
    const int32_t command = CommandOf(state);
    g_bareSeconds[state.range(0)] = MeanSeconds(state, [&] { return BareRoundTrip(remote, command); });
}

void ChannelCommand(benchmark::State& state)
{
    const BenchUnit unit;
    ZqvControlBoard board;
    board.SetAddress(unit.Address());
    const ZqvRequest request { CommandOf(state), 0, nullptr, 0 };
    uint8_t reply[4];
    const double seconds = MeanSeconds(state, [&] {
        return state.range(0) == 0 ? board.ExchangeFixed(request, reply, sizeof reply) : board.ExchangeNoReply(request);
    });
    if (g_bareSeconds[state.range(0)] > 0)
        state.counters["vs_bare"] = seconds / g_bareSeconds[state.range(0)];
}

} // namespace

// Argument 0: a command with a 4-byte fixed reply; 1: a command without a reply.
BENCHMARK(BareConnectSendReceiveClose)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(ChannelCommand)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK_MAIN();
