// What the authored menu gives its behaviours: every field wired, the four stations where the
// camera's quarter turns face them and within a finger's reach there, the dice skins and carpets
// of the match, the play control, the panels hidden until their controls open them, and rules
// that name every category.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "app/loop/PlayerInput.h"
#include "app/observers/BankLog.h"
#include "authoring/DieTemplates.h"
#include "authoring/MenuRoom.h"
#include "authoring/Scenes.h"
#include "host/adverts/HouseAdvert.h"
#include "host/input/TapInput.h"
#include "host/input/TextEntry.h"
#include "host/input/TextInputEvent.h"
#include "host/scene/SceneRunner.h"
#include "host/view/CameraRay.h"
#include "lives/Life.h"
#include "lives/RewardedAds.h"
#include "match/GameManager.h"
#include "menu/AudioManager.h"
#include "menu/MenuCarpetColor.h"
#include "menu/MenuDicesColor.h"
#include "menu/MenuManager.h"
#include "menu/MenuPlayerKind.h"
#include "menu/MenuPlayersNbr.h"
#include "menu/MenuRotCam.h"
#include "menu/MoreGames.h"
#include "menu/Privacy.h"
#include "menu/QuitGame.h"
#include "menu/Rules.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/MeshRenderer.h"
#include "platform/MusicSource.h"
#include "platform/PreferenceKeys.h"
#include "platform/ScreenRect.h"
#include "platform/ScrollView.h"
#include "platform/SoundPlayer.h"
#include "platform/Switch.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"
#include "scenes/LevelLoader.h"
#include "sheet/MenuScoreSheet.h"
#include "sheet/ScrollManager.h"
#include "support/MemoryStore.h"
#include "support/NamedObjects.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr ScreenSize Portrait{1080, 1920};

// Degrees between two yaws the short way round: 359.9999 and 0 are the same heading.
float AngleBetween(float a, float b) {
    // The fmod brings the difference below a full turn, and the min picks the shorter way round.
    // For 350 and 20 the difference is 330, and the result is 360 - 330 = 30.
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

class MenuSceneTest : public testing::Test {
protected:
    MenuSceneTest() {
        for (auto& [index, recipe] : BuildScenes()) {
            runner.RegisterScene(index, recipe);
        }
        // Taps use the same portrait size that InView projects with, so both agree on what is on
        // the screen.
        taps.SetScreenSize(Portrait);
        // The more-games board and the privacy links would open a browser.
        runner.GetSdlDevice().SetOpenLinks(false);
    }

public:
    // These helpers are public because the panel table further down calls them from lambdas
    // outside the class. The result is false when the button refuses the press.
    bool Press(std::string_view name) { return ComponentOf<Button>(name).Press(); }
    // Turns the camera at once, without the animated quarter turn, so no frames have to pass
    // before a tap.
    void FaceYaw(float yaw) { CameraObject().SetEulerAngles({0.0f, yaw, 0.0f}); }
    // A finger on that object with the camera facing its station.
    TapResult TapAt(StationId id, std::string_view name) {
        // The station's enum value doubles as the index into StationYaws, so the two must keep the
        // same order.
        FaceYaw(StationYaws[static_cast<std::size_t>(id)]);
        return taps.TapObject(Object(name));
    }

protected:
    // The menu as authored, its first frame run (so its behaviours have begun) unless asked not.
    void Load(bool begin = true) {
        // A failed ASSERT only leaves this helper. The test that called it goes on, and its
        // lookups then fail in turn.
        ASSERT_TRUE(runner.LoadScene(SceneIndex::Menu));
        if (begin) {
            RunFrames(1);
        }
    }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            runner.RunFrame(Frame);
        }
    }

    SceneObject& Object(std::string_view name) { return named_objects::Object(runner, name); }

    template <class T>
    T& ComponentOf(std::string_view name) {
        return named_objects::ComponentOf<T>(runner, name);
    }

    // The one behaviour of that type in the scene.
    template <class T>
    T& Only() {
        // Walks the whole scene instead of stopping at the first match, so that a duplicate is
        // reported. After a duplicate the last one found is returned.
        T* found = nullptr;
        for (SceneObject* object : runner.GetObjects()) {
            if (T* component = object->GetComponent<T>()) {
                EXPECT_EQ(found, nullptr) << "more than one " << typeid(T).name();
                found = component;
            }
        }
        if (found == nullptr) {
            // A reference cannot stand for a missing behaviour, so this throws, and GoogleTest
            // reports the exception as a failure of the test.
            throw std::runtime_error(std::string("no ") + typeid(T).name());
        }
        return *found;
    }

    MenuRotCam& Turns() { return Only<MenuRotCam>(); }
    // The camera sits on the same object as the turning behaviour, so finding that behaviour also
    // finds the camera.
    SceneObject& CameraObject() { return Turns().GetObject(); }
    float Yaw() { return CameraObject().GetEulerAngles().y; }

    bool InView(const SceneObject& object) {
        // Only the object's position is projected, not its extent. An object whose position is off
        // the screen counts as out of view even if part of it shows.
        CameraRay view = CameraRay::Of(*CameraObject().GetComponent<Camera>(), Portrait);
        auto pixel = view.Project(object.GetPosition());
        return pixel.has_value() && view.IsOnScreen(*pixel);
    }

    // The order of these members matters: the runner is built from the store and the taps from the
    // runner.
    MemoryStore store;
    SceneRunner runner{store, 3};
    TapInput taps{runner};
};

TEST_F(MenuSceneTest, EveryBehaviourOfTheMenuHasItsAuthoredFields) {
    Load();
    auto& manager = Only<MenuManager>();
    EXPECT_NE(manager.rulesBlocker, nullptr);
    // Comparing with the scene's only AudioManager shows that the field points at the live
    // behaviour, which a check against null would not.
    EXPECT_EQ(manager.am, &Only<AudioManager>());
    ASSERT_NE(manager.highScore, nullptr);
    EXPECT_FALSE(manager.highScore->onScreen);

    MenuRotCam& turns = Turns();
    EXPECT_EQ(turns.mm, &manager);
    EXPECT_NE(CameraObject().GetComponent<Camera>(), nullptr);

    auto& count = Only<MenuPlayersNbr>();
    for (SceneObject* shown :
         {count.onePlayers, count.twoPlayers, count.threePlayers, count.fourPlayers}) {
        EXPECT_NE(shown, nullptr);
    }

    auto& kind = Only<MenuPlayerKind>();
    EXPECT_EQ(kind.rulesBlocker, manager.rulesBlocker);
    EXPECT_NE(kind.playerKindScreen, nullptr);
    const std::array<TextLabel*, 4> nameLabels{kind.player1, kind.player2, kind.player3,
                                               kind.player4};
    // The fields are named from 1 while the array counts from 0, so index 0 pairs with
    // "PlayerField1". Each field has to write into the very label that the names screen reads for
    // that player.
    for (std::size_t i = 0; i < nameLabels.size(); ++i) {
        auto& field = ComponentOf<TextField>("PlayerField" + std::to_string(i + 1));
        EXPECT_EQ(field.textComponent, nameLabels[i]) << "player " << i + 1;
        ASSERT_NE(nameLabels[i], nullptr);
        EXPECT_TRUE(nameLabels[i]->onScreen);
    }

    auto& carpet = Only<MenuCarpetColor>();
    for (SceneObject* other : {carpet.carpetDice, carpet.carpetPlayer, carpet.carpetRule}) {
        ASSERT_NE(other, nullptr);
        EXPECT_NE(other->GetComponent<MeshRenderer>(), nullptr);
        // The behaviour's own object is the fourth carpet. If one of the three fields pointed back
        // at it, one carpet in the room would go undressed.
        EXPECT_NE(other, &carpet.GetObject());
    }
    EXPECT_NE(carpet.GetObject().GetComponent<MeshRenderer>(), nullptr);

    auto& rules = Only<Rules>();
    auto& privacy = Only<Privacy>();
    auto& quit = Only<QuitGame>();
    // The panels share one blocker with the manager. With separate ones, closing a panel could
    // leave another panel's blocker over the room.
    for (SceneObject* blocker : {rules.rulesBlocker, privacy.rulesBlocker, quit.rulesBlocker}) {
        EXPECT_EQ(blocker, manager.rulesBlocker);
    }
    for (SceneObject* panel : {rules.pauseMenuUi, privacy.pauseMenuUi, quit.quitGameImage}) {
        EXPECT_NE(panel, nullptr);
    }
    EXPECT_FALSE(privacy.storeAgreementUrl.empty());
    EXPECT_FALSE(privacy.adsPolicyUrl.empty());
    // Tells apart two addresses that are both filled in from one that was entered twice.
    EXPECT_NE(privacy.storeAgreementUrl, privacy.adsPolicyUrl);
    EXPECT_FALSE(Only<MoreGames>().url.empty());

    auto& sheet = Only<MenuScoreSheet>();
    ASSERT_NE(sheet.container, nullptr);
    EXPECT_NE(sheet.container->GetComponent<ScreenRect>(), nullptr);
    EXPECT_FALSE(sheet.scoreBox.IsEmpty());
    EXPECT_EQ(sheet.rulesBlocker, manager.rulesBlocker);
    ASSERT_NE(sheet.scoreSheetOverlay, nullptr);
    auto& clamp = Only<ScrollManager>();
    // The clamp, the sheet and the scroll view have to work on one container: the sheet's content
    // would otherwise be filled in one place and scrolled in another.
    EXPECT_EQ(clamp.container, sheet.container);
    EXPECT_GE(clamp.maxScroll, 0);
    const ScrollView* viewport = sheet.container->GetParent()->GetComponent<ScrollView>();
    ASSERT_NE(viewport, nullptr);
    EXPECT_EQ(viewport->content, sheet.container);

    auto& life = Only<Life>();
    EXPECT_NE(life.txtTimer, nullptr);
    EXPECT_NE(life.txtHeart, nullptr);
    ASSERT_NE(life.playGame, nullptr);
    ASSERT_NE(life.playAds, nullptr);
    EXPECT_NE(life.playGame->GetComponentInChildren<Button>(), nullptr);
    EXPECT_NE(life.playAds->GetComponentInChildren<Button>(), nullptr);
    EXPECT_EQ(Only<RewardedAds>().life, &life);

    auto& loader = Only<LevelLoader>();
    EXPECT_NE(loader.loadingScreen, nullptr);
    EXPECT_NE(loader.rulesBlocker, nullptr);

    auto& audio = Only<AudioManager>();
    ASSERT_NE(audio.music, nullptr);
    const MusicSource* music = audio.music->GetComponent<MusicSource>();
    ASSERT_NE(music, nullptr);
    // The file is looked up in the source tree through QUINBO_SOURCE_DIR, so this check needs the
    // assets to be present when the test runs, not only when it is built.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(QUINBO_SOURCE_DIR) / "assets" /
                                        "sounds" / music->file))
        << music->file;
    EXPECT_EQ(audio.musicToggle, &ComponentOf<Switch>("MusicSwitch"));
    EXPECT_EQ(audio.sfxToggle, &ComponentOf<Switch>("SfxSwitch"));
}

// The spot that each quarter turn lights, and what the player taps at that station.
struct StationCase {
    StationId id;
    const char* spot;
    std::vector<const char*> tappable;
};

// Rows stand in the order of the right turns and of StationYaws, because the tests use one index
// for both. The first station has nothing to tap, so its list is empty and the reach test skips
// over it.
const std::array<StationCase, 4> Stations{{
    {StationId::Ten, "SpotTen", {}},
    {StationId::Players, "SpotPlayers", {"PlayersNbr", "PlayerKind"}},
    {StationId::Rules, "SpotRules", {"RulesBook", "PrivacyBoard", "MoreGames"}},
    {StationId::Dices, "SpotDices", {"DiceLeft", "DiceRight", "CarpetSwatch"}},
}};

TEST_F(MenuSceneTest, EachRightTurnFacesTheNextStationAndLightsItsSpotInView) {
    Load();
    MenuRotCam& turns = Turns();
    // Listed in the same order as Stations, so that index k means the same place in both arrays
    // and in the yaws.
    const std::array<SceneObject*, 4> spots{turns.spotTen, turns.spotPlayers, turns.spotRules,
                                            turns.spotDices};
    for (std::size_t k = 0; k < Stations.size(); ++k) {
        const StationCase& station = Stations[k];
        SCOPED_TRACE(station.spot);
        EXPECT_NEAR(AngleBetween(Yaw(), StationYaws[k]), 0.0f, 1e-3f);
        EXPECT_EQ(spots[k], &Object(station.spot));
        for (std::size_t other = 0; other < spots.size(); ++other) {
            EXPECT_EQ(spots[other]->IsActive(), other == k) << "spot " << other;
            // Only the station faced is in view: the spot marks the one the player sees.
            EXPECT_EQ(InView(*spots[other]), other == k) << "spot " << other;
        }
        turns.RightArrow();
        // At 60 frames a second, 70 frames are about 1.17 seconds, which is enough for the quarter
        // turn to finish before the next station is checked.
        RunFrames(70);
    }
    // Four quarter turns make a full circle, so the camera must be back at its first heading. The
    // yaw may come out just under 360, hence the comparison by angle.
    EXPECT_NEAR(AngleBetween(Yaw(), 0.0f), 0.0f, 1e-3f);
    EXPECT_TRUE(turns.spotTen->IsActive());
}

TEST_F(MenuSceneTest, EveryTappableObjectOfAStationIsReachedByAFingerWhenFacingIt) {
    Load();
    for (std::size_t k = 0; k < Stations.size(); ++k) {
        FaceYaw(StationYaws[k]);
        for (const char* name : Stations[k].tappable) {
            SceneObject& object = Object(name);
            ASSERT_NE(object.GetComponent<BoxCollider>(), nullptr) << name;
            EXPECT_TRUE(object.GetComponent<BoxCollider>()->tappable) << name;
            // A player cannot tap what the camera does not face.
            FaceYaw(StationYaws[(k + 2) % 4]);
            // Two places on in the list is the opposite station: for k = 3 the index is (3 + 2) %
            // 4 = 1. The tap may still land on something there, so only the object that was hit is
            // compared.
            EXPECT_NE(taps.TapObject(object).object, &object) << name << " from behind";
            FaceYaw(StationYaws[k]);
            TapResult result = taps.TapObject(object);
            EXPECT_EQ(result.outcome, TapResult::Outcome::Tapped) << name;
            EXPECT_EQ(result.object, &object) << name;
            // Taps that open a panel leave it open; close it for the next one.
            for (const char* close : {"NamesClose", "RulesClose", "PrivacyClose"}) {
                // An open panel brings up the blocker, which would swallow the tap on the next
                // object. Only a close control that is active is pressed, so taps that open
                // nothing need no special case.
                if (Object(close).IsActive()) {
                    Press(close);
                }
            }
        }
    }
}

TEST_F(MenuSceneTest, TheFifteenSkinsInSkinOrderWearTheLookOfTheMatchsDice) {
    Load();
    auto& display = Only<MenuDicesColor>();
    // Skin order: woodPink is 13 and woodRed 14, against the order of the fields.
    const std::array<SceneObject*, 15> skins{
        display.marbleBlue,      display.marbleGreen,     display.marbleGrey, display.marbleGreyRed,
        display.marblePink,      display.marblePinkBlack, display.marbleRed,  display.marbleWhite,
        display.marbleWhitePink, display.marbleWhiteRed,  display.woodBlack,  display.woodBlue,
        display.woodGreen,       display.woodPink,        display.woodRed};
    const std::vector<Template> dice = DieTemplates();
    // The loop below indexes both lists with i, so their sizes must agree before it starts.
    ASSERT_EQ(dice.size(), skins.size());
    // One index serves both lists, which is how the order itself gets checked: a swapped pair
    // would show different materials. Index 7, the skin expected to be shown, is marbleWhite.
    for (std::size_t i = 0; i < skins.size(); ++i) {
        ASSERT_NE(skins[i], nullptr) << i;
        // A template has no renderer to inspect until it is built, so each one is built onto a
        // throwaway object, compared with the menu's die, and destroyed again.
        SceneObject& probe = runner.CreateObject("Probe");
        dice[i].Build(probe);
        const MeshRenderer* thrown = probe.GetComponent<MeshRenderer>();
        const MeshRenderer* shown = skins[i]->GetComponent<MeshRenderer>();
        ASSERT_NE(thrown, nullptr);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->mesh, thrown->mesh) << i;
        EXPECT_EQ(shown->material, thrown->material) << "skin " << i;
        runner.Destroy(probe);
        // The first-run skin is the only one shown.
        EXPECT_EQ(skins[i]->IsActiveSelf(), i == 7) << i;
    }
}

TEST_F(MenuSceneTest, TheCarpetsWearTheMatchsColoursAndATapDressesAllFourInTheNext) {
    Load();
    auto& carpet = Only<MenuCarpetColor>();
    // This is a copy on purpose. Loading the game scene later in the test removes the carpet
    // behaviour, and the colours are still needed for the comparison after that.
    const std::vector<Material> menuColours = carpet.materials;
    const std::array<SceneObject*, 4> carpets{&carpet.GetObject(), carpet.carpetDice,
                                              carpet.carpetPlayer, carpet.carpetRule};
    auto worn = [](SceneObject* object) { return object->GetComponent<MeshRenderer>()->material; };
    // The stored number is an index into the colours. Reading it through at() below turns an index
    // out of range into a test failure instead of undefined behaviour.
    const auto first = static_cast<std::size_t>(store.GetInt(PrefKey::CurrentCarpet));
    for (SceneObject* object : carpets) {
        EXPECT_EQ(worn(object), menuColours.at(first)) << object->GetName();
    }
    ASSERT_EQ(TapAt(StationId::Dices, "CarpetSwatch").object, &carpet.GetObject());
    // The choice wraps round: with n colours, a tap on the last one, n - 1, leads back to 0.
    const std::size_t next = (first + 1) % menuColours.size();
    for (SceneObject* object : carpets) {
        EXPECT_EQ(worn(object), menuColours[next]) << object->GetName();
    }

    ASSERT_TRUE(runner.LoadScene(SceneIndex::Game));
    const GameManager& gm = *Object("GameManager").GetComponent<GameManager>();
    EXPECT_EQ(gm.materials, menuColours);
}

TEST_F(MenuSceneTest, OnePressOfPlayTakesALifeAndAsksForTheMatch) {
    Load();
    ASSERT_EQ(store.GetInt(PrefKey::NbLives), 2);
    EXPECT_FALSE(Object("WatchAdvert").IsActive());
    ASSERT_TRUE(Press("Play"));
    // No frame has run since the press, so the life is taken and the load requested within the
    // press itself.
    EXPECT_EQ(store.GetInt(PrefKey::NbLives), 1);
    EXPECT_EQ(runner.GetRequestedLoads(), std::vector<int>{SceneIndex::Game});
    EXPECT_TRUE(Only<LevelLoader>().loadingScreen->IsActive());
}

TEST_F(MenuSceneTest, WithNoLifeLeftTheAdvertIsOfferedInPlaceOfPlay) {
    // The preferences are written before Load because the menu's behaviours begin during its first
    // frame and would otherwise find the defaults of an empty store.
    store.SetInt(PrefKey::NbLives, 0);
    store.SetString(PrefKey::SavedDate, "01/01/2099 10:00:00");
    Load();
    EXPECT_FALSE(Object("Play").IsActive());
    EXPECT_TRUE(Object("WatchAdvert").IsActive());
    // A press on the hidden control must be refused, not just have no visible effect, and the
    // empty list of loads confirms that no match was asked for.
    EXPECT_FALSE(Press("Play"));
    EXPECT_TRUE(runner.GetRequestedLoads().empty());
}

TEST_F(MenuSceneTest, TheBlockerThePanelsAndTheLoadingScreenStartHidden) {
    Load();
    for (const char* name : {"PanelBlocker", "RulesPanel", "PrivacyPanel", "QuitPanel",
                             "NamesPanel", "ScoreSheetOverlay", "LoadingScreen"}) {
        EXPECT_FALSE(Object(name).IsActive()) << name;
    }
    // Opening a panel sets the time scale to 0, so a value of 1 here shows that the menu does not
    // start out paused.
    EXPECT_EQ(runner.GetClock().GetTimeScale(), 1.0f);
}

// How each panel is opened, and the control that closes it.
struct PanelCase {
    const char* panel;
    // Takes the running test as an argument, since the table of cases is built before any fixture
    // exists and the action has to work on the scene of whichever test runs.
    std::function<void(MenuSceneTest&)> open;
    const char* close;
};

// GoogleTest finds this by argument-dependent lookup and shows the panel's name for a case, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.panel;
}

class MenuPanelTest : public MenuSceneTest, public testing::WithParamInterface<PanelCase> {};

TEST_P(MenuPanelTest, OpensOverTheBlockerPausesAndItsCloseControlUndoesIt) {
    Load();
    const PanelCase& c = GetParam();
    SceneObject& blocker = *Only<MenuManager>().rulesBlocker;
    SceneObject& panel = Object(c.panel);
    // The volume is noted before the panel opens, so that the check at the end compares with what
    // the player had, not with a fixed number.
    const float volume = runner.GetSound().GetMasterVolume();
    c.open(*this);
    EXPECT_TRUE(panel.IsActive());
    EXPECT_TRUE(blocker.IsActive());
    EXPECT_EQ(runner.GetClock().GetTimeScale(), 0.0f);
    // The room behind the panel takes no tap.
    FaceYaw(0.0f);
    // The point is the centre of the 1080 by 1920 screen. Blocked is a different outcome from
    // missing everything, so this shows that the blocker took the tap.
    EXPECT_EQ(taps.TapScreen({540.0f, 960.0f}).outcome, TapResult::Outcome::Blocked);

    ASSERT_TRUE(Press(c.close));
    EXPECT_FALSE(panel.IsActive());
    EXPECT_FALSE(blocker.IsActive());
    // No frame runs between the press and these checks, so closing has to restore the time scale
    // and the volume by itself and cannot leave it to a later update.
    EXPECT_EQ(runner.GetClock().GetTimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(runner.GetSound().GetMasterVolume(), volume);
}

TEST_P(MenuPanelTest, BackClosesItThroughItsCloseControl) {
    Load();
    const PanelCase& c = GetParam();
    SceneObject& panel = Object(c.panel);
    const float volume = runner.GetSound().GetMasterVolume();
    BankLog banks;
    PlayerInput input(runner, banks);
    // Escape on a keyboard and the phone's Back key both come as Back.
    for (int time = 0; time < 2; ++time) {
        // The second round shows that a panel closed by Back can be opened again, and that Back
        // still closes it then.
        c.open(*this);
        ASSERT_TRUE(panel.IsActive());
        input.Key({TextInputEvent::Kind::Back, {}});
        EXPECT_FALSE(panel.IsActive());
        EXPECT_FALSE(Only<MenuManager>().rulesBlocker->IsActive());
        EXPECT_EQ(runner.GetClock().GetTimeScale(), 1.0f);
        EXPECT_FLOAT_EQ(runner.GetSound().GetMasterVolume(), volume);
    }
    // With no panel open, Back changes nothing.
    input.Key({TextInputEvent::Kind::Back, {}});
    EXPECT_EQ(runner.GetClock().GetTimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(runner.GetSound().GetMasterVolume(), volume);
}

// Five cases for two tests give ten runs. The last argument names each run after its panel, so
// panel names must be unique and contain no spaces or punctuation, which GoogleTest does not
// accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Panels, MenuPanelTest,
    testing::Values(
        PanelCase{"RulesPanel",
                  [](MenuSceneTest& menu) { menu.TapAt(StationId::Rules, "RulesBook"); },
                  "RulesClose"},
        PanelCase{"PrivacyPanel",
                  [](MenuSceneTest& menu) { menu.TapAt(StationId::Rules, "PrivacyBoard"); },
                  "PrivacyClose"},
        PanelCase{"NamesPanel",
                  [](MenuSceneTest& menu) { menu.TapAt(StationId::Players, "PlayerKind"); },
                  "NamesClose"},
        PanelCase{"QuitPanel", [](MenuSceneTest& menu) { menu.Press("QuitOpen"); }, "QuitNo"},
        PanelCase{"ScoreSheetOverlay", [](MenuSceneTest& menu) { menu.Press("ScoreSheetOpen"); },
                  "ScoreSheetClose"}),
    [](const auto& test) { return std::string(test.param.panel); });

TEST_F(MenuSceneTest, ANameTypedInItsFieldIsStoredWhenTheNamesScreenCloses) {
    Load();
    TapAt(StationId::Players, "PlayerKind");
    // Only the field's text is set here; the store is checked after the close control has been
    // pressed. The accented letter takes two bytes in UTF-8, so the name also shows that such text
    // survives.
    ComponentOf<TextField>("PlayerField3").SetText("Zoé");
    ASSERT_TRUE(Press("NamesClose"));
    EXPECT_EQ(store.GetString(PrefKey::PlayerThreeName), "Zoé");
    // A player whose field was not touched is stored under the default name, which carries the
    // player's number.
    EXPECT_EQ(store.GetString(PrefKey::PlayerOneName), "Name 1");
}

TEST_F(MenuSceneTest, EnterGoesFromNameToNameAndInTheLastStoresTheNamesAndClosesTheScreen) {
    store.SetString(PrefKey::PlayerOneName, "Ann");
    Load();
    TapAt(StationId::Players, "PlayerKind");
    BankLog banks;
    PlayerInput input(runner, banks);
    TextEntry& entry = input.GetTextEntry();
    entry.Focus(ComponentOf<TextField>("PlayerField1"));
    // The text is added after the name already in the field, so "Ann" becomes "Anne".
    input.Key({TextInputEvent::Kind::Text, "e"});
    input.Key({TextInputEvent::Kind::Enter, {}});
    EXPECT_EQ(entry.GetFocused(), &ComponentOf<TextField>("PlayerField2"));
    // Tab moves on from field 2 to 3, and the Enter that follows moves from 3 to 4, so both keys
    // step through the names in the same way.
    input.Key({TextInputEvent::Kind::Tab, {}});
    input.Key({TextInputEvent::Kind::Enter, {}});
    EXPECT_EQ(entry.GetFocused(), &ComponentOf<TextField>("PlayerField4"));
    EXPECT_TRUE(Object("NamesPanel").IsActive());
    // There is no fifth field to go to, so this Enter drops the focus and closes the screen as its
    // close control would, storing the names and letting time run again.
    input.Key({TextInputEvent::Kind::Enter, {}});
    EXPECT_EQ(entry.GetFocused(), nullptr);
    EXPECT_FALSE(Object("NamesPanel").IsActive());
    EXPECT_EQ(runner.GetClock().GetTimeScale(), 1.0f);
    EXPECT_EQ(store.GetString(PrefKey::PlayerOneName), "Anne");
    EXPECT_EQ(store.GetString(PrefKey::PlayerFourName), "Name 4");
}

TEST_F(MenuSceneTest, TheRulesNameEveryCategoryWithItsValue) {
    // The text is there as soon as the scene is built, so no frame is run and no behaviour has had
    // a chance to change it.
    Load(false);
    const std::string& rules = ComponentOf<TextLabel>("RulesText").text;
    for (std::string_view category :
         {"Ones", "Twos", "Threes", "Fours", "Fives", "Sixes", "Three of a kind", "Four of a kind",
          "Full house", "Small straight", "Large straight", "Chance", "Quinbo"}) {
        EXPECT_NE(rules.find(category), std::string::npos) << category;
    }
    // This is a plain search for the characters, so it shows that a value appears somewhere in the
    // rules, not that it stands beside its category.
    for (std::string_view value :
         {"35", "63", "25", "30", "40", "50", "100", "thirteen", "three times"}) {
        EXPECT_NE(rules.find(value), std::string::npos) << value;
    }
    EXPECT_TRUE(ComponentOf<TextLabel>("RulesText").wrap);
}

TEST_F(MenuSceneTest, ThePrivacyNoticeAndTheAdvertSayWhatThisBuildsHouseAdvertDoes) {
    Load(false);
    const std::string& notice = ComponentOf<TextLabel>("PrivacyText").text;
    // The search is expected to find nothing: the notice must not mention an advertising service,
    // while the phrases in the loop below must be there.
    EXPECT_EQ(notice.find("advertising service"), std::string::npos) << notice;
    for (std::string_view said : {"the game's own", "collects nothing"}) {
        EXPECT_NE(notice.find(said), std::string::npos) << said;
    }
    // Four players are the one holding the device and three friends.
    EXPECT_NE(HouseAdvert::Pitch.find("up to three friends"), std::string_view::npos)
        << HouseAdvert::Pitch;
}

// What a player sees of an answer of a quit panel.
struct AnswerLook {
    std::string sprite;
    Vec2 size;
    Vec2 offset;
    std::string caption;
    float fontSize = 0.0f;
    Color color;
    // The defaulted comparison covers every member, floats included, and compares them exactly.
    // Two answers match only if they were authored with the same numbers.
    friend bool operator==(const AnswerLook&, const AnswerLook&) = default;
};

// The colour takes part in the comparison but is not printed, so two looks that differ only in
// colour read the same in a failure message.
void PrintTo(const AnswerLook& look, std::ostream* os) {
    *os << look.sprite << " " << look.size.x << "x" << look.size.y << " at " << look.offset.x << ","
        << look.offset.y << " \"" << look.caption << "\" " << look.fontSize;
}

// The answer needs an Image, a ScreenRect and a TextLabel, as each is dereferenced unchecked. The
// values are copied out, so a look stays usable after its scene has been replaced.
AnswerLook LookOf(SceneHost& host, std::string_view name) {
    SceneObject& answer = named_objects::Object(host, name);
    const TextLabel& caption = *answer.GetComponentInChildren<TextLabel>();
    const ScreenRect& rect = *answer.GetComponent<ScreenRect>();
    return {answer.GetComponent<Image>()->sprite.name,
            rect.size,
            rect.offset,
            caption.text,
            caption.fontSize,
            caption.color};
}

TEST_F(MenuSceneTest, TheMenusAndTheMatchsQuitPanelsAnswerInOneStyle) {
    Load();
    const AnswerLook yes = LookOf(runner, "QuitYes");
    const AnswerLook no = LookOf(runner, "QuitNo");
    // Leaving and staying are told apart at a glance.
    EXPECT_NE(yes.sprite, no.sprite);
    // Loading the game scene replaces the menu, which is why both of the menu's looks are taken
    // before this line.
    ASSERT_TRUE(runner.LoadScene(SceneIndex::Game));
    RunFrames(1);
    EXPECT_EQ(LookOf(runner, "QuitToMenuYes"), yes);
    EXPECT_EQ(LookOf(runner, "QuitToMenuNo"), no);
}

}  // namespace
