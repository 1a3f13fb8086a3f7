#pragma once

#include <cstdint>

#include "client/include/PelmarondClient64.h"

// Message types of the two streams and the readers that turn message bodies into records.

enum ZqvStreamMessageType : int32_t {
    kMessageKeepAlive = 1032,
    kMessageLiveFrame = 3001,
    kMessagePlate = 3003,
    kMessagePlateRead = 4038,
    kMessagePlateTracking = 4073,
};

// Bytes of one picture block's head in a frame body: four values, a time, and the picture length.
inline constexpr int32_t kFrameBlockHeadSize = 28;

// The package kind (kZqvPlateKind*) of a plate-stream message type; 0 for any other type.
int32_t PlateKindOfMessage(int32_t type);

// The body of one stream message, read front to back. Take fails without reading when fewer bytes are left.
class ZqvMessageBody {
public:
    explicit ZqvMessageBody(int32_t size)
        : m_remaining(size)
    {
    }
    virtual ~ZqvMessageBody() = default;

    bool Take(uint8_t* to, int32_t n);
    int32_t Remaining() const { return m_remaining; }

protected:
    virtual bool Fill(uint8_t* to, int32_t n) = 0;

private:
    int32_t m_remaining;
};

// A body held in memory.
class ZqvMemoryBody final : public ZqvMessageBody {
public:
    ZqvMemoryBody(const uint8_t* bytes, int32_t n)
        : ZqvMessageBody(n)
        , m_next(bytes)
    {
    }

protected:
    bool Fill(uint8_t* to, int32_t n) override;

private:
    const uint8_t* m_next;
};

// Fills frame from a live frame body, reading the pictures straight into the frame's buffers. Returns the
// bytes it used, 0 when the valid flag is not 1, -1 when the body is cut short, announces a negative picture
// length, or a picture buffer cannot be allocated. Picture buffers grow to the exact picture size and never
// shrink. Bytes behind the pictures are left in the body.
int32_t DeserializeVideoFrame(ZqvVideoFrame& frame, ZqvMessageBody& body);
int32_t DeserializeVideoFrame(ZqvVideoFrame& frame, const uint8_t* body, int32_t n);

// Copies a plate message body into package; the data buffer grows to n + 1024 bytes when it is too small.
// False (package emptied) for a size outside 0 to kMaxStreamMessageSize or when the allocation fails.
bool FillPlatePackage(ZqvPlatePackage& package, const uint8_t* body, int32_t n, int32_t kind);

// Records as the pools hold them when they are made, and the release of their buffers.
void InitRecord(ZqvVideoFrame& frame);
void InitRecord(ZqvPlatePackage& package);
void FreeRecordBuffers(ZqvVideoFrame& frame);
void FreeRecordBuffers(ZqvPlatePackage& package);
