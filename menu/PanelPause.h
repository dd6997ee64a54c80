// PanelPause: what every panel of the game does when it opens and closes: the blocker and the
// panel, game time and the sound.
#pragma once

class SceneHost;
class SceneObject;

// Shows the blocker and then the panel, stops game time and lowers the master volume to a quarter.
void OpenPanel(SceneHost& host, SceneObject* blocker, SceneObject* panel);
// Hides the blocker and then the panel, restarts game time and raises the master volume four
// times, so that it undoes exactly one OpenPanel.
void ClosePanel(SceneHost& host, SceneObject* blocker, SceneObject* panel);
