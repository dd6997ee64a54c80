// SceneRecipe: builds the objects of one scene, in authored order, when the scene is loaded.
#pragma once

#include <functional>

class SceneHost;

using SceneRecipe = std::function<void(SceneHost& host)>;
