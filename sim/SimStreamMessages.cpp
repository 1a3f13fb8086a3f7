/*
 * Builds stream messages as bytes with SimByteWriter: a type word, a size word and a body, or the
 * type alone for a keep-alive.
 */
#include "sim/SimStreamMessages.h"

#include "sim/SimByteWriter.h"

namespace SimMessages {
namespace {

void PutPicture(SimByteWriter& out, const SimPicture& picture)
{
    // Each picture block has 28 bytes before its data, so in a frame body, after the 4-byte valid
    // flag, the infrared length sits at byte 28 and its data at 32.
    out.I32(picture.value1)
        .I32(picture.value2)
        .I32(picture.value3)
        .I64(picture.time)
        .I32(picture.value4)
        .I32(static_cast<int32_t>(picture.bytes.size()))
        .Bytes(picture.bytes);
}

} // namespace

std::vector<uint8_t> KeepAlive()
{
    return SimByteWriter().I32(kMsgKeepAlive).Take();
}

std::vector<uint8_t> Head(int32_t type, int32_t size)
{
    return SimByteWriter().I32(type).I32(size).Take();
}

std::vector<uint8_t> Message(int32_t type, std::span<const uint8_t> body)
{
    return SimByteWriter().I32(type).I32(static_cast<int32_t>(body.size())).Bytes(body).Take();
}

std::vector<uint8_t> FrameBody(const SimFrame& frame)
{
    SimByteWriter body;
    body.I32(frame.valid);
    PutPicture(body, frame.infrared);
    PutPicture(body, frame.colour);
    return body.Take();
}

std::vector<uint8_t> FrameMessage(const SimFrame& frame)
{
    return Message(kMsgLiveFrame, FrameBody(frame));
}

} // namespace SimMessages
