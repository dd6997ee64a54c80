// The menu's start and the camera's quarter turns between the four stations.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "menu/AudioManager.h"
#include "menu/MenuManager.h"
#include "menu/MenuRoom.h"
#include "menu/MenuRotCam.h"
#include "platform/Clock.h"
#include "platform/PreferenceKeys.h"
#include "platform/TextLabel.h"

namespace menu_test {
namespace {

// The order matters: a value is the index into spots and also counts the quarter turns to the
// right from the start, so Rules is 2 and is faced at a yaw of 180.
enum Spot { Ten, Players, Rules, Dices };

// The menu's manager and its camera with the four spots.
class CameraMenu {
public:
    // Preferences a test needs must be in room.store before this call, because room.Load also runs
    // the first frame. The pointers below are null until then.
    void Load() {
        room.Load([this](SceneHost& host) {
            audio = &host.CreateObject("AudioManager").AddComponent<AudioManager>();
            SceneObject& manager = host.CreateObject("MenuManager");
            mm = &manager.AddComponent<MenuManager>();
            mm->am = audio;
            mm->rulesBlocker = &host.CreateObject("RulesBlocker");
            mm->highScore = &host.CreateObject("HighScore").AddComponent<TextLabel>("unset");
            camera = &host.CreateObject("MenuCamera");
            cam = &camera->AddComponent<MenuRotCam>();
            cam->mm = mm;
            for (std::size_t i = 0; i < spots.size(); ++i) {
                spots[i] = &host.CreateObject("Spot" + std::to_string(i));
            }
            cam->spotTen = spots[Ten];
            cam->spotPlayers = spots[Players];
            cam->spotRules = spots[Rules];
            cam->spotDices = spots[Dices];
        });
        // Drops the events of the first frame, so a test sees just those it causes itself.
        room.TakeEvents();
    }

    float Yaw() const { return camera->GetEulerAngles().y; }

    // The one active spot, or -1 when not exactly one is.
    int ActiveSpot() const {
        int active = -1;
        for (std::size_t i = 0; i < spots.size(); ++i) {
            if (spots[i]->IsActiveSelf()) {
                if (active != -1) {
                    // A second active spot ends the search at once, so spots 1 and 3 both on give
                    // -1, the same answer as none on.
                    return -1;
                }
                active = static_cast<int>(i);
            }
        }
        return active;
    }

    // A whole turn and a little more.
    void FinishTurn() { room.RunSeconds(1.1); }

    MenuRoom room;
    AudioManager* audio = nullptr;
    MenuManager* mm = nullptr;
    MenuRotCam* cam = nullptr;
    SceneObject* camera = nullptr;
    std::array<SceneObject*, 4> spots{};
};

// The fixture is itself a CameraMenu, so a test calls Load() directly. Tests that need several
// starts make a local CameraMenu for each, with its own store.
class MenuNavigation : public testing::Test, public CameraMenu {};

// Without a stored high score the label goes from "unset" to "0", so the text is written in both
// cases.
TEST_F(MenuNavigation, TheStartHidesTheBlockerShowsTheHighScoreAndFacesTen) {
    struct Case {
        bool stored;
        int highScore;
        std::string shown;
    };
    for (const Case& c : {Case{false, 0, "0"}, Case{true, 312, "312"}}) {
        SCOPED_TRACE(c.shown);
        CameraMenu fresh;
        if (c.stored) {
            fresh.room.store.SetInt(PrefKey::HighScore, c.highScore);
        }
        fresh.Load();
        EXPECT_FALSE(fresh.mm->rulesBlocker->IsActiveSelf());
        EXPECT_EQ(fresh.mm->highScore->text, c.shown);
        EXPECT_EQ(fresh.ActiveSpot(), Ten);
    }
}

TEST_F(MenuNavigation, ARightTurnTakesOneSecondOfGameTimeAndEndsExactlyAQuarterTurnOn) {
    Load();
    cam->RightArrow();
    // Half of the turn's second is 30 frames. The wide range of 20 to 70 degrees leaves the turn
    // free to speed up or slow down on its way.
    room.RunSeconds(0.5);
    EXPECT_GT(Yaw(), 20.0f);
    EXPECT_LT(Yaw(), 70.0f);
    // Now 0.9 s have passed: the turn isn't over, but the yaw is past 45 and Players is already
    // the active spot.
    room.RunSeconds(0.4);
    EXPECT_LT(Yaw(), 89.0f);
    EXPECT_EQ(ActiveSpot(), Players);
    FinishTurn();
    EXPECT_NEAR(Yaw(), 90.0f, 1e-3f);
    EXPECT_EQ(ActiveSpot(), Players);
}

TEST_F(MenuNavigation, APressDuringATurnIsDroppedWithoutASound) {
    room.store.SetInt(PrefKey::SfxOn, 1);
    Load();
    cam->RightArrow();
    // One frame puts the turn under way, so both presses that follow fall inside it.
    room.RunFrames(1);
    cam->RightArrow();
    cam->LeftArrow();
    FinishTurn();
    // Neither press is kept for later: a second right turn would have begun within these 1.1 s and
    // carried the yaw past 90.
    EXPECT_NEAR(Yaw(), 90.0f, 1e-3f);
    EXPECT_EQ(SubjectsOf(room.TakeEvents(), HostEvent::Kind::Sound),
              std::vector<std::string>{"clicRoll.wav"});
    // Once the turn is over, the arrows are taken again.
    cam->RightArrow();
    FinishTurn();
    EXPECT_NEAR(Yaw(), 180.0f, 1e-3f);
}

TEST_F(MenuNavigation, FourRightTurnsComeBackToTenAndALeftTurnFromTheStartFacesDices) {
    Load();
    const std::array<Spot, 4> faced{Players, Rules, Dices, Ten};
    for (Spot spot : faced) {
        cam->RightArrow();
        FinishTurn();
        EXPECT_EQ(ActiveSpot(), spot);
    }
    const float yaw = Yaw();
    // A full circle may end a hair above 0 or a hair below 360, so both sides are accepted; a
    // plain comparison with 0 would reject 359.9999.
    EXPECT_TRUE(yaw < 1e-3f || yaw > 360.0f - 1e-3f) << yaw;

    CameraMenu left;
    left.Load();
    left.cam->LeftArrow();
    left.FinishTurn();
    EXPECT_NEAR(left.Yaw(), 270.0f, 1e-3f);
    EXPECT_EQ(left.ActiveSpot(), Dices);
}

TEST_F(MenuNavigation, ThePageSoundPlaysOnlyWithSoundEffectsOnAndTheTurnHappensEither) {
    for (int sfxOn : {1, 0}) {
        SCOPED_TRACE(sfxOn);
        CameraMenu menu;
        menu.room.store.SetInt(PrefKey::SfxOn, sfxOn);
        menu.Load();
        menu.cam->RightArrow();
        menu.FinishTurn();
        EXPECT_NEAR(menu.Yaw(), 90.0f, 1e-3f);
        // Taken once and kept, since TakeEvents hands out each event a single time and the volumes
        // are read from the same list.
        std::vector<HostEvent> events = menu.room.TakeEvents();
        std::vector<std::string> sounds = SubjectsOf(events, HostEvent::Kind::Sound);
        if (sfxOn == 1) {
            // An assertion that stops the test, because events[0] below must exist.
            ASSERT_EQ(sounds, std::vector<std::string>{"clicRoll.wav"});
            // A right volume of -1 asks for the left volume on both sides.
            EXPECT_EQ(events[0].leftVolume, 1.0f);
            EXPECT_EQ(events[0].rightVolume, -1.0f);
        } else {
            EXPECT_TRUE(sounds.empty());
        }
    }
}

TEST_F(MenuNavigation, ATurnStandsStillWhileGameTimeIsStoppedAndCompletesAfter) {
    Load();
    cam->RightArrow();
    room.RunSeconds(0.3);
    Clock& clock = room.runner.GetClock();
    clock.SetTimeScale(0.0f);
    const float stopped = Yaw();
    room.RunSeconds(3.0);
    // Exact equality is meant: three seconds of frames at scale 0 may not move the camera at all.
    EXPECT_EQ(Yaw(), stopped);
    cam->RightArrow();  // still turning: dropped
    clock.SetTimeScale(1.0f);
    // 0.3 s before the stop and 0.5 s after it make 0.8 s of game time, so the turn is still short
    // of 90. Had the stopped seconds counted, it would be complete.
    room.RunSeconds(0.5);
    EXPECT_LT(Yaw(), 90.0f);
    FinishTurn();
    EXPECT_NEAR(Yaw(), 90.0f, 1e-3f);
}

// The spots change at 45, 135, 225 and 315 degrees, with Ten on both sides of the full circle. A
// yaw of exactly 0 selects nothing, so the last case keeps Players.
TEST_F(MenuNavigation, TheSpotFollowsTheYawAndStaysAsItWasOnAnExactBoundary) {
    Load();
    struct Case {
        float yaw;
        int spot;
    };
    // Each yaw is set after the camera faced Players.
    for (const Case& c :
         {Case{10.0f, Ten}, Case{44.0f, Ten}, Case{46.0f, Players}, Case{134.0f, Players},
          Case{136.0f, Rules}, Case{224.0f, Rules}, Case{226.0f, Dices}, Case{314.0f, Dices},
          Case{316.0f, Ten}, Case{359.0f, Ten}, Case{0.0f, Players}}) {
        SCOPED_TRACE(c.yaw);
        // Back to Players before each case, so a spot left over from the case before can't pass
        // for the right answer.
        camera->SetEulerAngles({0.0f, 100.0f, 0.0f});
        room.RunFrames(1);
        ASSERT_EQ(ActiveSpot(), Players);
        camera->SetEulerAngles({0.0f, c.yaw, 0.0f});
        room.RunFrames(1);
        EXPECT_EQ(ActiveSpot(), c.spot);
    }
}

}  // namespace
}  // namespace menu_test
