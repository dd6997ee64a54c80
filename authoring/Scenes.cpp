// The build order of the scenes, by the indices that the scenes' loaders ask for.
#include "authoring/Scenes.h"

#include "authoring/GameScene.h"
#include "authoring/MenuScene.h"
#include "authoring/SplashScene.h"
#include "authoring/WinScene.h"
#include "scenes/LevelLoader.h"

SceneBuildOrder BuildScenes() {
    SceneBuildOrder scenes;
    scenes[SceneIndex::Splash] = BuildSplashScene;
    scenes[SceneIndex::Menu] = BuildMenuScene;
    scenes[SceneIndex::Game] = BuildGameScene;
    scenes[SceneIndex::Win] = BuildWinScene;
    return scenes;
}
