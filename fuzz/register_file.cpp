// Any bytes as a register file. Every entry comes from a line of at most the line limit, and the entries
// written back read again as the same entries.
#include "settings/cameraswitching/RegisterFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const RegisterFile::ReadResult read = RegisterFile::Parse(text);
    if (read.entries.size() + static_cast<std::size_t>(read.longLines) > size / 2 + 1)
        std::abort();
    int32_t leftOut = 0;
    const std::string written = RegisterFile::Format(read.entries, leftOut);
    if (leftOut != 0 || RegisterFile::Parse(written).entries != read.entries)
        std::abort();
    return 0;
}
