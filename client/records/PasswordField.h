#pragma once

#include "foundation/ZqvScrambler.h"

#include <string>
#include <string_view>

// The e-mail password's INI form: the scrambled bytes as upper-case hexadecimal digits.

// An empty password gives an empty value. False when the key cannot scramble (an empty key).
bool EncodePasswordField(std::string_view plain, const ZqvScramblerKey& key, std::string& hex);
// Accepts upper or lower case and a "0x" prefix. False when the key cannot unscramble.
bool DecodePasswordField(std::string_view hex, const ZqvScramblerKey& key, std::string& plain);
