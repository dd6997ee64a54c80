// The tap path on a real scene host and real Bullet: blockers, the camera ray, OnTap, and a finger
// on an object that reaches whatever lies in front of it.
#include "host/input/TapInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "host/scene/SceneRunner.h"
#include "platform/Behaviour.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/RigidBody.h"
#include "support/MemoryStore.h"

namespace {

// Builds a small scene for each test, taps either a pixel or an object, and compares the reported
// outcome with the number of OnTap calls that the boxes counted. Load must come before a tap,
// since it registers scene 0, builds it and runs a frame. The camera sits on the line x = 0, y =
// 1, so a box with that x and y in front of it projects to Centre, and TapScreen(Centre) and
// TapObject then aim along the same ray. The parameterised tests vary one scene through a table of
// flags.
constexpr float Frame = 1.0f / 60.0f;
constexpr ScreenSize Portrait{540, 960};
constexpr Vec2 Centre{270, 480};

class TapCounter : public Behaviour {
public:
    void OnTap() override { ++taps; }
    int taps = 0;
};

class TapInputTest : public testing::Test {
protected:
    // The size is set before a test body runs because a pixel only has a ray once the window's
    // shape is known.
    TapInputTest() { input.SetScreenSize(Portrait); }

    // A camera at (0, 1, 5) looking down -z, then whatever the test adds; runs one frame.
    void Load(const std::function<void(SceneHost&)>& build, bool withCamera = true) {
        // The recipe holds build by reference, and build is often a temporary made from the test's
        // lambda. Scene 0 must therefore not be loaded again after Load has returned.
        runner.RegisterScene(0, [&build, withCamera](SceneHost& host) {
            if (withCamera) {
                SceneObject& camera = host.CreateObject("Camera");
                camera.SetPosition({0, 1, 5});
                // Without the half turn the camera would look along +z, away from boxes at z = 0.
                // With it, a smaller z is farther away and anything above z = 5 is behind the
                // camera.
                camera.SetEulerAngles({0, 180, 0});
                camera.AddComponent<Camera>();
            }
            build(host);
        });
        runner.LoadScene(0);
        runner.RunFrame(Frame);
    }

    // The box is a unit cube centred on position, so one at z = 0 has its near face at z = 0.5,
    // 4.5 units from the camera. The returned counter also leads back to the box through
    // GetObject.
    static TapCounter& AddBox(SceneHost& host, const std::string& name, Vec3 position,
                              bool tappable = true) {
        SceneObject& box = host.CreateObject(name);
        box.SetPosition(position);
        box.AddComponent<BoxCollider>(Vec3{1, 1, 1}).tappable = tappable;
        return box.AddComponent<TapCounter>();
    }

    // Members are built in this order and destroyed in reverse: the runner takes the store and the
    // input takes the runner, so neither may be declared ahead of what it refers to.
    MemoryStore store;
    SceneRunner runner{store, 3};
    TapInput input{runner};
};

TEST_F(TapInputTest, ATapAtTheCentreHitsTheBoxInFrontAndRunsItsEnabledBehaviours) {
    TapCounter* enabled = nullptr;
    TapCounter* disabled = nullptr;
    Load([&](SceneHost& host) {
        enabled = &AddBox(host, "Box", {0, 1, 0});
        // Both counters sit on one object, so a single hit has to tell them apart by their enabled
        // state alone.
        disabled = &enabled->GetObject().AddComponent<TapCounter>();
        disabled->SetEnabled(false);
    });

    TapResult result = input.TapScreen(Centre);

    EXPECT_EQ(result.outcome, TapResult::Outcome::Tapped);
    EXPECT_EQ(result.object, &enabled->GetObject());
    EXPECT_EQ(enabled->taps, 1);
    EXPECT_EQ(disabled->taps, 0);
}

TEST_F(TapInputTest, ATapBesideTheBoxReachesNothing) {
    TapCounter* box = nullptr;
    Load([&](SceneHost& host) { box = &AddBox(host, "Box", {0, 1, 0}); });

    // The first pixel is inside the window, near a corner, where the ray passes the box. The
    // second is level with the box but 5 pixels outside the window.
    EXPECT_EQ(input.TapScreen({20, 20}).outcome, TapResult::Outcome::Missed);
    EXPECT_EQ(input.TapScreen({-5, 480}).outcome, TapResult::Outcome::Missed);
    EXPECT_EQ(box->taps, 0);
}

TEST_F(TapInputTest, AFingerOnADieResolvesItsBodyAndRunsItsOnTap) {
    TapCounter* die = nullptr;
    Load([&](SceneHost& host) {
        SceneObject& board = host.CreateObject("Board");
        // The board is 1 high and centred at y = -0.5, so its top is at y = 0. The die's half
        // height is 0.72 / 2 = 0.36, which makes it rest exactly on that top.
        board.SetPosition({0, -0.5f, 0});
        board.AddComponent<BoxCollider>(Vec3{8, 1, 8});
        die = &AddBox(host, "Die", {1.5f, 0.36f, -1});
        die->GetObject().SetLocalScale({0.72f, 0.72f, 0.72f});
        die->GetObject().AddComponent<RigidBody>();
        // A face sensor sticks out towards the camera; taps pass through triggers.
        SceneObject& sensor = host.CreateObject("Side", &die->GetObject());
        // In the die's own units its face is at z = 0.5, and the sensor spans 0.52 ± 0.02, that is
        // 0.50 to 0.54. The ray can so meet the sensor before the die.
        sensor.SetLocalPosition({0, 0, 0.52f});
        sensor.AddComponent<BoxCollider>(Vec3{0.7f, 0.7f, 0.04f}, Vec3{}, true);
    });
    runner.RunFrame(Frame);

    TapResult result = input.TapObject(die->GetObject());

    EXPECT_EQ(result.outcome, TapResult::Outcome::Tapped);
    // The object must be the die itself, not its child "Side", although the child also has a
    // collider.
    EXPECT_EQ(result.object, &die->GetObject());
    EXPECT_EQ(die->taps, 1);
}

struct BlockerCase {
    const char* name;
    // Applied to the blocker's parent, so a false value tests that hiding is inherited while the
    // blocker's own active flag is untouched.
    bool shown;
    bool blocksTaps;
    bool imageEnabled;
    TapResult::Outcome expected;
};

// GoogleTest finds this overload by argument type. Without it a failing case would be printed as
// raw bytes.
void PrintTo(const BlockerCase& c, std::ostream* out) {
    *out << c.name;
}

class TapBlockerTest : public TapInputTest, public testing::WithParamInterface<BlockerCase> {};

TEST_P(TapBlockerTest, OnlyAShownBlockingImageSwallowsTheTap) {
    const BlockerCase& c = GetParam();
    TapCounter* box = nullptr;
    Load([&](SceneHost& host) {
        box = &AddBox(host, "Box", {0, 1, 0});
        SceneObject& panel = host.CreateObject("Panel");
        SceneObject& blocker = host.CreateObject("Blocker", &panel);
        Image& image = blocker.AddComponent<Image>();
        image.blocksTaps = c.blocksTaps;
        image.SetEnabled(c.imageEnabled);
        panel.SetActive(c.shown);
    });

    TapResult centre = input.TapScreen(Centre);
    TapResult finger = input.TapObject(box->GetObject());

    EXPECT_EQ(centre.outcome, c.expected);
    EXPECT_EQ(finger.outcome, c.expected);
    // Both taps aim at the box, so an unblocked case counts 2, one from each entry point, and a
    // blocked case must leave the counter at 0.
    EXPECT_EQ(box->taps, c.expected == TapResult::Outcome::Tapped ? 2 : 0);
}

// The first case has every condition met; each of the others turns off exactly one, showing that
// all three are needed to block. The names become part of the test names, so they must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TapBlockerTest,
    testing::Values(
        BlockerCase{"Shown", true, true, true, TapResult::Outcome::Blocked},
        BlockerCase{"UnderAHiddenParent", false, true, true, TapResult::Outcome::Tapped},
        BlockerCase{"ImageThatDoesNotBlock", true, false, true, TapResult::Outcome::Tapped},
        BlockerCase{"DisabledImage", true, true, false, TapResult::Outcome::Tapped}),
    [](const auto& test) { return std::string(test.param.name); });

struct CoverCase {
    const char* name;
    bool frontTappable;
    bool frontGetsTheTap;
};

void PrintTo(const CoverCase& c, std::ostream* out) {
    *out << c.name;
}

class TapCoverTest : public TapInputTest, public testing::WithParamInterface<CoverCase> {};

// The back box lies straight behind the front one, seen from the camera.
TEST_P(TapCoverTest, AFingerOnAnObjectTapsWhatLiesInFrontOfItUnlessThatTakesNoTaps) {
    const CoverCase& c = GetParam();
    TapCounter* front = nullptr;
    TapCounter* back = nullptr;
    Load([&](SceneHost& host) {
        // The near faces are at z = -2.5 and z = 0.5, 7.5 and 4.5 units from the camera on one
        // ray. The back box is created first, so creation order does not favour the front one.
        back = &AddBox(host, "Back", {0, 1, -3});
        front = &AddBox(host, "Front", {0, 1, 0}, c.frontTappable);
    });

    TapResult result = input.TapObject(back->GetObject());

    EXPECT_EQ(result.outcome, TapResult::Outcome::Tapped);
    // A cover that takes no taps lets the ray go on to the back box, so both cases end as Tapped
    // and only the receiver differs.
    EXPECT_EQ(result.object, c.frontGetsTheTap ? &front->GetObject() : &back->GetObject());
    EXPECT_EQ(front->taps, c.frontGetsTheTap ? 1 : 0);
    EXPECT_EQ(back->taps, c.frontGetsTheTap ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, TapCoverTest,
                         testing::Values(CoverCase{"TappableCover", true, true},
                                         CoverCase{"CoverThatTakesNoTaps", false, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(TapInputTest, AnObjectBehindTheCameraCannotBeReachedByAFinger) {
    TapCounter* behind = nullptr;
    // At z = 8 the box is 3 units behind the camera yet still on its axis. A projection that
    // ignored the sign of the depth would put it at the centre of the screen.
    Load([&](SceneHost& host) { behind = &AddBox(host, "Behind", {0, 1, 8}); });

    EXPECT_EQ(input.TapObject(behind->GetObject()).outcome, TapResult::Outcome::Missed);
    EXPECT_EQ(behind->taps, 0);
}

TEST_F(TapInputTest, WithoutAnActiveCameraNothingIsTapped) {
    TapCounter* box = nullptr;
    Load([&](SceneHost& host) { box = &AddBox(host, "Box", {0, 1, 0}); }, false);
    EXPECT_EQ(input.TapScreen(Centre).outcome, TapResult::Outcome::NoCamera);

    SceneObject& camera = runner.CreateObject("LateCamera");
    // The second half has a camera in the scene, but an inactive one, which must give the same
    // outcome as having none.
    camera.SetActive(false);
    camera.AddComponent<Camera>();
    runner.RunFrame(Frame);
    EXPECT_EQ(input.TapObject(box->GetObject()).outcome, TapResult::Outcome::NoCamera);
    EXPECT_EQ(box->taps, 0);
}

}  // namespace
