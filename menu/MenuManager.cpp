// The menu plays one sound only, so one stream is enough.
#include "menu/MenuManager.h"

#include <string>

#include "menu/AudioManager.h"
#include "platform/PreferenceKeys.h"
#include "platform/SoundPlayer.h"
#include "platform/Store.h"
#include "platform/TextLabel.h"

namespace {

constexpr int PageSoundStreams = 1;
constexpr const char* PageSoundFile = "clicRoll.wav";

}  // namespace

void MenuManager::OnBegin() {
    if (rulesBlocker != nullptr) {
        rulesBlocker->SetActive(false);
    }
    if (highScore != nullptr) {
        highScore->text = std::to_string(GetHost().GetStore().GetInt(PrefKey::HighScore));
    }
    SoundPlayer& sound = GetHost().GetSound();
    sound.MakePool(PageSoundStreams);
    _pageArrowFileId = sound.Load(PageSoundFile);
}

void MenuManager::PlaySound() {
    if (am != nullptr && am->sfxBool) {
        // A right volume of -1 plays both sides alike.
        GetHost().GetSound().Play(_pageArrowFileId, 1.0f, -1.0f, 1, 0, 1.0f);
    }
}
