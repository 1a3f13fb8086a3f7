// Any bytes into the base64 decoder; whatever it decodes must encode and decode back to the same bytes.
#include "foundation/ZqvCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() / 2))
        return 0;
    ZqvByteArray decoded;
    if (!Base64Decode(reinterpret_cast<const char*>(data), static_cast<int32_t>(size), decoded))
        std::abort();
    if (decoded.empty() || decoded.back() != 0 || decoded.size() > size + 1)
        std::abort();

    ZqvByteArray encoded;
    ZqvByteArray again;
    if (!Base64Encode(decoded.data(), static_cast<int32_t>(decoded.size() - 1), encoded))
        std::abort();
    Base64Decode(reinterpret_cast<const char*>(encoded.data()), static_cast<int32_t>(encoded.size()), again);
    if (again != decoded)
        std::abort();
    return 0;
}
