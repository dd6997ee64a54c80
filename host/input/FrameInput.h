// FrameInput: what the player did since the last frame, gathered from the window's events as a
// plain value: taps and scrolls at pixels of the frame, typing, and whether the window was asked to
// close. The frame step reads it; a test or a browser page can make one as well.
#pragma once

#include <vector>

#include "host/input/TextInputEvent.h"
#include "platform/ScreenRect.h"

struct FrameInput {
    // A wheel turn or a drag over a pixel, by deltaPixels (positive shows what lies further down);
    // a drag is reported over the point where it started.
    struct Scroll {
        Vec2 at;
        float deltaPixels = 0.0f;
    };

    std::vector<Vec2> taps;
    std::vector<Scroll> scrolls;
    std::vector<TextInputEvent> typed;
    bool quit = false;

    bool HasActions() const { return !taps.empty() || !scrolls.empty() || !typed.empty(); }
};
