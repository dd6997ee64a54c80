// The drag starts scrolling from the press point, so the slop is not lost from the movement.
#include "host/input/PointerGesture.h"

#include <cmath>

void PointerGesture::Press(Vec2 pixel) {
    _pressedAt = pixel;
    _last = pixel;
    _dragging = false;
}

std::optional<float> PointerGesture::Move(Vec2 pixel) {
    if (!_pressedAt) {
        return std::nullopt;
    }
    if (!_dragging && std::hypot(pixel.x - _pressedAt->x, pixel.y - _pressedAt->y) <= TapSlop) {
        return std::nullopt;
    }
    _dragging = true;
    float delta = _last.y - pixel.y;
    _last = pixel;
    return delta;
}

std::optional<Vec2> PointerGesture::Release() {
    std::optional<Vec2> tap = _dragging ? std::nullopt : _pressedAt;
    _pressedAt.reset();
    _dragging = false;
    return tap;
}
