// MenuScene: the menu, a room seen by one camera that turns in place between four stations (the
// high score, the players, the rules, the dice), with its controls and panels on the screen layer.
#pragma once

class SceneHost;

void BuildMenuScene(SceneHost& host);
