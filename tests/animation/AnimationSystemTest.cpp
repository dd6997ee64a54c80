// The animation pass: sampled tracks on the named objects, looping, the active flag, and what
// freezes a player: being disabled, an inactive object, a time scale of 0.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/animation/AnimationSystem.h"
#include "host/scene/SceneRunner.h"
#include "platform/AnimationPlayer.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "support/MemoryStore.h"

namespace {

using P = AnimationTrack::Property;

// The tests drive an animation pass of their own over a small tree of three nested objects, the
// player sitting on the outermost. Each test gives the player its states, starts one with Play or
// autoPlay, moves time on with Advance, and reads the result from the objects themselves. The last
// test leaves the fixture's pass alone and runs whole frames of the runner, since the clock's time
// scale is applied there. Member order matters: the references are bound to objects made by the
// runner, so the runner must be built before them.
class AnimationSystemTest : public testing::Test {
protected:
    AnimationSystemTest()
        : root(runner.CreateObject("Root")),
          child(runner.CreateObject("Child", &root)),
          grandchild(runner.CreateObject("Grandchild", &child)),
          player(root.AddComponent<AnimationPlayer>()) {
        // The child carries both an image and a label so that one Alpha track can be seen to reach
        // the two of them.
        child.AddComponent<Image>();
        child.AddComponent<TextLabel>("name");
    }

    void Advance(float seconds) {
        // The lists are fetched anew on each call, so a player added halfway through a test is
        // advanced without further setup.
        animation.Advance(runner.GetAnimationPlayers(), runner.GetParticleEmitters(), seconds);
    }

    MemoryStore store;
    SceneRunner runner{store, 1};
    AnimationSystem animation{1};
    SceneObject& root;
    SceneObject& child;
    SceneObject& grandchild;
    AnimationPlayer& player;
};

TEST_F(AnimationSystemTest, TracksInterpolateBetweenKeysAndHoldOutsideThem) {
    // An empty name means the player's own object, and a bare name also finds an object two levels
    // down, as Grandchild is here.
    player.states.push_back({"Move",
                             {{"", P::PositionX, {{0.0f, 0.0f}, {1.0f, 10.0f}, {3.0f, -10.0f}}},
                              {"Child", P::Alpha, {{0.0f, 0.0f}, {2.0f, 1.0f}}},
                              {"Grandchild", P::Scale, {{1.0f, 1.0f}, {2.0f, 3.0f}}},
                              {"Grandchild", P::PositionZ, {{0.0f, 2.0f}}}}});
    struct Case {
        float elapsed;
        float x;
        std::uint8_t alpha;
        float scale;
    };
    // At 1.5 s x is a quarter of the way from 10 to -10, which is 5. Alpha is scaled to 255 and
    // rounded to nearest: 0.25 gives 63.75, so 64, and 0.75 gives 191.25, so 191. At 0.5 s the
    // scale track has not reached its first key and holds that key's 1.
    for (const Case& c :
         {Case{0.5f, 5.0f, 64, 1.0f}, Case{1.5f, 5.0f, 191, 2.0f}, Case{4.0f, -10.0f, 255, 3.0f}}) {
        SCOPED_TRACE(c.elapsed);
        // Play rewinds the state, so the elapsed times in the table are absolute and do not add up
        // from case to case.
        player.Play("Move");
        Advance(c.elapsed);
        EXPECT_FLOAT_EQ(root.GetLocalPosition().x, c.x);
        EXPECT_EQ(child.GetComponent<Image>()->tint.a, c.alpha);
        EXPECT_EQ(child.GetComponent<TextLabel>()->color.a, c.alpha);
        EXPECT_EQ(grandchild.GetLocalScale(), (Vec3{c.scale, c.scale, c.scale}));
        EXPECT_FLOAT_EQ(grandchild.GetLocalPosition().z, 2.0f);
    }
}

TEST_F(AnimationSystemTest, ALoopingStateWrapsWhereAPlainOneHoldsItsEnd) {
    for (bool loop : {true, false}) {
        // The last key sets the length, 2 s. After 3 s the looping state stands at 1 s, where y is
        // 2, while the plain one stays at 4.
        player.states = {{"Rise", {{"", P::PositionY, {{0.0f, 0.0f}, {2.0f, 4.0f}}}}, loop}};
        player.Play("Rise");
        Advance(3.0f);
        EXPECT_FLOAT_EQ(root.GetLocalPosition().y, loop ? 2.0f : 4.0f) << "loop " << loop;
    }
}

TEST_F(AnimationSystemTest, AnActiveTrackShowsItsTargetFromHalfWayUp) {
    grandchild.SetActive(false);
    player.states.push_back(
        {"Blink", {{"Grandchild", P::Active, {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 0.0f}}}}});
    player.Play("Blink");
    struct Case {
        float step;
        bool active;
    };
    // The steps add up to 0.4, 0.6, 1.4, 1.6 and 2.6 s. The track's value there is 0.4, 0.6, 0.6,
    // 0.4 and 0, and the target shows from 0.5 upwards.
    for (const Case& c : {Case{0.4f, false}, Case{0.2f, true}, Case{0.8f, true}, Case{0.2f, false},
                          Case{1.0f, false}}) {
        Advance(c.step);
        EXPECT_EQ(grandchild.IsActiveSelf(), c.active) << "at " << player.GetElapsed();
    }
}

TEST_F(AnimationSystemTest, DisabledPlayersAndPlayersOnInactiveObjectsStandStill) {
    SceneObject& holder = runner.CreateObject("Holder");
    AnimationPlayer& inner = holder.AddComponent<AnimationPlayer>();
    // Holder stands outside Root's tree, so each player is stopped by one cause alone: the first
    // by being disabled, the second by its inactive object.
    for (AnimationPlayer* each : {&player, &inner}) {
        each->states.push_back({"Move", {{"", P::PositionX, {{0.0f, 0.0f}, {1.0f, 1.0f}}}}});
        each->Play("Move");
    }
    player.SetEnabled(false);
    holder.SetActive(false);
    Advance(0.5f);
    EXPECT_EQ(player.GetElapsed(), 0.0f);
    EXPECT_EQ(inner.GetElapsed(), 0.0f);
    EXPECT_EQ(root.GetLocalPosition().x, 0.0f);
    EXPECT_EQ(holder.GetLocalPosition().x, 0.0f);

    player.SetEnabled(true);
    holder.SetActive(true);
    // The half second spent standing still is not made up: both reach 0.5, not 1.
    Advance(0.5f);
    EXPECT_FLOAT_EQ(root.GetLocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(holder.GetLocalPosition().x, 0.5f);
}

TEST_F(AnimationSystemTest, PlayStartsTheStateOverFromItsBeginning) {
    player.states.push_back({"Move", {{"", P::PositionX, {{0.0f, 0.0f}, {1.0f, 1.0f}}}}});
    player.Play("Move");
    Advance(0.75f);
    // Without the rewind, the next quarter second would bring the state to its end at 1.
    player.Play("Move");
    Advance(0.25f);
    EXPECT_FLOAT_EQ(player.GetElapsed(), 0.25f);
    EXPECT_FLOAT_EQ(root.GetLocalPosition().x, 0.25f);
}

TEST_F(AnimationSystemTest, AnAutoPlayStateStartsOnTheFirstFrameAndGivesWayToPlay) {
    player.states.push_back({"Pop", {{"", P::Scale, {{0.0f, 0.0f}, {1.0f, 2.0f}}}}});
    player.states.push_back({"Move", {{"", P::PositionX, {{0.0f, 0.0f}, {1.0f, 1.0f}}}}});
    player.autoPlay = "Pop";
    // The step that starts the state also counts towards it: a quarter of the way from 0 to 2 is a
    // scale of 0.5.
    Advance(0.25f);
    EXPECT_EQ(player.GetPlayingState(), "Pop");
    EXPECT_EQ(root.GetLocalScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    player.Play("Move");
    Advance(0.5f);
    EXPECT_EQ(player.GetPlayingState(), "Move");
}

// Through the scene host's frame: scaled time drives the players, so pausing freezes them.
TEST_F(AnimationSystemTest, TheFrameAdvancesPlayersInScaledTimeSoATimeScaleOfZeroFreezesThem) {
    player.states.push_back({"Move", {{"", P::PositionX, {{0.0f, 0.0f}, {1.0f, 1.0f}}}}});
    player.Play("Move");
    runner.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(root.GetLocalPosition().x, 0.25f);
    runner.GetClock().SetTimeScale(0.0f);
    // These frames amount to 2.5 s of unscaled time, enough to carry x to its end at 1 if any of
    // it reached the player.
    for (int i = 0; i < 10; ++i) {
        runner.RunFrame(0.25f);
    }
    EXPECT_FLOAT_EQ(root.GetLocalPosition().x, 0.25f);
    runner.GetClock().SetTimeScale(1.0f);
    runner.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(root.GetLocalPosition().x, 0.5f);
}

}  // namespace
