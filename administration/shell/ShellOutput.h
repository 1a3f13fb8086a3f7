#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading what a shell line printed.
namespace ShellOutput {

// The most output a window collects of one line; the rest is dropped.
constexpr std::size_t kMaxCollectedBytes = 4u << 20;

// Appends chunk to output, up to kMaxCollectedBytes in all.
void Collect(std::string& output, std::string_view chunk);

// The output's lines without their line ends ("\n", or "\r\n"); a last line without one counts.
std::vector<std::string_view> Lines(std::string_view output);
// The first line; empty for an empty output.
std::string_view FirstLine(std::string_view output);
// The number the output starts with: blanks and line ends, an optional sign, decimal digits. None when
// there are no digits or the number does not fit.
std::optional<int32_t> ReadInteger(std::string_view output);

} // namespace ShellOutput
