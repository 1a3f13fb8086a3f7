#pragma once

#include "administration/shell/ShellExchange.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ShellLines {

// Lines of the console-log window.
inline constexpr std::string_view kRealtimeLog = "tail -f /opt/Hollenvire/App/Logfile/Hollenvire.log";
inline constexpr std::string_view kArp = "printf \"=== Output of: ip neighbour ===\\n\"; ip neighbour";
inline constexpr std::string_view kUpdateOperatingSystem
    = "export DEBIAN_FRONTEND=noninteractive && apt-get update -y && apt-get upgrade -y && "
      "apt-get dist-upgrade -y && apt autoremove -y";

// A host name: 1 to 253 letters, digits, dots and hyphens.
bool IsHostName(std::string_view host);

// The Internet probe: an HTTP/1.0 request for the root page of host, sent with nc (at most 10 s of
// silence), printing "Online" when nc succeeded, else "Offline". None when host is not a host name.
std::optional<std::string> InternetProbe(std::string_view host);

} // namespace ShellLines

// Where and how long the Internet probe asks.
struct InternetProbeSettings {
    std::string host = "www.example.com";
    // How long the probe's answer may take in all; nc gives up after 10 s.
    int32_t answerTimeoutMs = 15000;
};

struct InternetProbeResult {
    bool online = false;
    std::optional<std::string> error; // a failure of the exchange (console-log texts)
};

// Runs the probe on the unit at address and reads its answer: up to 10 bytes, until the unit closes
// or the answer's time-out passes. Online only for exactly "Online\n".
InternetProbeResult CheckInternet(std::string_view address, const InternetProbeSettings& probe,
    const ShellSettings& settings = {}, uint16_t port = ShellExchange::kPort);
// The same on the caller's socket, which another thread may shut down to end the probe early.
InternetProbeResult CheckInternet(ZqvSocket& socket, std::string_view address, const InternetProbeSettings& probe,
    const ShellSettings& settings = {}, uint16_t port = ShellExchange::kPort);
