#pragma once
// Where the live view puts a frame, in plain C++ so that code without Qt (the zone editor's conversions)
// goes through the very rectangle the view draws.

#include <cstdint>
#include <cstdlib>

// Largest frame side the live view accepts; larger frames are ignored.
inline constexpr int kMaxFrameSide = 16384;

struct PictureBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PictureBox&, const PictureBox&) = default;
};

inline bool FrameSizeUsable(int frameWidth, int frameHeight)
{
    return frameWidth > 0 && frameWidth <= kMaxFrameSide && frameHeight != 0 && std::abs(frameHeight) <= kMaxFrameSide;
}

// A frame of frameWidth x |frameHeight| pixels fitted into an area: aspect kept, centred, the bars beside
// it left over. Empty when either size is empty or the frame size is out of range.
inline PictureBox FitFrameBox(int areaWidth, int areaHeight, int frameWidth, int frameHeight)
{
    if (areaWidth <= 0 || areaHeight <= 0 || !FrameSizeUsable(frameWidth, frameHeight))
        return {};
    const double areaAspect = static_cast<double>(areaWidth) / areaHeight;
    const double frameAspect = static_cast<double>(frameWidth) / std::abs(frameHeight);
    int width = areaWidth;
    int height = areaHeight;
    if (areaAspect > frameAspect)
        width = static_cast<int>(frameAspect * areaHeight);
    else
        height = static_cast<int>(areaWidth / frameAspect);
    const int x = static_cast<int>((areaWidth - width) * 0.5);
    const int y = static_cast<int>((areaHeight - height) * 0.5);
    return { x, y, width, height };
}
