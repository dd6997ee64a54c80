// The idle rule of the windowed loop: when it lets the loop sleep, for how long, and that a frame
// it would skip changes nothing, on small scenes and on the game's own menu and match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "host/scene/FrameClock.h"
#include "host/scene/IdleWatch.h"
#include "host/scene/SceneRunner.h"
#include "host/window/FrameTimer.h"
#include "platform/AnimationPlayer.h"
#include "platform/Behaviour.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/ParticleEmitter.h"
#include "platform/RigidBody.h"
#include "platform/TextLabel.h"
#include "support/InProcessGame.h"
#include "support/MemoryStore.h"
#include "support/NamedObjects.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

Sequence WaitThenMark(double seconds, bool& fired) {
    co_await WaitSeconds{seconds};
    fired = true;
}

Sequence EveryFrame() {
    for (;;) {
        co_await NextFrame{};
    }
}

// Notes, in its own field only, the frame in which its body is found asleep; like a die that
// lands, it changes nothing that shows.
class Lander : public Behaviour {
public:
    void OnFrame() override {
        if (GetObject().GetComponent<RigidBody>()->IsSleeping()) {
            landed = true;
        }
    }
    bool landed = false;
};

// Reads the lander a frame late when it comes first, as the match reads its dice.
class LandingReader : public Behaviour {
public:
    void OnFrame() override {
        if (lander != nullptr && lander->landed) {
            read = true;
        }
    }
    Lander* lander = nullptr;
    bool read = false;
};

class Mover : public Behaviour {
public:
    void OnFrame() override {
        Vec3 position = GetObject().GetPosition();
        GetObject().SetPosition({position.x + 0.01f, position.y, position.z});
    }
};

class IdleWatchTest : public testing::Test {
protected:
    SceneObject& AddFloor() {
        SceneObject& floor = runner.CreateObject("Floor");
        floor.AddComponent<BoxCollider>().size = {20.0f, 1.0f, 20.0f};
        floor.SetPosition({0.0f, -0.5f, 0.0f});
        return floor;
    }

    SceneObject& AddBox(float height) {
        SceneObject& box = runner.CreateObject("Box");
        box.AddComponent<BoxCollider>();
        box.AddComponent<RigidBody>();
        box.SetPosition({0.0f, height, 0.0f});
        return box;
    }

    // The loop as a window runs it, without the sleeping: frames while the watch asks for them.
    // The number of frames run before it would sleep, or -1 when it never would.
    int FramesUntilIdle(int maxFrames) {
        for (int frames = 0; frames <= maxFrames; ++frames) {
            if (watch.NextWait() > 0.0) {
                return frames;
            }
            runner.RunFrame(Frame);
        }
        return -1;
    }

    MemoryStore store;
    SceneRunner runner{store, 1};
    IdleWatch watch{runner};
    Behaviour& owner = runner.CreateObject("Owner").AddComponent<Behaviour>();
};

TEST_F(IdleWatchTest, AnAwakeBodyKeepsFramesComingUntilItSleepsAndAHookHasSeenIt) {
    AddFloor();
    // Made first, so it reads the lander one frame after the landing.
    auto& reader = runner.CreateObject("Reader").AddComponent<LandingReader>();
    SceneObject& box = AddBox(1.0f);
    reader.lander = &box.AddComponent<Lander>();

    int frames = FramesUntilIdle(600);
    ASSERT_GT(frames, 30) << "the box falls for a while";
    EXPECT_TRUE(box.GetComponent<RigidBody>()->IsSleeping());
    EXPECT_TRUE(reader.read) << "the frame after the landing ran before the loop slept";
    EXPECT_EQ(watch.NextWait(), IdleWatch::Forever) << "nothing waits on a timer";

    box.GetComponent<RigidBody>()->AddForce({0.0f, 5.0f, 0.0f}, ForceMode::VelocityChange);
    EXPECT_EQ(watch.NextWait(), 0.0) << "a push wakes the body before any step";
}

TEST_F(IdleWatchTest, AStillSceneSleepsUntilTheEarliestTimedWaitInRealSeconds) {
    struct Case {
        float timeScale;
        double expected;  // real seconds left after one frame of the 1 s wait
    };
    for (const Case& c : {Case{1.0f, 1.0 - Frame}, Case{0.5f, (1.0 - 0.5 * Frame) / 0.5},
                          Case{0.0f, IdleWatch::Forever}}) {
        SCOPED_TRACE(c.timeScale);
        runner.GetClock().SetTimeScale(c.timeScale);
        ASSERT_GE(FramesUntilIdle(10), 0);
        bool fired = false;
        SequenceHandle first = runner.StartSequence(owner, WaitThenMark(1.0, fired));
        SequenceHandle later = runner.StartSequence(owner, WaitThenMark(5.0, fired));
        EXPECT_EQ(watch.NextWait(), 0.0) << "starting a sequence ran a step of it";
        runner.RunFrame(Frame);
        const double wait = watch.NextWait();
        if (c.expected == IdleWatch::Forever) {
            EXPECT_EQ(wait, IdleWatch::Forever);
        } else {
            EXPECT_NEAR(wait, c.expected, 1e-6);
        }
        runner.StopSequence(first);
        runner.StopSequence(later);
        runner.GetClock().SetTimeScale(1.0f);
        FramesUntilIdle(600);
    }
}

TEST_F(IdleWatchTest, WhatPlaysOrMovesByItselfNeedsEveryFrameWhileGameTimeRuns) {
    SceneObject& effect = runner.CreateObject("Effect");
    auto& player = effect.AddComponent<AnimationPlayer>();
    AnimationState pulse{"pulse",
                         {{"", AnimationTrack::Property::Scale, {{0.0f, 1.0f}, {0.5f, 2.0f}}}}};
    player.states = {pulse, AnimationState{"loop", pulse.tracks, true}};
    auto& emitter = effect.AddComponent<ParticleEmitter>();
    emitter.burstCount = 10;
    emitter.lifetime = 0.5f;
    emitter.SetEnabled(false);

    // (what starts, time scale, frames that at most run before the loop may sleep; -1: never)
    enum class Start { State, LoopingState, Burst, FrameSequence, Mover };
    for (auto [start, timeScale, most] :
         {std::tuple{Start::State, 1.0f, 35}, std::tuple{Start::LoopingState, 1.0f, -1},
          std::tuple{Start::LoopingState, 0.0f, 2}, std::tuple{Start::Burst, 1.0f, 35},
          std::tuple{Start::Burst, 0.0f, 3}, std::tuple{Start::FrameSequence, 0.0f, -1},
          std::tuple{Start::Mover, 1.0f, -1}}) {
        SCOPED_TRACE(static_cast<int>(start));
        SCOPED_TRACE(timeScale);
        runner.GetClock().SetTimeScale(timeScale);
        SceneObject* mover = nullptr;
        SequenceHandle sequence;
        switch (start) {
            case Start::State:
                player.Play("pulse");
                break;
            case Start::LoopingState:
                player.Play("loop");
                break;
            case Start::Burst:
                emitter.SetEnabled(true);
                break;
            case Start::FrameSequence:
                sequence = runner.StartSequence(owner, EveryFrame());
                break;
            case Start::Mover:
                mover = &runner.CreateObject("Mover");
                mover->AddComponent<Mover>();
                break;
        }
        const int frames = FramesUntilIdle(120);
        if (most < 0) {
            EXPECT_EQ(frames, -1);
        } else {
            EXPECT_GE(frames, 1);
            EXPECT_LE(frames, most);
        }
        player.Play("");
        emitter.SetEnabled(false);
        runner.StopSequence(sequence);
        if (mover != nullptr) {
            runner.Destroy(*mover);
        }
        runner.GetClock().SetTimeScale(1.0f);
        ASSERT_GE(FramesUntilIdle(120), 0);
    }
}

TEST(IdleSleep, ASleepReplayedInCappedFramesKeepsGameTimeWithTheWallClock) {
    // One frame of the whole second would advance game time by the clock's cap only.
    for (float slept : {1.0f, 0.2f, 2.5f, 0.0f}) {
        SCOPED_TRACE(slept);
        const std::vector<float> frames = FrameTimer::Split(slept, FrameClock::MaxDeltaSeconds);
        ASSERT_FALSE(frames.empty());
        FrameClock clock(0.02f);
        for (float frame : frames) {
            EXPECT_LE(frame, FrameClock::MaxDeltaSeconds);
            clock.Advance(frame);
        }
        EXPECT_NEAR(clock.GetTime(), slept, 1e-5);
    }
}

TEST_F(IdleWatchTest, TheOneSecondTickFallsDueInTheFramesThatReplayTheSleep) {
    bool fired = false;
    runner.StartSequence(owner, WaitThenMark(1.0, fired));
    runner.RunFrame(Frame);
    FramesUntilIdle(10);
    // The window wakes on the millisecond after the wait.
    const double wait = std::ceil(watch.NextWait() * 1000.0) / 1000.0;
    ASSERT_GT(wait, 0.9);
    ASSERT_LT(wait, 1.0);
    for (float frame : FrameTimer::Split(static_cast<float>(wait), FrameClock::MaxDeltaSeconds)) {
        EXPECT_FALSE(fired);
        runner.RunFrame(frame);
    }
    EXPECT_TRUE(fired);
}

// What anyone could see or the game could read of the scene: every object's pose and shown flag,
// texts, buttons and bodies.
using SceneState = std::vector<
    std::tuple<std::string, bool, Vec3, float, float, float, float, Vec3, std::string, int, int>>;

SceneState StateOf(const SceneRunner& runner) {
    SceneState state;
    for (const SceneObject* object : runner.GetObjects()) {
        const Quat rotation = object->GetRotation();
        const auto* label = object->GetComponent<TextLabel>();
        const auto* button = object->GetComponent<Button>();
        const auto* body = object->GetComponent<RigidBody>();
        state.emplace_back(
            object->GetName(), object->IsActive(), object->GetPosition(), rotation.w, rotation.x,
            rotation.y, rotation.z, object->GetLossyScale(), label != nullptr ? label->text : "",
            button != nullptr ? int(button->IsInteractable()) : -1,
            body != nullptr ? int(body->IsSleeping()) + 2 * int(body->GetIsKinematic()) : -1);
    }
    return state;
}

// The name of the first object that differs between the two states, or empty.
std::string FirstChanged(const SceneState& before, const SceneState& after) {
    for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
        if (before[i] != after[i]) {
            return std::get<0>(after[i]);
        }
    }
    return before.size() == after.size() ? "" : "the object count";
}

// Plays the game's frames for that many seconds and checks each frame that the watch would let
// the loop skip: it must leave the scene as it was. The number of such frames.
int CheckSkippedFrames(InProcessGame& game, IdleWatch& watch, float seconds) {
    int skippable = 0;
    for (int frame = 0; frame < static_cast<int>(seconds / Frame); ++frame) {
        // A wait that ends within the frame lets the loop sleep, but not skip the frame.
        const bool idle = watch.NextWait() > Frame + 1e-6;
        const SceneState before = StateOf(game.GetRunner());
        game.RunFrames(1);
        if (idle) {
            ++skippable;
            EXPECT_EQ(FirstChanged(before, StateOf(game.GetRunner())), "") << "frame " << frame;
        }
    }
    return skippable;
}

TEST(IdleGame, TheMenuAndASettledThrowSleepAndNoFrameTheyWouldSkipChangesAnything) {
    MemoryStore store;
    {
        InProcessGame game(store, 5, 1);
        IdleWatch watch(game.GetRunner());
        // The camera turns a station in under a second; then nothing moves.
        game.RunFrames(1);
        game.GetInput().Press(named_objects::ComponentOf<Button>(game.GetRunner(), "ArrowRight"));
        EXPECT_GT(CheckSkippedFrames(game, watch, 4.0f), 60) << "the menu comes to rest";
    }
    {
        InProcessGame game(store, 5, 2);
        IdleWatch watch(game.GetRunner());
        game.RunFrames(2);
        ASSERT_TRUE(
            game.GetInput().Press(named_objects::ComponentOf<Button>(game.GetRunner(), "Roll")));
        // The dice are read some 2.5 s after the throw; the rest of the time stands still.
        EXPECT_GT(CheckSkippedFrames(game, watch, 8.0f), 60) << "the thrown dice come to rest";
    }
}

}  // namespace
