/*
 * Copies a live frame's two picture blocks into buffers the console owns. It checks both blocks
 * before touching the destination, then copies the header fields and picture bytes of each.
 */
#include "console/recording/VideoFrameCopy.h"

namespace {

bool Readable(const ZqvVideoFrameBlock& block)
{
    // A zero length is readable even with null data. A positive length needs data.
    return block.length == 0 || (block.length > 0 && block.data != nullptr);
}

void CopyPicture(VideoFrameCopy::Picture& destination, const ZqvVideoFrameBlock& source)
{
    destination.fields = source;
    // The copied header must not point into the source's buffer, so data and capacity are cleared.
    // The bytes live in the vector instead.
    destination.fields.data = nullptr;
    destination.fields.capacity = 0;
    destination.bytes.assign(source.data, source.data + source.length);
}

} // namespace

bool CopyVideoFrame(VideoFrameCopy& destination, const ZqvVideoFrame& source)
{
    if (!Readable(source.infrared) || !Readable(source.colour))
        return false;
    destination.valid = source.valid;
    CopyPicture(destination.infrared, source.infrared);
    CopyPicture(destination.colour, source.colour);
    return true;
}
