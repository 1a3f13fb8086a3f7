#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Dotted IPv4 text as inet_pton takes it: exactly four decimal numbers 0 to 255 joined by dots, without
// leading zeros, signs or blanks. Addresses are in network byte order (the first number in the first byte).

// The address of text; none for any other text.
std::optional<uint32_t> ParseIpv4(std::string_view text);

// The dotted text of an address.
std::string FormatIpv4(uint32_t address);
