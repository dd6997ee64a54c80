// Leaving writes nothing: the abandoned match has no winner, and its life stays spent. The panel
// and the blocker stay shown until the menu replaces the scene.
#include "menu/QuitToMenu.h"

#include "match/GameManager.h"
#include "platform/Clock.h"
#include "platform/SoundPlayer.h"
#include "scenes/LevelLoader.h"

namespace {

constexpr float PausedVolumeFactor = 0.25f;
constexpr float ResumedVolumeFactor = 4.0f;

void ScaleMasterVolume(SoundPlayer& sound, float factor) {
    sound.SetMasterVolume(sound.GetMasterVolume() * factor);
}

}  // namespace

void QuitToMenu::OnBegin() {
    _gm = GetObject().GetComponent<GameManager>();
    _ll = _gm->GetObject().GetComponent<LevelLoader>();
}

void QuitToMenu::Pause() {
    if (quitToMenuImage->IsActiveSelf()) {
        return;
    }
    _gm->scoreSheetBlocker->SetActive(true);
    quitToMenuImage->SetActive(true);
    GetHost().GetClock().SetTimeScale(0.0f);
    ScaleMasterVolume(GetHost().GetSound(), PausedVolumeFactor);
}

void QuitToMenu::Resume() {
    if (!quitToMenuImage->IsActiveSelf()) {
        return;
    }
    _gm->scoreSheetBlocker->SetActive(false);
    quitToMenuImage->SetActive(false);
    GetHost().GetClock().SetTimeScale(1.0f);
    ScaleMasterVolume(GetHost().GetSound(), ResumedVolumeFactor);
}

void QuitToMenu::QuitToMenuButton() {
    _ll->StartSequence(_ll->LoadAsynchronously(SceneIndex::Menu));
    GetHost().GetClock().SetTimeScale(1.0f);
    ScaleMasterVolume(GetHost().GetSound(), ResumedVolumeFactor);
}
