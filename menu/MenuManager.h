// MenuManager: the menu's start: hides the panels' blocker, shows the high score and prepares the
// page sound that goes with each turn of the camera.
#pragma once

#include "platform/Behaviour.h"

class AudioManager;
class TextLabel;

class MenuManager : public Behaviour {
public:
    void OnBegin() override;

    // The page sound, when sound effects are on.
    void PlaySound();

    // Shown by the menu's panels while they are open.
    SceneObject* rulesBlocker = nullptr;
    AudioManager* am = nullptr;
    TextLabel* highScore = nullptr;

private:
    int _pageArrowFileId = -1;
};
