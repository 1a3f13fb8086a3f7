#pragma once

#include "foundation/ZqvNetworkManager.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The lines of the WireGuard dialog; every value is quoted for the unit's shell.
namespace WireguardLines {

// Prints 0 when the unit has a WireGuard configuration, else 1.
inline constexpr std::string_view kProbe = "[ -f /etc/wireguard/wg0.conf ] && echo 0 || echo 1";
inline constexpr std::string_view kDisable = "/opt/Hollenvire/App/start-wireguard.sh --clear > /dev/null 2>&1; echo $?";

// Starts the service on the adapter and its address; prints the script's exit status.
std::string Enable(std::string_view adapter, std::string_view address);
// Prints the client's configuration file.
std::string ShowClient(std::string_view client);
std::string DeleteClient(int number);

} // namespace WireguardLines

// An address the service may be started on: the first address of an adapter.
struct WireguardAddress {
    std::string adapter;
    std::string address;
};

namespace WireguardNetwork {

// The first address of every adapter but the tunnel "wg0", in adapter order; adapters without an
// address are left out.
std::vector<WireguardAddress> Addresses(const ZqvNetworkManager& network);
// The unit's network-configuration text read into addresses; on failure the dialog's text for it.
struct ReadResult {
    std::vector<WireguardAddress> addresses;
    std::optional<std::string> error;
};
ReadResult ReadAddresses(std::string_view text);

// The clients the service offers when it is active.
inline constexpr const char* kClients[] = { "client1", "client2", "client3" };
// The number a client's name ends with (client3 gives 3); none when it ends otherwise.
std::optional<int> ClientNumber(std::string_view client);

} // namespace WireguardNetwork
