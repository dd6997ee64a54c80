// What the authored game scene gives the match: the controller object and its behaviours in begin
// order, every authored field set, the wall in its order, the start states and the bound controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "dice/DicesLogic.h"
#include "dice/Stand.h"
#include "dice/StandLogic.h"
#include "match/CameraShake.h"
#include "match/WallIcons.h"
#include "menu/AudioManager.h"
#include "platform/AnimationPlayer.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/MusicSource.h"
#include "platform/PreferenceKeys.h"
#include "platform/ScreenRect.h"
#include "platform/Switch.h"
#include "platform/TextLabel.h"
#include "rules/DataManager.h"
#include "rules/PlayersLogic.h"
#include "scenes/GameSceneFixture.h"
#include "scenes/LevelLoader.h"
#include "sheet/ScoreSheet.h"

namespace scene_test {
namespace {

// The tests read the authored scene through the controller gm and the objects reachable from it.
// Each one calls Load itself before it touches gm, and those that check state after start-up also
// run a frame. Pointers are mostly asserted non-null before they are followed, so a missing field
// ends its test with a message. A second, parameterised suite presses each control by its object
// name and checks the effect at once, on the scene, the clock or the stored preferences.
class GameSceneContractTest : public GameSceneFixture {};

// A null player or a state without tracks counts as not having the state, so callers can pass an
// unchecked field and one expectation covers a missing player, a wrong name and an empty
// animation.
bool HasState(const AnimationPlayer* player, const std::string& name) {
    return player != nullptr && std::ranges::any_of(player->states, [&](const AnimationState& s) {
               return s.name == name && !s.tracks.empty();
           });
}

TEST_F(GameSceneContractTest, TheControllerObjectCarriesTheMatchLogicInBeginOrder) {
    Load();
    std::vector<std::string> kinds;
    // Dereferencing the component gives typeid its dynamic type, so the list holds the concrete
    // classes in the order the object stores them.
    for (const auto& component : gm->GetObject().GetComponents()) {
        kinds.push_back(typeid(*component).name());
    }
    const std::vector<std::string> expected{
        typeid(GameManager).name(), typeid(DicesLogic).name(), typeid(PlayersLogic).name(),
        typeid(StandLogic).name(),  typeid(ScoreSheet).name(), typeid(LevelLoader).name()};
    // The quit-to-menu panel joins them at the end once the menu exists.
    ASSERT_GE(kinds.size(), expected.size());
    // Only the leading entries are compared, so further behaviours may follow but none may come
    // between these. The size assertion above matters: on a shorter list, resize would pad with
    // empty strings instead of cutting.
    kinds.resize(expected.size());
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(runner.FindObject("GameManager"), &gm->GetObject());
}

TEST_F(GameSceneContractTest, EveryAuthoredFieldOfTheControllerIsSet) {
    Load();
    EXPECT_FALSE(gm->stand.IsEmpty());
    EXPECT_FALSE(gm->scoreTxt.IsEmpty());
    EXPECT_FALSE(gm->quinboTxtFx.IsEmpty());
    EXPECT_FALSE(gm->quinboPartFx.IsEmpty());
    ASSERT_NE(gm->carpet, nullptr);
    EXPECT_NE(gm->carpet->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(gm->allDices.size(), 15u);
    EXPECT_TRUE(std::ranges::none_of(gm->allDices, &Template::IsEmpty));
    ASSERT_GE(gm->materials.size(), 3u);
    std::set<std::string> carpetNames;
    for (const Material& material : gm->materials) {
        carpetNames.insert(material.name);
    }
    // The set drops duplicates, so equal sizes prove that the names are distinct: three materials
    // with two names alike would give 2 against 3.
    EXPECT_EQ(carpetNames.size(), gm->materials.size());

    for (SceneObject* object : {gm->scoreSheetBlocker, gm->scoreSheetOverlay, gm->wallIconFx,
                                gm->wallGridVfx, gm->wallGridParticleVfx}) {
        EXPECT_NE(object, nullptr);
    }
    EXPECT_TRUE(HasState(gm->animator, "spotLightBank1"));
    EXPECT_TRUE(HasState(gm->animator, "spotLightBank2"));
    ASSERT_NE(gm->cameraShake, nullptr);
    // The shake has to sit on the same object as the camera.
    EXPECT_NE(gm->cameraShake->GetObject().GetComponent<Camera>(), nullptr);
    ASSERT_NE(gm->am, nullptr);
    EXPECT_TRUE(std::ranges::none_of(gm->wallIcons, [](auto* icon) { return icon == nullptr; }));
    EXPECT_TRUE(std::ranges::none_of(gm->wallIconsTxt, [](auto* txt) { return txt == nullptr; }));
    ASSERT_NE(gm->rollTxt, nullptr);
    EXPECT_FALSE(gm->rollTxt->onScreen);
    ASSERT_NE(gm->txtHeart, nullptr);
    EXPECT_TRUE(gm->txtHeart->onScreen);
    EXPECT_NE(gm->bankBtn, nullptr);
    EXPECT_NE(gm->rollBtn, nullptr);
    EXPECT_NE(gm->vibrateToggle, nullptr);
}

TEST_F(GameSceneContractTest, TheSetUpFindsTheRecordsLoadsTheSoundsAndDressesTheCarpetAndLives) {
    Load();
    // These values are looked up, loaded or filled in while the scene runs, unlike the authored
    // fields, so a frame runs before they are read.
    RunFrames(1);
    EXPECT_EQ(gm->dm, runner.FindObject("DataManager")->GetComponent<DataManager>());
    for (int id :
         {gm->xyQuinboFileId, gm->clickDiceFileId, gm->plockRollFileId, gm->xyBankFileId}) {
        // An id of 0 passes; only a negative one fails.
        EXPECT_GE(id, 0);
    }
    EXPECT_EQ(gm->dm->scoreSheetIcon.size(), 15u);
    EXPECT_EQ(gm->txtHeart->text, std::to_string(store.GetInt(PrefKey::NbLives)));
    // The cast turns a negative stored index into a huge number, so the one upper-bound assertion
    // stops both -1 and an index past the end before materials is indexed.
    const auto carpet = static_cast<std::size_t>(store.GetInt(PrefKey::CurrentCarpet));
    ASSERT_LT(carpet, gm->materials.size());
    EXPECT_EQ(gm->carpet->GetComponent<MeshRenderer>()->material, gm->materials[carpet]);
}

TEST_F(GameSceneContractTest, TheOtherBehavioursOfTheMatchHaveTheirAuthoredFields) {
    Load();
    SceneObject& controller = gm->GetObject();
    auto& players = *controller.GetComponent<PlayersLogic>();
    EXPECT_NE(players.quinboTxt, nullptr);
    ASSERT_NE(players.nextPlayerName, nullptr);
    // The fades are passed on unchecked because HasState answers false for null, while
    // nextPlayerName is asserted because later tests follow it.
    EXPECT_TRUE(HasState(players.nameFade, "PlayerNextTurn"));
    EXPECT_TRUE(HasState(players.iconFade, "WallgridFade"));

    auto& sheet = *controller.GetComponent<ScoreSheet>();
    ASSERT_NE(sheet.container, nullptr);
    EXPECT_NE(sheet.container->GetComponent<ScreenRect>(), nullptr);
    EXPECT_FALSE(sheet.scoreBox.IsEmpty());

    auto& loader = *controller.GetComponent<LevelLoader>();
    EXPECT_NE(loader.loadingScreen, nullptr);
    EXPECT_NE(loader.rulesBlocker, nullptr);

    AudioManager& audio = *gm->am;
    ASSERT_NE(audio.music, nullptr);
    const MusicSource* music = audio.music->GetComponent<MusicSource>();
    ASSERT_NE(music, nullptr);
    // A music component with a misspelt file name would still be non-null, so the file itself is
    // looked for among the assets in the source tree.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(QUINBO_SOURCE_DIR) / "assets" /
                                        "sounds" / music->file))
        << music->file;
    EXPECT_NE(audio.musicToggle, nullptr);
    EXPECT_NE(audio.sfxToggle, nullptr);
}

TEST_F(GameSceneContractTest, TheWallHoldsItsFourteenIconsInOrderWithTheBonusLastAndUntappable) {
    Load();
    // Collects the sprite names of all icons, to be counted after the loop.
    std::set<std::string> sprites;
    for (std::size_t i = 0; i < WallKeys.size(); ++i) {
        WallIcons& icon = *gm->wallIcons[i];
        SceneObject& object = icon.GetObject();
        EXPECT_EQ(object.GetName(), WallKeys[i]);
        EXPECT_EQ(icon.gm, gm);
        // The label is reachable both from the icon and from the controller's list, and both must
        // lead to the same object at the same index.
        EXPECT_EQ(icon.text, gm->wallIconsTxt[i]);
        EXPECT_FALSE(icon.text->onScreen);
        ASSERT_NE(object.GetComponent<Image>(), nullptr) << object.GetName();
        for (const Sprite* sprite : {&icon.blue, &icon.white, &icon.grey}) {
            EXPECT_FALSE(sprite->IsEmpty());
            sprites.insert(sprite->name);
        }
        const BoxCollider* collider = object.GetComponent<BoxCollider>();
        // The last key is the exception: with fourteen keys, i = 13 gives i + 1 = 14 and takes
        // this branch, where having no collider is the requirement. Every earlier icon needs a
        // tappable one that is not a trigger.
        if (i + 1 == WallKeys.size()) {
            EXPECT_EQ(collider, nullptr) << "the bonus icon must never receive taps";
        } else {
            ASSERT_NE(collider, nullptr) << object.GetName();
            EXPECT_TRUE(collider->tappable);
            EXPECT_FALSE(collider->isTrigger);
        }
    }
    // Three sprites for each icon and no name used twice: fourteen icons need 42 names, and one
    // shared sprite would leave 41.
    EXPECT_EQ(sprites.size(), 3 * WallKeys.size());
    EXPECT_EQ(gm->GetBonusWallIcon()->GetObject().GetName(), "bonus");

    const float iconWidth = gm->wallIcons[0]->GetObject().GetLossyScale().x;
    // The lossy scale includes the parents' scales, so this compares widths as they stand in the
    // scene: the icon at index 12 is twice as wide as the first.
    EXPECT_FLOAT_EQ(gm->wallIcons[12]->GetObject().GetLossyScale().x, 2 * iconWidth);
}

TEST_F(GameSceneContractTest, EffectsAnnouncementSheetAndLoadingStartHidden) {
    // No frame is run, so the objects are seen as the scene loads them.
    Load();
    PlayersLogic& players = *gm->GetObject().GetComponent<PlayersLogic>();
    LevelLoader& loader = *gm->GetObject().GetComponent<LevelLoader>();
    for (SceneObject* object : {gm->wallIconFx, gm->wallGridVfx, gm->wallGridParticleVfx,
                                &players.nextPlayerName->GetObject(), gm->scoreSheetBlocker,
                                gm->scoreSheetOverlay, loader.loadingScreen, loader.rulesBlocker}) {
        EXPECT_FALSE(object->IsActive()) << object->GetName();
    }
    // Here the component is disabled, which is separate from its object being inactive.
    EXPECT_FALSE(players.iconFade->IsEnabled());
    for (SceneObject* blocker : {gm->scoreSheetBlocker, loader.rulesBlocker}) {
        ASSERT_NE(blocker->GetComponent<Image>(), nullptr);
        // The blockers are inactive now, but their images must already be set to stop taps for
        // when they are shown.
        EXPECT_TRUE(blocker->GetComponent<Image>()->blocksTaps) << blocker->GetName();
        EXPECT_NE(blocker->GetComponent<ScreenRect>(), nullptr);
    }
}

// The frame that swaps the scene in is drawn before the controller's first frame sets the
// buttons: it must already show them as they are (nothing chosen, nothing to bank).
TEST_F(GameSceneContractTest, TheButtonsStartInTheStateOfATurnThatHasNotBegun) {
    // Running a frame here would let the controller set the buttons and hide a wrong authored
    // state.
    Load();
    EXPECT_FALSE(gm->bankBtn->IsInteractable());
    EXPECT_TRUE(gm->rollBtn->IsInteractable());
}

TEST_F(GameSceneContractTest, ThePlayersLabelsWaitGreyUntilTheirTurn) {
    Load();
    RunFrames(1);
    const std::vector<TextLabel*>& labels = gm->GetPlayersScore();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_FLOAT_EQ(labels[0]->fontSize, 6.0f);
    // The extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(labels[0]->color, (Color{255, 255, 255, 255}));
    EXPECT_FLOAT_EQ(labels[1]->fontSize, 5.2f);
    EXPECT_EQ(labels[1]->color, (Color{166, 170, 178, 255}));
    EXPECT_FALSE(labels[1]->onScreen);
}

// One control to try: use operates it and returns whether it accepted, took then looks for the
// effect. Keeping them apart tells a refused press from one that did nothing.
struct ControlCase {
    const char* name;
    std::function<bool(SceneHost&)> use;
    std::function<bool(SceneHost&, GameManager&)> took;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ControlCase.
void PrintTo(const ControlCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would add a second Test base.
class GameSceneControlTest : public GameSceneFixture,
                             public testing::WithParamInterface<ControlCase> {};

// The name must belong to an object with a Button, as neither pointer is checked.
bool Press(SceneHost& host, std::string_view name) {
    return host.FindObject(name)->GetComponent<Button>()->Press();
}

// The same precondition holds here, with a Switch. The cases all flip to off and then expect a
// stored 0.
bool FlipOff(SceneHost& host, std::string_view name) {
    return host.FindObject(name)->GetComponent<Switch>()->Flip(false);
}

TEST_P(GameSceneControlTest, EachControlIsFoundByItsNameAndRunsItsOperation) {
    Load();
    RunFrames(2);
    const ControlCase& c = GetParam();
    // A refused press stops the test here. No frame runs between use and took, so the operation
    // must show its effect within the press itself.
    ASSERT_TRUE(c.use(runner)) << "the control ignored the press";
    EXPECT_TRUE(c.took(runner, *gm));
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameSceneControlTest,
    testing::Values(
        ControlCase{"Roll", [](SceneHost& host) { return Press(host, "Roll"); },
                    [](SceneHost&, GameManager& gm) {
                        return gm.GetObject().GetComponent<DicesLogic>()->GetRollCount() == 1 &&
                               gm.GetActiveRoll();
                    }},
        ControlCase{"ScoreSheetOpen", [](SceneHost& host) { return Press(host, "ScoreSheetOpen"); },
                    [](SceneHost& host, GameManager& gm) {
                        return host.GetClock().GetTimeScale() == 0.0f &&
                               gm.scoreSheetOverlay->IsActive() && gm.scoreSheetBlocker->IsActive();
                    }},
        ControlCase{"ScoreSheetClose",
                    [](SceneHost& host) {
                        // The sheet starts hidden, so it is opened first; if that press is
                        // refused, && skips the second one and the case fails as ignored.
                        return Press(host, "ScoreSheetOpen") && Press(host, "ScoreSheetClose");
                    },
                    [](SceneHost& host, GameManager& gm) {
                        // Closing must also set the time scale back from 0 to 1, or the game would
                        // stay paused.
                        return host.GetClock().GetTimeScale() == 1.0f &&
                               !gm.scoreSheetOverlay->IsActive();
                    }},
        ControlCase{"VibrateSwitch", [](SceneHost& host) { return FlipOff(host, "VibrateSwitch"); },
                    [](SceneHost& host, GameManager&) {
                        return host.GetStore().GetInt(PrefKey::VibrateOn) == 0;
                    }},
        ControlCase{"MusicSwitch", [](SceneHost& host) { return FlipOff(host, "MusicSwitch"); },
                    [](SceneHost& host, GameManager& gm) {
                        // Both the stored preference and the running scene must change: the music
                        // object goes inactive too.
                        return host.GetStore().GetInt(PrefKey::MusicOn) == 0 &&
                               !gm.am->music->IsActive();
                    }},
        ControlCase{"SfxSwitch", [](SceneHost& host) { return FlipOff(host, "SfxSwitch"); },
                    [](SceneHost& host, GameManager& gm) {
                        return host.GetStore().GetInt(PrefKey::SfxOn) == 0 && !gm.am->sfxBool;
                    }}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace scene_test
