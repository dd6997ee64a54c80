// GameManager's feedback: sounds, vibration and the five-of-a-kind celebration.
#include <cstddef>
#include <string>
#include <vector>

#include "match/CameraShake.h"
#include "match/GameManager.h"
#include "match/PlayerLabelStyle.h"
#include "menu/AudioManager.h"
#include "platform/Device.h"
#include "platform/PreferenceKeys.h"
#include "platform/SoundPlayer.h"
#include "platform/Store.h"
#include "platform/Switch.h"
#include "platform/TextLabel.h"
#include "rules/DataManager.h"
#include "rules/Seat.h"

namespace {

constexpr int SoundPriority = 1;
constexpr int PlayOnce = 0;
constexpr float NormalRate = 1.0f;
constexpr float ShakeSeconds = 0.25f;
constexpr float ShakeMagnitude = 0.4f;

}  // namespace

// The sound setting is read at each call, so switching it off mutes later sounds but does not stop
// one already playing.
void GameManager::PlaySound(int fileId, float left, float right) {
    if (am->sfxBool) {
        GetHost().GetSound().Play(fileId, left, right, SoundPriority, PlayOnce, NormalRate);
    }
}

// The freeze lasts 1 second and the celebration 6.5, so the player can bank while the effects
// still show. That is why the handle of QuinboTime is kept for EndQuinboCelebrations, while the
// shake and the freeze run out on their own.
void GameManager::QuinboHasBeenRole() {
    PlaySound(xyQuinboFileId, 1.5f, -1.5f);
    StartSequence(cameraShake->Shake(ShakeSeconds, ShakeMagnitude));
    CheckVibration(GetHost());
    _celebrations.push_back(StartSequence(QuinboTime()));
    StartSequence(WaitQuinbo(WaitQuinboTime));
}

Sequence GameManager::QuinboTime() {
    _disableDiceClick = true;
    // Each effect appears where its template stands in the scene.
    SceneObject& text =
        GetHost().Instantiate(quinboTxtFx, quinboTxtFx.GetPosition(), quinboTxtFx.GetRotation());
    SceneObject& particles =
        GetHost().Instantiate(quinboPartFx, quinboPartFx.GetPosition(), quinboPartFx.GetRotation());
    // Named now: the name must stay the thrower's whoever is on turn later.
    if (SceneObject* thrower = text.FindChild(ThrowerLabelName)) {
        const std::string name = Seat::ShownName(GetHost().GetStore(), _activePlayer);
        thrower->GetComponent<TextLabel>()->text = ThrowerText(name);
    }
    _celebrationCopies.push_back(&text);
    _celebrationCopies.push_back(&particles);
    co_await WaitSeconds{WaitQuinboTimeDisplayed};
    // Both copies leave the list before they are destroyed, so that EndQuinboCelebrations cannot
    // destroy them a second time.
    std::erase(_celebrationCopies, &text);
    std::erase(_celebrationCopies, &particles);
    GetHost().Destroy(text);
    GetHost().Destroy(particles);
    _disableDiceClick = false;
}

// A celebration stopped during its wait never reaches its own clean-up, so the copies and the tap
// lock are cleared here instead.
void GameManager::EndQuinboCelebrations() {
    for (SequenceHandle celebration : _celebrations) {
        StopSequence(celebration);
    }
    _celebrations.clear();
    for (SceneObject* copy : _celebrationCopies) {
        GetHost().Destroy(*copy);
    }
    _celebrationCopies.clear();
    _disableDiceClick = false;
}

Sequence GameManager::WaitQuinbo(float waitTime) {
    _onWaitTime = true;
    co_await WaitSeconds{waitTime};
    _onWaitTime = false;
    // OnFrame clears this on the first frame in which no throw is read; until then a five of a
    // kind starts no new celebration.
    _onWaitTimeStarted = true;
}

void GameManager::CheckVibration(SceneHost& host) {
    if (host.GetStore().GetInt(PrefKey::VibrateOn) == 1) {
        host.GetDevice().Vibrate();
    }
}

void GameManager::VibrateBool() {
    // Stored first because CheckVibration reads the store: switching on gives one buzz at once,
    // switching off stays silent.
    GetHost().GetStore().SetInt(PrefKey::VibrateOn, vibrateToggle->GetIsOn() ? 1 : 0);
    CheckVibration(GetHost());
}
