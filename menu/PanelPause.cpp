// The volume is scaled rather than saved and restored, so a panel that is already as asked is left
// alone: each close then undoes exactly one open.
#include "menu/PanelPause.h"

#include "platform/Clock.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"
#include "platform/SoundPlayer.h"

namespace {

constexpr float OpenVolumeFactor = 0.25f;
constexpr float CloseVolumeFactor = 4.0f;

void SetPanelShown(SceneHost& host, SceneObject* blocker, SceneObject* panel, bool shown) {
    // Opening an open panel, or closing a closed one, must not scale the volume again.
    if (SceneObject* state = panel != nullptr ? panel : blocker;
        state != nullptr && state->IsActiveSelf() == shown) {
        return;
    }
    for (SceneObject* object : {blocker, panel}) {
        if (object != nullptr) {
            object->SetActive(shown);
        }
    }
    host.GetClock().SetTimeScale(shown ? 0.0f : 1.0f);
    SoundPlayer& sound = host.GetSound();
    sound.SetMasterVolume(sound.GetMasterVolume() * (shown ? OpenVolumeFactor : CloseVolumeFactor));
}

}  // namespace

void OpenPanel(SceneHost& host, SceneObject* blocker, SceneObject* panel) {
    SetPanelShown(host, blocker, panel, true);
}

void ClosePanel(SceneHost& host, SceneObject* blocker, SceneObject* panel) {
    SetPanelShown(host, blocker, panel, false);
}
