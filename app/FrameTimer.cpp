// Measures frame times with SDL's high-resolution counter, which needs no SDL subsystem.
#include "app/FrameTimer.h"

#include <SDL.h>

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
