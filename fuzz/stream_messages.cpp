// Stream messages as a receiver reads them (type, size, body), each body given to the frame or the plate
// reader. Records live across the messages of one input, so their buffers grow and are reused as in a pool.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "client/ClientLimits.h"
#include "client/streams/ZqvStreamMessages.h"
#include "foundation/ZqvLittleEndian.h"

namespace {

// A block's length must lie within 0 and its capacity, and any nonzero capacity must come with a
// buffer.
void CheckBlock(const ZqvVideoFrameBlock& block)
{
    if (block.length < 0 || block.length > block.capacity || (block.capacity > 0 && block.data == nullptr))
        std::abort();
}

// Here used is what DeserializeVideoFrame returned, and a positive value means a frame was
// decoded. It may not exceed the message length and must equal 60 plus both block lengths;
// infrared 100 and colour 200 give 360.
void CheckFrame(const ZqvVideoFrame& frame, int32_t used, int32_t length)
{
    CheckBlock(frame.infrared);
    CheckBlock(frame.colour);
    if (used > 0 && (used > length || used != 60 + frame.infrared.length + frame.colour.length))
        std::abort();
}

// Summary byte i copies body byte kZqvPlateSummaryFromBody+i only for the char-height kind, and
// only while that index is inside the body. Every other summary byte must be zero. For example, a
// body two bytes past that offset fills the first two summary bytes.
void CheckPackage(const ZqvPlatePackage& package, int32_t length, int32_t kind)
{
    if (package.length != length || package.kind != kind || package.capacity < length)
        std::abort();
    for (size_t i = 0; i < sizeof package.summary; ++i) {
        const bool fromBody
            = kind == kZqvPlateKindCharHeight && kZqvPlateSummaryFromBody + static_cast<int32_t>(i) < length;
        if (package.summary[i] != (fromBody ? package.data[kZqvPlateSummaryFromBody + static_cast<int32_t>(i)] : 0))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // These records live for the whole input, so their buffers grow and are reused across
    // messages.
    ZqvVideoFrame frame;
    ZqvPlatePackage package;
    InitRecord(frame);
    InitRecord(package);
    // The loop needs four bytes for a type. The checks below keep at within size, so size - at
    // cannot wrap.
    for (size_t at = 0; size - at >= 4;) {
        const int32_t type = le::GetI32(data + at);
        at += 4;
        // A keep-alive message has a type only, with no size or body.
        if (type == kMessageKeepAlive)
            continue;
        const int32_t kind = PlateKindOfMessage(type);
        // A type that is neither a live frame nor a plate kind ends the input, as does a missing
        // size field.
        if ((type != kMessageLiveFrame && kind == 0) || size - at < 4)
            break;
        const int32_t length = le::GetI32(data + at);
        at += 4;
        // A negative or oversized length, or one beyond the bytes left, stops the walk before any
        // body is read.
        if (length < 0 || length > kMaxStreamMessageSize || static_cast<size_t>(length) > size - at)
            break;
        if (type == kMessageLiveFrame)
            CheckFrame(frame, DeserializeVideoFrame(frame, data + at, length), length);
        else if (FillPlatePackage(package, data + at, length, kind))
            CheckPackage(package, length, kind);
        at += static_cast<size_t>(length);
    }
    // The buffers outlived the loop, so they are freed once at the end.
    FreeRecordBuffers(frame);
    FreeRecordBuffers(package);
    return 0;
}
