#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// IPv4 addresses as the unit's records hold them: the first octet in the lowest byte.

// A dotted quad: exactly four decimal numbers 0-255 joined by ".", without signs, blanks or leading zeros.
std::optional<uint32_t> ParseIpv4(std::string_view text);
std::string FormatIpv4(uint32_t address);
uint8_t FirstOctet(uint32_t address);
uint8_t LastOctet(uint32_t address);

// A host address: neither 0 nor 255.255.255.255, first and last octet 1 to 254.
bool IsValidHostAddress(std::string_view text);
// A netmask: neither 0 nor 255.255.255.255, first octet not 0.
bool IsValidNetmask(std::string_view text);
