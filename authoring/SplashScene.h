// SplashScene: the start-up scene: the score records (whose creation brings a first run's
// preferences to their first values), the game's title over a fan of dice, and the splash logic
// with its loader.
#pragma once

class SceneHost;

void BuildSplashScene(SceneHost& host);
