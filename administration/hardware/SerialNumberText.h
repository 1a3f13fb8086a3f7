#pragma once

#include <array>
#include <string>

// The 256-byte block in which the boards carry a serial number: the text up to its first 0 byte.
using SerialNumberBlock = std::array<char, 256>;
std::string SerialNumberOf(const SerialNumberBlock& block);

// Whether an edited number differs from the shown one other than in letter case (only then is it sent).
bool SerialNumberChanged(const std::string& shown, const std::string& edited);
