// QuitGame: the confirmation panel that ends the application.
#pragma once

#include "platform/Behaviour.h"

class QuitGame : public Behaviour {
public:
    // Bound to the controls that open and close the panel, and to its confirmation.
    void Pause();
    void Resume();
    void QuitGameButton();

    SceneObject* quitGameImage = nullptr;
    SceneObject* rulesBlocker = nullptr;
};
