// The top row runs from the lives panel on the left to the quit button on the right; the arrows
// flank the play control at the bottom, clear of the stations in the middle of the view.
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

ScreenPlacement TopRowAt(float x) {
    return {{0.0f, 1.0f}, {x, MenuTopBarY}, TopButtonSize};
}

}  // namespace

void AddMenuControls(SceneHost& host, const MenuControls& controls) {
    AudioManager& audio = controls.audio;
    audio.musicToggle =
        &AddScreenSwitch(host, "MusicSwitch", TopRowAt(545.0f), Sprite{"switch-music"},
                         [audio = &audio](bool isOn) { audio->MusicBool(isOn); });
    audio.sfxToggle = &AddScreenSwitch(host, "SfxSwitch", TopRowAt(685.0f), Sprite{"switch-sfx"},
                                       [audio = &audio](bool isOn) { audio->SfxBool(isOn); });
    AddScreenButton(host, "ScoreSheetOpen", TopRowAt(825.0f), Sprite{"button-sheet"}, "",
                    [sheet = &controls.sheet] { sheet->Pause(); });
    AddScreenButton(host, "QuitOpen", TopRowAt(980.0f), Sprite{"menu-quit"}, "",
                    [quit = &controls.quit] { quit->Pause(); });

    MenuRotCam& camera = controls.rotCam;
    AddScreenButton(host, "ArrowLeft", {{0.0f, 0.0f}, {ArrowInset, MenuBottomBarY}, ArrowSize},
                    Sprite{"menu-arrow-left"}, "", [camera = &camera] { camera->LeftArrow(); });
    AddScreenButton(host, "ArrowRight", {{1.0f, 0.0f}, {-ArrowInset, MenuBottomBarY}, ArrowSize},
                    Sprite{"menu-arrow-right"}, "", [camera = &camera] { camera->RightArrow(); });
}
