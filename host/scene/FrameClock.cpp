// Frame times: the real frame length, capped, then scaled by the time scale.
#include "host/scene/FrameClock.h"

#include <algorithm>
#include <cmath>

void FrameClock::Advance(float unscaledDeltaSeconds) {
    if (!std::isfinite(unscaledDeltaSeconds) || unscaledDeltaSeconds < 0.0f) {
        unscaledDeltaSeconds = 0.0f;
    }
    _unscaledDelta = unscaledDeltaSeconds;
    _unscaledTime += unscaledDeltaSeconds;
    _delta = std::min(unscaledDeltaSeconds, MaxDeltaSeconds) * _timeScale;
    _time += _delta;
    ++_frameCount;
}

void FrameClock::SetTimeScale(float scale) {
    _timeScale = std::isfinite(scale) ? std::max(scale, 0.0f) : 0.0f;
}
