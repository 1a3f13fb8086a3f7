/*
 * FeedFake stands in for LiveVideoFeed. Each call is logged in calls as short text, with the last
 * target view kept per stream. It also keeps the ruler value, the paused flag and a count of
 * resumes, so the tests can check exactly what the lender asked of the worker and in what order.
 */
#pragma once

#include "console/controls/LiveVideoFeed.h"

#include <string>
#include <vector>

// Records what is asked of the live-video worker.
class FeedFake final : public LiveVideoFeed {
public:
    std::vector<std::string> calls;
    CBmpStatic* targets[2] = {};
    int ruler = 0;
    bool paused = true;
    int resumes = 0;
    // IsStreamDrawing answers true this many times, then false; -1 = always true.
    mutable int drawingAnswers = 0;

    void SetStreamTarget(int32_t stream, CBmpStatic* view) override
    {
        targets[stream] = view;
        calls.push_back("target " + std::to_string(stream) + (view != nullptr ? " view" : " none"));
    }
    void SetRuler(int32_t value) override { ruler = value; }
    bool IsStreamDrawing(int32_t stream) const override
    {
        const_cast<FeedFake*>(this)->calls.push_back("drawing? " + std::to_string(stream));
        if (drawingAnswers == 0)
            return false;
        if (drawingAnswers > 0)
            --drawingAnswers;
        return true;
    }
    void Pause() override
    {
        paused = true;
        calls.emplace_back("pause");
    }
    void Resume() override
    {
        paused = false;
        ++resumes;
        calls.emplace_back("resume");
    }
};
