// LevelLoader: every change of scene: loads the next one in the background behind a loading
// overlay and a tap blocker.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Sequence.h"

// The build order of the scenes; the host starts with the splash.
namespace SceneIndex {
inline constexpr int Splash = 0;
inline constexpr int Menu = 1;
inline constexpr int Game = 2;
inline constexpr int Win = 3;
}  // namespace SceneIndex

class LevelLoader : public Behaviour {
public:
    // Bound to on-screen controls; starts LoadAsynchronously as this loader's own sequence.
    void LoadLevel(int sceneIndex);
    // Callers start it on the loader, which owns it.
    Sequence LoadAsynchronously(int sceneIndex);

    SceneObject* loadingScreen = nullptr;
    SceneObject* rulesBlocker = nullptr;
};
