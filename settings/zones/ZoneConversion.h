#pragma once

#include "client/include/PelmarondClient64.h"
#include "console/controls/PictureFit.h"
#include "console/controls/ZoneList.h"

#include <cstdint>
#include <optional>

struct ZonePoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const ZonePoint&, const ZonePoint&) = default;
};

// A frame's size (a negative height stands for top-down rows) or a view's client size.
struct PixelSize {
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// Zone points between a sensor's frame pixels and a live view's client pixels, through the rectangle in
// which the view draws the frame; the bars around it stand for no frame pixel. Each coordinate is
// truncated toward zero. iDirection and iNumPoint are kept; points beyond the 64th are not touched.
class ZoneMapping {
public:
    // Nothing while the frame size is unknown or out of range, or the view has no area.
    static std::optional<ZoneMapping> Make(PixelSize frame, PixelSize view);

    const PictureBox& Picture() const { return m_picture; }
    PixelSize Frame() const { return { m_frameWidth, m_frameRows }; }

    ZonePoint ToView(ZonePoint framePoint) const;
    // A point in the bars is first moved to the nearest pixel of the picture.
    ZonePoint ToFrame(ZonePoint viewPoint) const;
    ZqvZone ZoneToView(const ZqvZone& frameZone) const;
    ZqvZone ZoneToFrame(const ZqvZone& viewZone) const;
    ZoneList ListToView(const ZoneList& frameZones) const;

private:
    ZoneMapping(int32_t frameWidth, int32_t frameRows, PictureBox picture)
        : m_frameWidth(frameWidth)
        , m_frameRows(frameRows)
        , m_picture(picture)
    {
    }

    int32_t m_frameWidth;
    int32_t m_frameRows;
    PictureBox m_picture;
};
