// QuitToMenu: the match's panel that abandons the match and returns to the menu; while it is open,
// game time stands still and the sound is lowered.
#pragma once

#include "platform/Behaviour.h"

class GameManager;
class LevelLoader;

class QuitToMenu : public Behaviour {
public:
    void OnBegin() override;

    // Bound to the panel's controls.
    void Pause();
    void Resume();
    void QuitToMenuButton();

    // The return-to-menu confirmation.
    SceneObject* quitToMenuImage = nullptr;

private:
    GameManager* _gm = nullptr;
    LevelLoader* _ll = nullptr;
};
