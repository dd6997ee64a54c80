// Scenes: the game's scenes by build index (0 splash, 1 menu, 2 game, 3 win), as the scene
// host registers them.
#pragma once

#include <map>

#include "platform/SceneRecipe.h"

using SceneBuildOrder = std::map<int, SceneRecipe>;

// Every scene that exists so far, keyed by build index.
SceneBuildOrder BuildScenes();
