// Timed sequences and delayed calls: first step at once, scaled waits, stopping, owner lifetime.
#include <gtest/gtest.h>

#include <vector>

#include "host/scene/SceneRunner.h"
#include "platform/Behaviour.h"
#include "platform/Clock.h"
#include "support/MemoryStore.h"

namespace {

// Starts coroutines and delayed calls on one component and counts the frames until they move on.
// StartSequence runs a sequence up to its first wait before it returns, and RunFrame resumes it
// later; the steps and rings counters show how far it came. Waits follow scaled time, so at a
// scale of one half a second takes 30 frames.
constexpr float Frame = 1.0f / 60.0f;

class Timed : public Behaviour {
public:
    Sequence CountSteps(double wait) {
        ++steps;
        co_await WaitSeconds{wait};
        ++steps;
        co_await NextFrame{};
        ++steps;
    }
    Sequence Forever() {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    }
    // The first wait gives the test time to store the handle in own, which StartSequence returns
    // only after the first step. Stopping does not cut off the code that is running: it goes on to
    // the next co_await and is not resumed there, which leaves steps at 2.
    Sequence StopsItself() {
        ++steps;
        co_await NextFrame{};
        StopSequence(own);
        ++steps;
        co_await NextFrame{};
        ++steps;
    }
    void Ring() {
        ++rings;
        if (ringsOutside != nullptr) {
            ++*ringsOutside;
        }
    }

    int* ringsOutside = nullptr;
    int steps = 0;
    int rings = 0;
    SequenceHandle own;
};

class SequenceTest : public testing::Test {
protected:
    void SetUp() override {
        runner.RegisterScene(
            0, [](SceneHost& host) { host.CreateObject("Timed").AddComponent<Timed>(); });
        runner.LoadScene(0);
        timed = runner.FindObject("Timed")->GetComponent<Timed>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runner.RunFrame(Frame);
        }
    }

    MemoryStore store;
    SceneRunner runner{store, 1};
    Timed* timed = nullptr;
};

TEST_F(SequenceTest, FirstStepRunsAtOnceAndWaitsCountScaledTime) {
    SequenceHandle handle = timed->StartSequence(timed->CountSteps(1.0));
    EXPECT_EQ(timed->steps, 1);
    EXPECT_TRUE(runner.IsSequenceRunning(handle));

    // 59 / 60 is about 0.983 s, short of the one-second wait; the 60th frame reaches it.
    Frames(59);
    EXPECT_EQ(timed->steps, 1);
    Frames(1);
    EXPECT_EQ(timed->steps, 2);
    Frames(1);
    EXPECT_EQ(timed->steps, 3);
    EXPECT_FALSE(runner.IsSequenceRunning(handle));
}

TEST_F(SequenceTest, WaitsStandStillWhileTheTimeScaleIsZero) {
    timed->StartSequence(timed->CountSteps(0.5));
    Frames(10);
    runner.GetClock().SetTimeScale(0);
    Frames(600);
    EXPECT_EQ(timed->steps, 1);
    runner.GetClock().SetTimeScale(1);
    // 10 frames before the halt and 20 after it make 30 / 60 = 0.5 s; the 600 between count for
    // nothing.
    Frames(20);
    EXPECT_EQ(timed->steps, 2);
}

TEST_F(SequenceTest, ZeroSecondWaitStillLastsUntilTheNextFrame) {
    timed->StartSequence(timed->CountSteps(0.0));
    EXPECT_EQ(timed->steps, 1);
    Frames(1);
    EXPECT_EQ(timed->steps, 2);
}

TEST_F(SequenceTest, HandleStopsASequenceFromOutsideOrFromInsideItself) {
    SequenceHandle forever = timed->StartSequence(timed->Forever());
    Frames(3);
    timed->StopSequence(forever);
    int stepsAtStop = timed->steps;
    Frames(3);
    EXPECT_EQ(timed->steps, stepsAtStop);
    // A handle already stopped and an empty one must both be accepted.
    timed->StopSequence(forever);
    timed->StopSequence(SequenceHandle{});

    timed->steps = 0;
    timed->own = timed->StartSequence(timed->StopsItself());
    Frames(3);
    EXPECT_EQ(timed->steps, 2);
    EXPECT_FALSE(runner.IsSequenceRunning(timed->own));
}

TEST_F(SequenceTest, SequencesAndDelayedCallsEndWithTheirOwner) {
    int rings = 0;
    timed->ringsOutside = &rings;
    timed->StartSequence(timed->Forever());
    SequenceHandle call = timed->Invoke(&Timed::Ring, 0.5);
    Frames(2);
    runner.Destroy(timed->GetObject());
    // The call was due after 30 frames, of which 2 had passed. The component goes with its object,
    // so the count is kept outside it.
    Frames(60);
    EXPECT_EQ(runner.FindObject("Timed"), nullptr);
    EXPECT_FALSE(runner.IsSequenceRunning(call));
    EXPECT_EQ(rings, 0);
}

TEST_F(SequenceTest, DelayedCallRunsOnceAfterItsScaledDelay) {
    timed->Invoke(&Timed::Ring, 0.25);
    // 14 / 60 is about 0.233 s; the 15th frame reaches 0.25 s.
    Frames(14);
    EXPECT_EQ(timed->rings, 0);
    Frames(1);
    EXPECT_EQ(timed->rings, 1);
    Frames(60);
    EXPECT_EQ(timed->rings, 1);
}

}  // namespace
