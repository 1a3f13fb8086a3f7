/*
 * Builds the shell lines the WireGuard dialog runs and reads the unit's network text into
 * candidate addresses. The user-supplied values are passed through ShellQuote, and DeleteClient
 * passes only an integer.
 */
#include "administration/vpn/WireguardLines.h"

#include "administration/shell/ShellQuote.h"
#include "foundation/ZqvIniFile.h"

#include <cstring>

namespace WireguardLines {

namespace {

constexpr std::string_view kScript = "/opt/Hollenvire/App/start-wireguard.sh";

} // namespace

std::string Enable(std::string_view adapter, std::string_view address)
{
    // The script's own output is discarded and only its exit status is printed, which the dialog
    // reads as an integer.
    return std::string(kScript) + " " + ShellQuote(adapter) + " " + ShellQuote(address) + " > /dev/null 2>&1; echo $?";
}

std::string ShowClient(std::string_view client)
{
    const std::string name(client);
    // The whole path is quoted as one word; for example, "client2" reads
    // /opt/wg_store/client2/client2.conf.
    return "cat " + ShellQuote("/opt/wg_store/" + name + "/" + name + ".conf");
}

std::string DeleteClient(int number)
{
    return std::string(kScript) + " --client-del " + std::to_string(number);
}

} // namespace WireguardLines

namespace WireguardNetwork {

std::vector<WireguardAddress> Addresses(const ZqvNetworkManager& network)
{
    std::vector<WireguardAddress> addresses;
    for (const NetworkAdapterInfo& adapter : network.Adapters) {
        // strnlen bounded by the field size keeps a name with no terminator from being read past
        // its array.
        const std::string name(adapter.Name, strnlen(adapter.Name, sizeof adapter.Name));
        if (name == "wg0" || adapter.NumIpAddress < 1)
            continue;
        const char* address = adapter.addresses[0].Address;
        const std::string first(address, strnlen(address, sizeof adapter.addresses[0].Address));
        if (!first.empty())
            addresses.push_back({ name, first });
    }
    return addresses;
}

ReadResult ReadAddresses(std::string_view text)
{
    constexpr std::size_t kMaxNetworkText = 1u << 20;
    ZqvIniFile ini;
    // The 1 MiB cap (1048576 bytes) keeps the size within int32_t for the parser.
    if (text.size() > kMaxNetworkText || !ini.ParseFromMemory(text.data(), static_cast<int32_t>(text.size())))
        return { {}, "Error ParseFromMemory" };
    ZqvNetworkManager network;
    if (!network.ImportFromIni(ini))
        return { {}, "Error ImportFromIni" };
    return { Addresses(network), std::nullopt };
}

std::optional<int> ClientNumber(std::string_view client)
{
    // Only the last character is read: "client3" gives 3, and "clientX" gives none.
    if (client.empty() || client.back() < '0' || client.back() > '9')
        return std::nullopt;
    return client.back() - '0';
}

} // namespace WireguardNetwork
