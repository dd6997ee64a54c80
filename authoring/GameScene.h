// GameScene: the game scene, one match: the records, the camera, the table, the controller object,
// the category wall, the turn announcement, the sound settings and the screen layer.
#pragma once

#include "scenes/LevelLoader.h"

class SceneHost;

inline constexpr int GameSceneIndex = SceneIndex::Game;

void BuildGameScene(SceneHost& host);
