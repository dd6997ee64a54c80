// The panel's object is a full-screen rectangle that draws nothing; it carries the lives and the
// advert behaviours, and its children are the controls that Life shows and hides.
#include "authoring/MenuLives.h"

#include "authoring/MenuScreen.h"
#include "authoring/ScreenLayout.h"
#include "lives/Life.h"
#include "lives/RewardedAds.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "scenes/LevelLoader.h"

namespace {

constexpr Color White{255, 255, 255, 255};
constexpr float HeartFontSize = 64.0f;
constexpr float TimerFontSize = 56.0f;
constexpr float TimerMinFitScale = 0.6f;
constexpr ScreenPlacement HeartPlace{{0.0f, 1.0f}, {120.0f, MenuTopBarY}, {180.0f, 120.0f}};
constexpr ScreenPlacement TimerPlace{{0.0f, 1.0f}, {335.0f, MenuTopBarY}, {230.0f, 90.0f}};
constexpr ScreenPlacement StartPlace{{0.5f, 0.0f}, {0.0f, MenuBottomBarY}, {470.0f, 200.0f}};
// A wide window keeps its middle for the room: the play control goes to the bottom right corner,
// under the arrow that stands halfway up that side.
constexpr ScreenPlacement WideStartPlace{{1.0f, 0.0f}, {-295.0f, 150.0f}, StartPlace.size};

}  // namespace

Life& AddLivesPanel(SceneHost& host, LevelLoader& loader) {
    SceneObject& panel = AddScreenRect(host, "Lives", FullScreen);
    Life& life = panel.AddComponent<Life>();
    panel.AddComponent<RewardedAds>().life = &life;

    SceneObject& heart =
        AddScreenImage(host, "Heart", HeartPlace, Sprite{"heart"}, &panel).GetObject();
    life.txtHeart = &AddScreenLabel(host, "txtHeart", {{0.5f, 0.5f}, {}, HeartPlace.size}, "",
                                    HeartFontSize, &heart, White);
    life.txtTimer = &AddScreenLabel(host, "txtTimer", TimerPlace, "", TimerFontSize, &panel, White);
    // A wait of days ("2d 23:59:57") is drawn smaller rather than run into the switches.
    life.txtTimer->fitWidth = TimerPlace.size.x;
    life.txtTimer->minFitScale = TimerMinFitScale;

    SceneObject& playGame =
        PlaceWhenWide(AddScreenRect(host, "PlayGame", StartPlace, &panel), WideStartPlace);
    AddScreenButton(
        host, "Play", {{0.5f, 0.5f}, {}, StartPlace.size}, Sprite{"menu-play"}, "PLAY",
        [life = &life, loader = &loader] {
            life->TakeLife();
            loader->LoadLevel(SceneIndex::Game);
        },
        &playGame);
    life.playGame = &playGame;

    SceneObject& playAds =
        PlaceWhenWide(AddScreenRect(host, "PlayAds", StartPlace, &panel), WideStartPlace);
    AddScreenButton(
        host, "WatchAdvert", {{0.5f, 0.5f}, {}, StartPlace.size}, Sprite{"menu-advert"}, "WATCH AD",
        [ads = panel.GetComponent<RewardedAds>()] { ads->ShowRewardedAd(); }, &playAds);
    life.playAds = &playAds;
    return life;
}
