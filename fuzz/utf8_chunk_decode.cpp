// Any bytes, split in two at a point the first byte chooses, through the chunk decoder: the text must
// be the same as for the whole output at once, and must decode to itself (valid UTF-8).
#include "administration/shell/Utf8ChunkDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string DecodeInChunks(std::string_view bytes, std::size_t split)
{
    Utf8ChunkDecoder decoder;
    std::string text = decoder.Decode(bytes.substr(0, split));
    text += decoder.Decode(bytes.substr(split));
    return text + decoder.Finish();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t split = static_cast<std::size_t>(data[0]) % (bytes.size() + 1);
    const std::string whole = DecodeInChunks(bytes, 0);
    if (DecodeInChunks(bytes, split) != whole)
        std::abort();
    if (DecodeInChunks(whole, whole.size() / 2) != whole)
        std::abort();
    return 0;
}
