// Any bytes into the tokenizer. The first byte picks how many of the next bytes are delimiters; the rest is
// the text. Tokens are never empty, hold no delimiter, and together are no longer than the text.
#include "foundation/ZqvStrTok.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t delimiterCount = std::min<std::size_t>(data[0] % 4u, size - 1);
    const std::string delimiters(reinterpret_cast<const char*>(data + 1), delimiterCount);
    const std::string text(reinterpret_cast<const char*>(data + 1 + delimiterCount), size - 1 - delimiterCount);

    ZqvStrTok tokenizer(text, delimiters);
    std::size_t total = 0;
    for (std::string token = tokenizer.NextToken(); !token.empty(); token = tokenizer.NextToken()) {
        total += token.size();
        if (total > text.size() || token.find_first_of(delimiters) != std::string::npos
            || token.find('\0') != std::string::npos)
            std::abort();
    }
    return 0;
}
