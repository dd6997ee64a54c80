// The blocker is shown again every frame of a load, so nothing can hide it before the swap.
#include "scenes/LevelLoader.h"

#include "platform/SceneLoad.h"

void LevelLoader::LoadLevel(int sceneIndex) {
    StartSequence(LoadAsynchronously(sceneIndex));
}

Sequence LevelLoader::LoadAsynchronously(int sceneIndex) {
    SceneLoad operation = GetHost().LoadSceneAsync(sceneIndex);
    if (loadingScreen != nullptr) {
        loadingScreen->SetActive(true);
    }
    while (!operation.IsDone()) {
        if (rulesBlocker != nullptr) {
            rulesBlocker->SetActive(true);
        }
        co_await NextFrame{};
    }
}
