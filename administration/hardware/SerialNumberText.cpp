/*
 * Turns a board's 256-byte serial block into text and decides whether an edited serial number
 * should be sent.
 */
#include "administration/hardware/SerialNumberText.h"

#include <cstring>
#include <strings.h>

std::string SerialNumberOf(const SerialNumberBlock& block)
{
    return std::string(block.data(), strnlen(block.data(), block.size()));
}

bool SerialNumberChanged(const std::string& shown, const std::string& edited)
{
    // Sizes are compared first because strncasecmp checks only shown.size() characters: "ab12" and
    // "AB12" count as unchanged, but "ab12" and "ab123" do not.
    return shown.size() != edited.size() || strncasecmp(shown.c_str(), edited.c_str(), shown.size()) != 0;
}
