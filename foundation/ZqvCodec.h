#pragma once

#include <cstdint>
#include <vector>

// Byte results end with one extra 0 byte that belongs to the array, so a text result is NUL-terminated.
using ZqvByteArray = std::vector<uint8_t>;

// Standard alphabet with "=" padding, lines of 76 characters joined by CR LF.
bool Base64Encode(const uint8_t* data, int32_t n, ZqvByteArray& out);
// Skips every character outside the alphabet; stops at a 0 character or after n characters.
bool Base64Decode(const char* text, int32_t n, ZqvByteArray& out);
// Optional "0x" prefix, then pairs of digits; a trailing single digit is ignored.
bool HexToBytes(const char* text, int32_t n, ZqvByteArray& out);
