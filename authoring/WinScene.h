// WinScene: the scene that ends a match: the winner's name and total over a pulsing burst of
// light, and the timer back to the menu with its loader.
#pragma once

class SceneHost;

void BuildWinScene(SceneHost& host);
