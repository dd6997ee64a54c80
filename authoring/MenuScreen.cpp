// The top row runs from the lives panel on the left to the quit button on the right; the arrows
// flank the play control at the bottom, clear of the stations in the middle of the view. A wide
// window keeps the middle for the room: the row gathers in the top right corner, clear of the
// station's title, and the arrows stand halfway up the sides.
#include "authoring/MenuScreen.h"

#include "authoring/ScreenLayout.h"
#include "menu/AudioManager.h"
#include "menu/MenuRotCam.h"
#include "menu/QuitGame.h"
#include "platform/Button.h"
#include "platform/Switch.h"
#include "sheet/MenuScoreSheet.h"

namespace {

constexpr Vec2 TopButtonSize{120.0f, 120.0f};
constexpr Vec2 ArrowSize{190.0f, 190.0f};
constexpr float ArrowInset = 130.0f;

constexpr float WideRowSpacing = 145.0f;
constexpr float WideRowInset = 110.0f;

ScreenPlacement TopRowAt(float x) {
    return {{0.0f, 1.0f}, {x, MenuTopBarY}, TopButtonSize};
}

// The k-th button from the right of the wide window's corner row.
SceneObject& WideRowAt(SceneObject& button, float k) {
    return PlaceWhenWide(
        button, {{1.0f, 1.0f}, {-WideRowInset - k * WideRowSpacing, MenuTopBarY}, TopButtonSize});
}

SceneObject& HalfwayUp(SceneObject& arrow, float side) {
    return PlaceWhenWide(arrow,
                         {{side, 0.5f}, {(1.0f - 2.0f * side) * ArrowInset, 0.0f}, ArrowSize});
}

}  // namespace

void AddMenuControls(SceneHost& host, const MenuControls& controls) {
    AudioManager& audio = controls.audio;
    audio.musicToggle =
        &AddScreenSwitch(host, "MusicSwitch", TopRowAt(545.0f), Sprite{"switch-music"},
                         [audio = &audio](bool isOn) { audio->MusicBool(isOn); });
    WideRowAt(audio.musicToggle->GetObject(), 3);
    audio.sfxToggle = &AddScreenSwitch(host, "SfxSwitch", TopRowAt(685.0f), Sprite{"switch-sfx"},
                                       [audio = &audio](bool isOn) { audio->SfxBool(isOn); });
    WideRowAt(audio.sfxToggle->GetObject(), 2);
    WideRowAt(AddScreenButton(host, "ScoreSheetOpen", TopRowAt(825.0f), Sprite{"button-sheet"}, "",
                              [sheet = &controls.sheet] { sheet->Pause(); })
                  .GetObject(),
              1);
    WideRowAt(AddScreenButton(host, "QuitOpen", TopRowAt(980.0f), Sprite{"menu-quit"}, "",
                              [quit = &controls.quit] { quit->Pause(); })
                  .GetObject(),
              0);

    MenuRotCam& camera = controls.rotCam;
    HalfwayUp(
        AddScreenButton(host, "ArrowLeft", {{0.0f, 0.0f}, {ArrowInset, MenuBottomBarY}, ArrowSize},
                        Sprite{"menu-arrow-left"}, "", [camera = &camera] { camera->LeftArrow(); })
            .GetObject(),
        0.0f);
    HalfwayUp(AddScreenButton(
                  host, "ArrowRight", {{1.0f, 0.0f}, {-ArrowInset, MenuBottomBarY}, ArrowSize},
                  Sprite{"menu-arrow-right"}, "", [camera = &camera] { camera->RightArrow(); })
                  .GetObject(),
              1.0f);
}
