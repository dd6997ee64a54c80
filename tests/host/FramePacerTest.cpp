// The pacing of a window's frames to its display's refresh, on a clock the test moves.
#include <gtest/gtest.h>

#include <chrono>

#include "host/window/FramePacer.h"

namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacer, ASwapThatReturnsAtOnceIsSleptOutToTheDisplaysRefresh) {
    FramePacer pacer(60);
    Clock::time_point now{};
    // Each frame takes a millisecond to draw and its swap waits for nothing.
    for (int frame = 0; frame < 60; ++frame) {
        now += pacer.AfterSwap(now) + 1ms;
    }
    EXPECT_NEAR(std::chrono::duration<double>(now.time_since_epoch()).count(), 59.0 / 60 + 0.001,
                0.002);
}

TEST(FramePacer, ASwapThatWaitedForTheRefreshOrAFrameThatCameLateSleepsNot) {
    FramePacer pacer(60);
    const Clock::duration period = pacer.GetPeriod();
    Clock::time_point now{};
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_EQ(pacer.AfterSwap(now), Clock::duration::zero()) << "frame " << frame;
        now += period;
    }
    // A late frame is not made up for: the next one keeps a whole refresh after it.
    now += 30ms;
    EXPECT_EQ(pacer.AfterSwap(now), Clock::duration::zero());
    const Clock::duration wait = pacer.AfterSwap(now + 1ms);
    EXPECT_EQ(wait, period - 1ms);
}

TEST(FramePacer, ADisplayOfUnknownRateIsTakenAsSixtyHertz) {
    EXPECT_EQ(FramePacer(0).GetPeriod(), FramePacer(60).GetPeriod());
    EXPECT_EQ(FramePacer(-1).GetPeriod(), FramePacer(60).GetPeriod());
    EXPECT_NEAR(std::chrono::duration<double>(FramePacer(144).GetPeriod()).count(), 1.0 / 144,
                1e-9);
}

}  // namespace
