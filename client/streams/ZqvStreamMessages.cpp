/*
 * Turns stream message bodies into records. Bodies are read front to back through
 * ZqvMessageBody::Take, which checks each count against the bytes left before the derived class's
 * Fill copies them. DeserializeVideoFrame reads a valid flag and two picture blocks, each a
 * 28-byte head followed by its picture, into buffers grown by Reserve. FillPlatePackage copies a
 * plate body whole. The other functions map message types to package kinds and set up or free
 * records.
 */
#include "client/streams/ZqvStreamMessages.h"

#include <cstdlib>
#include <cstring>

#include "client/ClientLimits.h"
#include "foundation/ZqvLittleEndian.h"

namespace {

// Makes buffer hold at least n bytes, replacing it when it is smaller; false when the allocation fails.
bool Reserve(uint8_t*& buffer, int32_t& capacity, int32_t n)
{
    // The old contents are not kept, because the buffer is freed before the new one is allocated;
    // this suits callers that overwrite it whole. On failure capacity drops to 0, so the next call
    // allocates again.
    if (n <= capacity)
        return true;
    std::free(buffer);
    buffer = static_cast<uint8_t*>(std::malloc(static_cast<std::size_t>(n)));
    capacity = buffer != nullptr ? n : 0;
    return buffer != nullptr;
}

// Takes the values of a picture block from its head, then its picture from the body; false when the body
// ends inside the picture.
bool ReadBlock(ZqvVideoFrameBlock& block, const uint8_t* head, ZqvMessageBody& body)
{
    block.value1 = le::GetI32(head);
    block.value2 = le::GetI32(head + 4);
    block.value3 = le::GetI32(head + 8);
    block.time = le::GetI64(head + 12);
    block.value4 = le::GetI32(head + 20);
    const int32_t length = le::GetI32(head + 24);
    block.length = 0;
    // The length is checked against the bytes left before anything is allocated, so a cut-off body
    // never triggers an allocation; block.length stays 0 on any failure.
    if (length < 0 || length > body.Remaining() || !Reserve(block.data, block.capacity, length)
        || !body.Take(block.data, length))
        return false;
    block.length = length;
    return true;
}

} // namespace

int32_t PlateKindOfMessage(int32_t type)
{
    switch (type) {
    case kMessagePlate:
        return kZqvPlateKindPlateRecord;
    case kMessagePlateRead:
        return kZqvPlateKindCharHeight;
    case kMessagePlateTracking:
        return kZqvPlateKindTrackingData;
    default:
        return 0;
    }
}

bool ZqvMessageBody::Take(uint8_t* to, int32_t n)
{
    if (n < 0 || n > m_remaining)
        return false;
    // m_remaining drops before Fill runs, so the bytes count as taken even when Fill fails; an n
    // of 0 never calls Fill.
    m_remaining -= n;
    return n == 0 || Fill(to, n);
}

bool ZqvMemoryBody::Fill(uint8_t* to, int32_t n)
{
    std::memcpy(to, m_next, static_cast<std::size_t>(n));
    m_next += n;
    return true;
}

int32_t DeserializeVideoFrame(ZqvVideoFrame& frame, ZqvMessageBody& body)
{
    const int32_t size = body.Remaining();
    // The valid flag and the infrared head are taken together when the body holds them.
    uint8_t head[4 + kFrameBlockHeadSize];
    const int32_t first = size < static_cast<int32_t>(sizeof head) ? size : static_cast<int32_t>(sizeof head);
    if (first < 4 || !body.Take(head, first))
        return -1;
    frame.valid = le::GetI32(head);
    // A flag other than 1 returns 0 with up to 32 bytes already taken and the rest left in the
    // body.
    if (frame.valid != 1)
        return 0;
    if (first < static_cast<int32_t>(sizeof head) || !ReadBlock(frame.infrared, head + 4, body)
        || !body.Take(head, kFrameBlockHeadSize) || !ReadBlock(frame.colour, head, body))
        return -1;
    // Example: a flag, a 28-byte head, a 100-byte picture, a 28-byte head and a 200-byte picture
    // make 360 bytes, and 360 is returned; any bytes after them stay in the body.
    return size - body.Remaining();
}

int32_t DeserializeVideoFrame(ZqvVideoFrame& frame, const uint8_t* body, int32_t n)
{
    ZqvMemoryBody memory(body, n);
    return DeserializeVideoFrame(frame, memory);
}

bool FillPlatePackage(ZqvPlatePackage& package, const uint8_t* body, int32_t n, int32_t kind)
{
    if (n < 0 || n > kMaxStreamMessageSize) {
        package.length = 0;
        return false;
    }
    // The extra 1024 bytes let slightly larger later bodies reuse the buffer; for example, n of
    // 5000 with a capacity of 4000 grows the buffer to 6024.
    if (n > package.capacity && !Reserve(package.data, package.capacity, n + 1024)) {
        package.length = 0;
        return false;
    }
    if (n > 0)
        std::memcpy(package.data, body, static_cast<std::size_t>(n));
    package.length = n;
    package.kind = kind;
    // The summary is zeroed first, so a short body leaves its tail zero and every other kind
    // leaves it all zero.
    std::memset(package.summary, 0, sizeof package.summary);
    if (kind == kZqvPlateKindCharHeight && n > kZqvPlateSummaryFromBody) {
        const int32_t available = n - kZqvPlateSummaryFromBody;
        const int32_t copied = available < static_cast<int32_t>(sizeof package.summary)
            ? available
            : static_cast<int32_t>(sizeof package.summary);
        std::memcpy(package.summary, body + kZqvPlateSummaryFromBody, static_cast<std::size_t>(copied));
    }
    return true;
}

void InitRecord(ZqvVideoFrame& frame)
{
    frame = ZqvVideoFrame {};
    frame.valid = 1;
}

void InitRecord(ZqvPlatePackage& package)
{
    package = ZqvPlatePackage {};
    package.kind = kZqvPlateKindPlateRecord;
}

void FreeRecordBuffers(ZqvVideoFrame& frame)
{
    std::free(frame.infrared.data);
    std::free(frame.colour.data);
    frame.infrared.data = nullptr;
    frame.colour.data = nullptr;
}

void FreeRecordBuffers(ZqvPlatePackage& package)
{
    std::free(package.data);
    package.data = nullptr;
}
