// Any bytes into the hex decoder: one byte per whole pair after the optional prefix, then the 0 byte.
#include "foundation/ZqvCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        return 0;
    ZqvByteArray out;
    if (!HexToBytes(reinterpret_cast<const char*>(data), static_cast<int32_t>(size), out))
        std::abort();
    const bool prefixed = size >= 2 && data[0] == '0' && (data[1] == 'x' || data[1] == 'X');
    const std::size_t digits = size - (prefixed ? 2 : 0);
    if (out.size() != digits / 2 + 1 || out.back() != 0)
        std::abort();
    return 0;
}
