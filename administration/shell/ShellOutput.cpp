/*
 * Helpers that read collected shell output: one caps how much is collected, the others split it
 * into lines, take the first line and read a leading integer; the views they return point into the
 * caller's string.
 */
#include "administration/shell/ShellOutput.h"

#include <charconv>

namespace ShellOutput {

void Collect(std::string& output, std::string_view chunk)
{
    // Example: with output 10 bytes short of the 4 MiB cap, room is 10 and the rest of chunk is
    // dropped.
    const std::size_t room = output.size() < kMaxCollectedBytes ? kMaxCollectedBytes - output.size() : 0;
    output.append(chunk.substr(0, room));
}

std::vector<std::string_view> Lines(std::string_view output)
{
    std::vector<std::string_view> lines;
    // A trailing "\n" adds no empty last line: "a\n" gives ["a"], while "a\n\nb" gives ["a", "",
    // "b"].
    while (!output.empty()) {
        const std::size_t end = output.find('\n');
        std::string_view line = output.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        output.remove_prefix(end + 1);
    }
    return lines;
}

std::string_view FirstLine(std::string_view output)
{
    const auto lines = Lines(output);
    return lines.empty() ? std::string_view() : lines.front();
}

std::optional<int32_t> ReadInteger(std::string_view output)
{
    const std::size_t start = output.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return std::nullopt;
    output.remove_prefix(start);
    // The plus sign is skipped here because from_chars does not accept one; "  +42x" gives 42.
    if (output.front() == '+')
        output.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(output.data(), output.data() + output.size(), value);
    // Digits that do not fit in int32_t give result_out_of_range, and therefore none.
    if (error != std::errc())
        return std::nullopt;
    return value;
}

} // namespace ShellOutput
