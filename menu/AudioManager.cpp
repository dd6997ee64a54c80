// The switches read their state from the store at every scene start, so a choice made in the
// menu holds in the match and the other way round.
#include "menu/AudioManager.h"

#include "platform/PreferenceKeys.h"
#include "platform/Store.h"
#include "platform/Switch.h"

void AudioManager::OnBegin() {
    Store& store = GetHost().GetStore();
    CheckMusic();
    if (musicToggle != nullptr) {
        musicToggle->SetIsOn(store.GetInt(PrefKey::MusicOn) == 1);
    }
    sfxBool = store.GetInt(PrefKey::SfxOn) == 1;
    if (sfxToggle != nullptr) {
        sfxToggle->SetIsOn(sfxBool);
    }
}

void AudioManager::MusicBool(bool value) {
    GetHost().GetStore().SetInt(PrefKey::MusicOn, value ? 1 : 0);
    CheckMusic();
}

void AudioManager::SfxBool(bool value) {
    GetHost().GetStore().SetInt(PrefKey::SfxOn, value ? 1 : 0);
    sfxBool = value;
}

void AudioManager::CheckMusic() {
    if (music != nullptr) {
        music->SetActive(GetHost().GetStore().GetInt(PrefKey::MusicOn) > 0);
    }
}
