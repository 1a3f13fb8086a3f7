// Any bytes as IPv4 text. An accepted text is exactly what formatting its address gives back, and inet_pton
// accepts the same texts.
#include "foundation/Ipv4Text.h"

#include <arpa/inet.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto address = ParseIpv4(text);
    if (address && FormatIpv4(*address) != text)
        std::abort();
    if (text.find('\0') == std::string_view::npos) {
        in_addr reference {};
        const bool accepted = inet_pton(AF_INET, std::string(text).c_str(), &reference) == 1;
        if (accepted != address.has_value() || (accepted && reference.s_addr != *address))
            std::abort();
    }
    return 0;
}
