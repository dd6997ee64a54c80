// QuitAnswers: the two answers of a panel that asks whether to leave, the same in the menu and in
// the match: YES in red, since it leaves, and NO in green, side by side along the panel's bottom.
#pragma once

#include <functional>
#include <string>

class SceneHost;
class SceneObject;

// Adds "<prefix>Yes" and "<prefix>No" to the panel; a script presses them by those names, and the
// Back key presses No.
void AddQuitAnswers(SceneHost& host, SceneObject& panel, const std::string& prefix,
                    std::function<void()> onYes, std::function<void()> onNo);
