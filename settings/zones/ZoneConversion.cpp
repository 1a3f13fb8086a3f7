/*
 * Converts zone points between a sensor's frame pixels and a view's client pixels by linear
 * scaling through the rectangle that FitFrameBox places in the view. 64-bit products are clamped
 * back to int32. Make builds the mapping, and the zone and list converters apply ToView or ToFrame
 * point by point.
 */
#include "settings/zones/ZoneConversion.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

int32_t ToInt32(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// offset + trunc(coordinate x to / from)
int32_t Scale(int32_t coordinate, int32_t to, int32_t from, int32_t offset)
{
    // For example, a 1280-wide frame drawn 640 wide at x 80 maps x 1000 to 80 + 1000 * 640 / 1280
    // = 580.
    return ToInt32(offset + static_cast<int64_t>(coordinate) * to / from);
}

template <class Convert> ZqvZone ConvertPoints(const ZqvZone& zone, Convert convert)
{
    ZqvZone converted = zone;
    // A negative count converts no point, and a larger one converts only the first kMaxPoints; the
    // copy keeps every other field as it was.
    const int32_t count = std::clamp(zone.iNumPoint, 0, ZoneList::kMaxPoints);
    for (int32_t i = 0; i < count; ++i) {
        const ZonePoint point = convert(ZonePoint { zone.PointX[i], zone.PointY[i] });
        converted.PointX[i] = point.x;
        converted.PointY[i] = point.y;
    }
    return converted;
}

} // namespace

std::optional<ZoneMapping> ZoneMapping::Make(PixelSize frame, PixelSize view)
{
    // An empty picture gives no mapping, so CanEdit stays false.
    const PictureBox picture = FitFrameBox(view.width, view.height, frame.width, frame.height);
    if (picture.Empty())
        return std::nullopt;
    // Only the row count matters for scaling, so a top-down height of -480 counts as 480 rows.
    return ZoneMapping(frame.width, std::abs(frame.height), picture);
}

ZonePoint ZoneMapping::ToView(ZonePoint framePoint) const
{
    return { Scale(framePoint.x, m_picture.width, m_frameWidth, m_picture.x),
        Scale(framePoint.y, m_picture.height, m_frameRows, m_picture.y) };
}

ZonePoint ZoneMapping::ToFrame(ZonePoint viewPoint) const
{
    const auto inside = [](int32_t coordinate, int32_t offset, int32_t side) {
        // The offset is removed first, then the value is held inside the picture. With the picture
        // at x 80 and 640 wide, view x 20 becomes 0, and view x 800 becomes 639, which maps to 639
        // * 1280 / 640 = 1278 in a 1280-wide frame.
        return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(coordinate) - offset, 0, side - 1));
    };
    return { Scale(inside(viewPoint.x, m_picture.x, m_picture.width), m_frameWidth, m_picture.width, 0),
        Scale(inside(viewPoint.y, m_picture.y, m_picture.height), m_frameRows, m_picture.height, 0) };
}

ZqvZone ZoneMapping::ZoneToView(const ZqvZone& frameZone) const
{
    return ConvertPoints(frameZone, [this](ZonePoint point) { return ToView(point); });
}

ZqvZone ZoneMapping::ZoneToFrame(const ZqvZone& viewZone) const
{
    return ConvertPoints(viewZone, [this](ZonePoint point) { return ToFrame(point); });
}

ZoneList ZoneMapping::ListToView(const ZoneList& frameZones) const
{
    ZoneList view;
    for (const ZqvZone& zone : frameZones)
        view.Append(ZoneToView(zone));
    return view;
}
