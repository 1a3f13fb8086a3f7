#include "sim/SimShellCommand.h"

#include <chrono>
#include <span>
#include <thread>

namespace {

constexpr int kHoldOpenMs = 60000;

std::span<const uint8_t> Bytes(const std::string& text)
{
    return { reinterpret_cast<const uint8_t*>(text.data()), text.size() };
}

} // namespace

SimShellOutput SimShellScript::Find(const std::string& line) const
{
    if (const auto found = m_lines.find(line); found != m_lines.end())
        return found->second;
    for (const auto& [prefix, output] : m_prefixes) {
        if (line.starts_with(prefix))
            return output;
    }
    return {};
}

SimShellScript SimShellScript::Default()
{
    SimShellScript script;
    script.Set("tail -f /opt/Hollenvire/App/Logfile/Hollenvire.log",
        { { "2026-12-17 08:00:01 engine started\n", "2026-12-17 08:00:02 camera 1 connected\n" }, 0, false });
    script.Set("printf \"=== Output of: ip neighbour ===\\n\"; ip neighbour",
        { { "=== Output of: ip neighbour ===\n192.168.1.1 dev eth0 lladdr 00:11:22:33:44:55 REACHABLE\n" }, 0, false });
    script.SetPrefix("echo -e 'GET http://", { { "Online\n" }, 0, false });
    return script;
}

namespace SimShellCommand {

SimHandler Handler(SimShellScript script)
{
    return [script = std::move(script)](SimConnection& connection) -> std::optional<SimReply> {
        const auto line = connection.Read(SimPayload::FromParameter().SizeFor(connection));
        if (!line)
            return std::nullopt;
        const SimShellOutput output = script.Find(std::string(line->begin(), line->end()));
        for (std::size_t i = 0; i < output.chunks.size(); ++i) {
            const bool last = i + 1 == output.chunks.size();
            do {
                if (!connection.Write(Bytes(output.chunks[i])))
                    return std::nullopt;
                if (output.pauseMs > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(output.pauseMs));
            } while (last && output.endless);
        }
        if (output.holdOpen)
            connection.WaitForPeerClose(kHoldOpenMs);
        return std::nullopt;
    };
}

UnitSimAction Action()
{
    return [](UnitSimContext&, const UnitSimRequest& request) -> std::optional<SimReply> {
        static const SimShellScript script = SimShellScript::Default();
        SimReply reply;
        for (const std::string& chunk : script.Find(std::string(request.payload.begin(), request.payload.end())).chunks)
            reply.bytes.insert(reply.bytes.end(), chunk.begin(), chunk.end());
        return reply;
    };
}

} // namespace SimShellCommand
