/*
 * Pins the stream messages' wire bytes. A keep-alive is four bytes; every other message is an id
 * word and a length word, both little-endian, followed by the body. A frame body is a valid word
 * and then two pictures, infrared then colour, each made of three words, an eight-byte time, a
 * word, a length word and the picture bytes.
 */
#include "sim/SimStreamMessages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

TEST(SimMessages, KeepAliveAndHead)
{
    EXPECT_EQ(SimMessages::KeepAlive(), (Bytes { 0x08, 0x04, 0, 0 }));
    // A length of -1 is written as four 0xFF bytes.
    EXPECT_EQ(SimMessages::Head(kMsgLiveFrame, -1), (Bytes { 0xB9, 0x0B, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF }));
    EXPECT_EQ(SimMessages::Message(kMsgTrackingData, Bytes { 9 }), (Bytes { 0xE9, 0x0F, 0, 0, 1, 0, 0, 0, 9 }));
}

TEST(SimMessages, FrameBodyFollowsTheTable)
{
    SimFrame frame;
    frame.infrared = { 1, 2, 3, 0x0102030405060708, 4, { 0xAA, 0xBB } };
    frame.colour = { -1, 5, 6, -2, 7, { 0xCC } };
    const Bytes expected = {
        1, 0, 0, 0, // valid
        1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, // infrared values 1-3
        8, 7, 6, 5, 4, 3, 2, 1, // infrared time
        4, 0, 0, 0, 2, 0, 0, 0, 0xAA, 0xBB, // value 4, L1, picture
        0xFF, 0xFF, 0xFF, 0xFF, 5, 0, 0, 0, 6, 0, 0, 0, // colour values 1-3
        0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, // colour time
        7, 0, 0, 0, 1, 0, 0, 0, 0xCC, // value 4, L2, picture
    };
    EXPECT_EQ(SimMessages::FrameBody(frame), expected);
    // 4 + 2 * (12 + 8 + 4 + 4) = 60 fixed bytes, plus the pictures' 2 and 1 bytes.
    EXPECT_EQ(expected.size(), 60u + 2 + 1);
    // Offset 28 = 4 + 12 + 8 + 4 holds the infrared picture's length.
    EXPECT_EQ(expected[SimMessages::kInfraredLengthAt], 2);

    const Bytes message = SimMessages::FrameMessage(frame);
    // The head's length word is the body's 63 bytes.
    EXPECT_EQ(Bytes(message.begin(), message.begin() + 8), (Bytes { 0xB9, 0x0B, 0, 0, 63, 0, 0, 0 }));
    EXPECT_EQ(Bytes(message.begin() + 8, message.end()), expected);
}

} // namespace
