// MenuLives: the menu's lives panel: the heart with the lives count and the countdown at the top of
// the screen, and at the bottom either the control that starts a match or, with no life left, the
// one that offers a rewarded advert.
#pragma once

class LevelLoader;
class Life;
class SceneHost;

// The play control takes a life and loads the match on the same press.
Life& AddLivesPanel(SceneHost& host, LevelLoader& loader);
