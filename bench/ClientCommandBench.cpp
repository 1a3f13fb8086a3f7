// One control command's round trip against the simulated unit on loopback, set against a bare
// connect-send-receive-close of the same request to the same unit, measured in turns in one run.
#include "bench/Interleaved.h"
#include "client/channel/ZqvControlBoard.h"
#include "sim/SimHandlers.h"
#include "sim/SimUnit.h"
#include "sim/SimTestClient.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int32_t kFixedReplyCommand = 4100;
constexpr int32_t kNoReplyCommand = 4101;
constexpr int kRounds = 9;
constexpr std::chrono::milliseconds kRoundTime(200);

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
    const std::vector<uint8_t> header = SimRequestBytes(command, 0);
    ok = ok && ::send(fd, header.data(), header.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(header.size());
    uint8_t reply[16];
    while (ok && ::recv(fd, reply, sizeof reply, 0) > 0) { }
    ::close(fd);
    return ok;
}

// Bare round trips of one command: the limit.
class BareSide {
public:
    BareSide(const std::string& address, int32_t command)
        : m_command(command)
    {
        m_remote.sin_family = AF_INET;
        m_remote.sin_port = htons(SimUnit::kMainPort);
        inet_pton(AF_INET, address.c_str(), &m_remote.sin_addr);
    }
    void Begin() { }
    std::size_t Step() { return BareRoundTrip(m_remote, m_command) ? 1 : 0; }
    void End() { }

private:
    sockaddr_in m_remote {};
    int32_t m_command;
};

// The same command through the channel's exchange operation.
class ChannelSide {
public:
    ChannelSide(const std::string& address, int32_t command)
        : m_request { command, 0, nullptr, 0 }
    {
        m_board.SetAddress(address);
    }
    void Begin() { }
    std::size_t Step()
    {
        uint8_t reply[4];
        const bool done = m_request.command == kFixedReplyCommand
            ? m_board.ExchangeFixed(m_request, reply, sizeof reply)
            : m_board.ExchangeNoReply(m_request);
        return done ? 1 : 0;
    }
    void End() { }

private:
    ZqvControlBoard m_board;
    ZqvRequest m_request;
};

// Argument 0: a command with a 4-byte fixed reply; 1: a command without a reply.
void CommandRoundTrip(benchmark::State& state)
{
    const BenchUnit unit;
    const int32_t command = state.range(0) == 0 ? kFixedReplyCommand : kNoReplyCommand;
    BareSide bare(unit.Address(), command);
    ChannelSide channel(unit.Address(), command);
    for (auto _ : state) {
        const InterleavedRates rates = MeasureInterleaved(kRounds, kRoundTime, bare, channel);
        if (rates.failed) {
            state.SkipWithError("round trip failed");
            break;
        }
        state.counters["bare_us"] = 1e6 / rates.limit;
        state.counters["channel_us"] = 1e6 / rates.candidate;
        state.counters["vs_bare"] = 1 / rates.ratio;
    }
}

} // namespace

BENCHMARK(CommandRoundTrip)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
