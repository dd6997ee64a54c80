// The build order of the scenes. Until the splash screen is authored, scene 0 holds only the
// score records, so that a first run still writes the first-run preferences.
#include "authoring/Scenes.h"

#include "authoring/GameScene.h"
#include "authoring/ScoreRecordsObject.h"

namespace {

void BuildSplash(SceneHost& host) {
    AddScoreRecords(host);
}

}  // namespace

SceneBuildOrder BuildScenes() {
    SceneBuildOrder scenes;
    scenes[0] = BuildSplash;
    scenes[GameSceneIndex] = BuildGameScene;
    return scenes;
}
