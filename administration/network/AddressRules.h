#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/Ipv4Text.h"

// The address rules of the network dialogs, on addresses as the unit's records hold them (network byte
// order: the first octet in the lowest byte).

uint8_t FirstOctet(uint32_t address);
uint8_t LastOctet(uint32_t address);

// A host address: neither 0 nor 255.255.255.255, first and last octet 1 to 254.
bool IsValidHostAddress(std::string_view text);
// A netmask: neither 0 nor 255.255.255.255, first octet not 0.
bool IsValidNetmask(std::string_view text);
