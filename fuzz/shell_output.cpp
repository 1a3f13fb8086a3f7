// Any output through the readers of result lines: the lines hold no line feed, and a number read is
// the one its text spells.
#include "administration/shell/ShellOutput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view output(reinterpret_cast<const char*>(data), size);
    for (const std::string_view line : ShellOutput::Lines(output)) {
        if (line.find('\n') != std::string_view::npos)
            std::abort();
    }
    if (const auto value = ShellOutput::ReadInteger(output)) {
        const std::string text = std::to_string(*value);
        const std::size_t start = output.find_first_not_of(" \t\r\n");
        std::string_view rest = output.substr(start);
        if (rest.front() == '+')
            rest.remove_prefix(1);
        // The digits may carry leading zeros ("007"); the value must match them.
        const std::size_t digits = rest.find_first_not_of("-0123456789");
        const std::string spelled(rest.substr(0, digits));
        if (std::stoll(spelled) != *value)
            std::abort();
    }
    return 0;
}
