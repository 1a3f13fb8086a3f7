#pragma once

#include <cstdint>

class CBmpStatic;

// What a window that borrows the live video needs of the live-video worker, which owns the two view
// workers (stream 0 infrared, 1 colour).
class LiveVideoFeed {
public:
    virtual ~LiveVideoFeed() = default;

    // Points the live worker's and the view worker's target of one stream at view; null = none.
    virtual void SetStreamTarget(int32_t stream, CBmpStatic* view) = 0;
    // The ruler value handed to the views with every frame.
    virtual void SetRuler(int32_t ruler) = 0;
    // True from the moment the stream's view worker takes its target until it has handed the frame over,
    // so that a view whose target was cleared and which sees false is no longer used.
    virtual bool IsStreamDrawing(int32_t stream) const = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
};
