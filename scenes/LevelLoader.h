// LevelLoader: every change of scene: loads the next one in the background behind a loading
// overlay and a tap blocker.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Sequence.h"

class LevelLoader : public Behaviour {
public:
    // Bound to on-screen controls; starts LoadAsynchronously as this loader's own sequence.
    void LoadLevel(int sceneIndex);
    // Callers start it on the loader, which owns it.
    Sequence LoadAsynchronously(int sceneIndex);

    SceneObject* loadingScreen = nullptr;
    SceneObject* rulesBlocker = nullptr;
};
