// FrameTimer: how much time each frame advances: a fixed 1/60 s when runs must repeat exactly,
// otherwise the real time measured since the previous frame.
#pragma once

#include <cstdint>
#include <vector>

class FrameTimer {
public:
    static constexpr float FixedSeconds = 1.0f / 60.0f;

    explicit FrameTimer(bool fixed);

    // The time that the frame about to run advances.
    float NextFrame();
    // That stretch of time as the fewest frames of equal length, none longer than longest (one
    // frame for a stretch of no time).
    static std::vector<float> Split(float seconds, float longest);

private:
    bool _fixed;
    std::uint64_t _previousCount;
};
