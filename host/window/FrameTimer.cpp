// Measures frame times with SDL's high-resolution counter, which needs no SDL subsystem.
#include "host/window/FrameTimer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

FrameTimer::FrameTimer(bool fixed) : _fixed(fixed), _previousCount(SDL_GetPerformanceCounter()) {}

float FrameTimer::NextFrame() {
    if (_fixed) {
        return FixedSeconds;
    }
    std::uint64_t now = SDL_GetPerformanceCounter();
    double seconds = static_cast<double>(now - _previousCount) /
                     static_cast<double>(SDL_GetPerformanceFrequency());
    _previousCount = now;
    return static_cast<float>(seconds);
}

std::vector<float> FrameTimer::Split(float seconds, float longest) {
    if (!(seconds > 0.0f) || !(longest > 0.0f) || !std::isfinite(seconds)) {
        return {std::max(seconds, 0.0f)};
    }
    auto count = static_cast<std::size_t>(std::ceil(seconds / longest));
    // Rounding may leave the equal share a hair above the longest frame.
    if (seconds / static_cast<float>(count) > longest) {
        ++count;
    }
    return std::vector<float>(count, seconds / static_cast<float>(count));
}
