#pragma once

#include <cstdint>
#include <string>

// The system's keyed byte scrambler. Both ends of an exchange must use the same key and checksum substitute.
struct ZqvScramblerKey {
    std::string key;
    uint8_t checksumSubstitute = 0;
};

// Each returns false (and count 0) for an empty key.
bool ScrambleBytes(const ZqvScramblerKey& key, const uint8_t* plain, int32_t n, uint8_t* out, int32_t& count);
bool UnscrambleBytes(const ZqvScramblerKey& key, const uint8_t* scrambled, int32_t n, uint8_t* out, int32_t& count);
