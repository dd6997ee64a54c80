// SceneStates: the menu's and the win scene's part of the state dump, read from their behaviours
// the way a player reads the screen. Each writes null when its scene is not the one shown.
#pragma once

class JsonWriter;
class SceneRunner;

// The camera's yaw and the lit station, the players count, the skin and carpet shown, the lives
// panel, the names screen's fields and which panels are open.
void WriteMenuState(JsonWriter& json, SceneRunner& runner);
// The winner's name and total as the labels show them.
void WriteWinState(JsonWriter& json, SceneRunner& runner);
