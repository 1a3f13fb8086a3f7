// Any output as the Wi-Fi scan and as the hot-spot status: every accepted network has its six fields,
// radios take turns by device and keep their numbering, and nothing exceeds the network cap.
#include "administration/wifi/WifiListing.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view output(reinterpret_cast<const char*>(data), size);
    const auto radios = WifiListing::ParseScan(output);
    std::size_t networks = 0;
    for (std::size_t i = 0; i < radios.size(); ++i) {
        const WifiRadio& radio = radios[i];
        if (radio.key != "wifi-foo" + std::to_string(i) || radio.device.empty() || radio.networks.empty())
            std::abort();
        if (i > 0 && radios[i - 1].device == radio.device)
            std::abort();
        for (const WifiNetwork& network : radio.networks) {
            if (network.inUse.empty() || network.ssid.empty() || network.signal.empty() || network.security.empty()
                || network.bssid.empty())
                std::abort();
        }
        networks += radio.networks.size();
    }
    if (networks > WifiListing::kMaxNetworks)
        std::abort();
    const WifiHotspotStatus status = WifiListing::ParseHotspotStatus(output);
    if (status.mode.find('\n') != std::string::npos || status.key.find('\n') != std::string::npos)
        std::abort();
    return 0;
}
