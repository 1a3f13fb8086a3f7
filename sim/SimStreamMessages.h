#pragma once

#include "sim/SimCommandIds.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// One picture block of a live frame.
struct SimPicture {
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int64_t time = 0;
    int32_t value4 = 0;
    std::vector<uint8_t> bytes;
};

// A live frame as the unit sends it: the valid flag, the infrared and the colour picture.
struct SimFrame {
    int32_t valid = 1;
    SimPicture infrared;
    SimPicture colour;
};

// Stream messages: an int32 type (kMsg* of SimCommandIds.h); all but the keep-alive then an int32 size and
// size bytes.
namespace SimMessages {

constexpr int32_t kMaxSize = 0x500000;

// Offsets in a frame body.
constexpr std::size_t kInfraredLengthAt = 28;
constexpr std::size_t kPictureHead = 32;

std::vector<uint8_t> KeepAlive();
// Type and size only; size need not match what follows (malformed messages).
std::vector<uint8_t> Head(int32_t type, int32_t size);
// Type, the body's size and the body.
std::vector<uint8_t> Message(int32_t type, std::span<const uint8_t> body);
std::vector<uint8_t> FrameBody(const SimFrame& frame);
std::vector<uint8_t> FrameMessage(const SimFrame& frame);

} // namespace SimMessages
