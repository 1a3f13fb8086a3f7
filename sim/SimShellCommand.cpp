/*
 * Answers shell lines on the simulated unit from a table of scripted outputs. Find looks a line up
 * exactly, then by prefix. Default fills the table with outputs for the console's wireless, modem,
 * tunnel and log commands. Handler reads one line from a connection and writes its output chunk by
 * chunk, with pauses, repeats and an optional hold. Action gives the same default outputs as one
 * reply.
 */
#include "sim/SimShellCommand.h"

#include <chrono>
#include <span>
#include <thread>

namespace {

// Upper bound, 60 seconds, on waiting for the peer to close a held-open connection.
constexpr int kHoldOpenMs = 60000;

std::span<const uint8_t> Bytes(const std::string& text)
{
    // A view of the string's bytes without copying; it stays valid only while the string lives.
    return { reinterpret_cast<const uint8_t*>(text.data()), text.size() };
}

// Two radios: wlan0 sees three networks (one in use), wlan1 one; terse nmcli output with ':' escaped.
void AddWifiOutputs(SimShellScript& script)
{
    const std::string scan = "*:wlan0:Depot-Office:82:WPA2:AA\\:BB\\:CC\\:DD\\:EE\\:01\n"
                             " :wlan0:Gate\\:North:64:WPA1 WPA2:AA\\:BB\\:CC\\:DD\\:EE\\:02\n"
                             " :wlan0::40:WPA2:AA\\:BB\\:CC\\:DD\\:EE\\:03\n"
                             " :wlan0:Visitors:35:WPA2:AA\\:BB\\:CC\\:DD\\:EE\\:04\n"
                             " :wlan1:Yard-Cam:71:WPA2:AA\\:BB\\:CC\\:DD\\:EE\\:05\n";
    const std::string list = "nmcli -w 5 -t -e yes -c no -f IN-USE,DEVICE,SSID,SIGNAL,SECURITY,BSSID dev wifi list";
    script.Set(list, { { scan }, 0, false });
    // The plain list line and the rescan-then-list line print the same scan.
    script.Set("nmcli device wifi rescan > /dev/null 2>&1 ; " + list, { { scan }, 0, false });
    // The hot-spot state of a device: not a hot-spot.
    script.SetPrefix(
        "printf '%s\\n' \"$(nmcli -t -e no -c no connection show ", { { "infrastructure\n\n\n" }, 0, false });
    // Connect, disconnect and enabling the hot-spot all start by deleting the device's connection.
    script.SetPrefix("nmcli con delete ", { { "0\n" }, 0, false });
}

// A modem on cdc-wdm0 whose connection "LTE_Connection" exists.
void AddModemOutputs(SimShellScript& script)
{
    const std::string modem = "mmcli -m `mmcli -L | grep \"Modem\" | awk '{print $1}'`";
    script.Set(modem + " | grep \"primary port\" | awk -F \":\" '{print $2}' | sed -e 's/^[[:space:]]*//'",
        { { "cdc-wdm0\n" }, 0, false });
    script.Set(
        "nmcli connection show LTE_Connection | grep \"connection.id\" > /dev/null 2>&1 && echo \"0\" || echo \"1\"",
        { { "0\n" }, 0, false });
    script.SetPrefix(modem + " -K",
        { { "modem.generic.manufacturer                 : Quectel\n"
            "modem.generic.model                        : EG25\n"
            "modem.generic.state                        : connected\n"
            "modem.generic.power-state                  : on\n"
            "modem.generic.signal-quality.value         : 67\n"
            "modem.generic.signal-quality.recent        : yes\n"
            "modem.3gpp.imei                            : 861234050123456\n"
            "modem.3gpp.operator-name                   : Carrier\n"
            "modem.3gpp.registration-state              : home\n" },
            0, false });
    script.Set("nmcli -s -f gsm,IP4 connection show LTE_Connection",
        { { "gsm.number:                             --\n"
            "gsm.apn:                                internet\n"
            "IP4.ADDRESS[1]:                         10.64.12.7/30\n"
            "IP4.GATEWAY:                            10.64.12.8\n" },
            0, false });
    script.SetPrefix("nmcli connection add type gsm ", { { "0\n" }, 0, false });
    script.SetPrefix("nmcli con mod LTE_Connection ", { {}, 0, false });
}

// WireGuard not yet set up; starting it, stopping it and the client files succeed.
void AddWireguardOutputs(SimShellScript& script)
{
    script.Set("[ -f /etc/wireguard/wg0.conf ] && echo 0 || echo 1", { { "1\n" }, 0, false });
    script.SetPrefix("/opt/Hollenvire/App/start-wireguard.sh ", { { "0\n" }, 0, false });
    script.SetPrefix("cat '/opt/wg_store/",
        { { "[Interface]\nAddress = 10.8.0.2/24\nDNS = 10.8.0.1\n\n[Peer]\nEndpoint = 203.0.113.7:51820\n"
            "AllowedIPs = 0.0.0.0/0\n" },
            0, false });
}

} // namespace

SimShellOutput SimShellScript::Find(const std::string& line) const
{
    // An exact line wins over every prefix.
    if (const auto found = m_lines.find(line); found != m_lines.end())
        return found->second;
    // Prefixes are tried in key order, so when two match the lexicographically smaller one wins:
    // for the line abcd with prefixes ab and abc, ab answers.
    for (const auto& [prefix, output] : m_prefixes) {
        if (line.starts_with(prefix))
            return output;
    }
    // No match gives no chunks, so the handler writes nothing.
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
    AddWifiOutputs(script);
    AddModemOutputs(script);
    AddWireguardOutputs(script);
    return script;
}

namespace SimShellCommand {

SimHandler Handler(SimShellScript script)
{
    return [script = std::move(script)](SimConnection& connection) -> std::optional<SimReply> {
        // A failed read ends the handler without writing anything.
        const auto line = connection.Read(SimPayload::FromParameter().SizeFor(connection));
        if (!line)
            return std::nullopt;
        const SimShellOutput output = script.Find(std::string(line->begin(), line->end()));
        for (std::size_t i = 0; i < output.chunks.size(); ++i) {
            const bool last = i + 1 == output.chunks.size();
            // Every chunk is written once, with the pause after each write; an endless output then
            // keeps writing its last chunk, so chunks a and b give a, b, b, b until a write fails.
            do {
                // A failed write means the peer is gone, which is also the only way an endless
                // output ends.
                if (!connection.Write(Bytes(output.chunks[i])))
                    return std::nullopt;
                if (output.pauseMs > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(output.pauseMs));
            } while (last && output.endless);
        }
        // Waits up to kHoldOpenMs for the peer to close instead of returning at once.
        if (output.holdOpen)
            connection.WaitForPeerClose(kHoldOpenMs);
        // No reply is returned on any path; the output has already gone out on the connection.
        return std::nullopt;
    };
}

UnitSimAction Action()
{
    return [](UnitSimContext&, const UnitSimRequest& request) -> std::optional<SimReply> {
        // Built once, on the first call, and shared by every later call.
        static const SimShellScript script = SimShellScript::Default();
        SimReply reply;
        // The whole payload is the line; chunks are joined with no pause, an endless last chunk
        // appears once and holdOpen is ignored.
        for (const std::string& chunk : script.Find(std::string(request.payload.begin(), request.payload.end())).chunks)
            reply.bytes.insert(reply.bytes.end(), chunk.begin(), chunk.end());
        return reply;
    };
}

} // namespace SimShellCommand
