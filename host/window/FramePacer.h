// FramePacer: keeps a window from showing frames faster than its display refreshes. A display that
// waits for vertical sync holds each swap until the refresh; one that does not (Xvfb, some
// drivers) returns at once, and the loop would draw as fast as it can. After each swap the pacer
// says how long to sleep so that shown frames stay one refresh apart.
#pragma once

#include <chrono>
#include <optional>

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // Used when the display does not say how fast it refreshes.
    static constexpr int FallbackRefreshHz = 60;

    // refreshHz 0 or less: the fallback rate.
    explicit FramePacer(int refreshHz);

    // For a frame whose swap returned at `now`: how long to sleep before drawing the next one. A
    // swap that waited for the display, or a frame that came late, needs no sleep; falling behind
    // is not made up by later frames coming faster.
    Clock::duration AfterSwap(Clock::time_point now);
    Clock::duration GetPeriod() const { return _period; }

private:
    Clock::duration _period;
    std::optional<Clock::time_point> _due;
};
