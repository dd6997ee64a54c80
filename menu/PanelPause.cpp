// The volume is scaled rather than saved and restored, so opens and closes must come in pairs.
#include "menu/PanelPause.h"

#include "platform/Clock.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"
#include "platform/SoundPlayer.h"

namespace {

constexpr float OpenVolumeFactor = 0.25f;
constexpr float CloseVolumeFactor = 4.0f;

void SetPanelShown(SceneHost& host, SceneObject* blocker, SceneObject* panel, bool shown) {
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
