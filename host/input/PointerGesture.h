// PointerGesture: tells a tap from a drag for one mouse button or finger. A press and release that
// stays within a few pixels is a tap; once it moves further it is a drag that scrolls, and its
// release is no tap.
#pragma once

#include <optional>

#include "platform/ScreenRect.h"

class PointerGesture {
public:
    // How far, in pixels, a press may wander and still be a tap.
    static constexpr float TapSlop = 8.0f;

    void Press(Vec2 pixel);
    // While dragging, the scroll since the last move (positive when the pointer goes up, which
    // shows what lies further down); empty while the pointer is up or still within the slop.
    std::optional<float> Move(Vec2 pixel);
    // Where the press was, when it ends as a tap.
    std::optional<Vec2> Release();
    // Where the pointer went down; empty while it is up.
    std::optional<Vec2> GetPressedAt() const { return _pressedAt; }

private:
    std::optional<Vec2> _pressedAt;
    Vec2 _last;
    bool _dragging = false;
};
