// Rules: the tappable object of the menu's room that opens the rules panel.
#pragma once

#include "platform/Behaviour.h"

class Rules : public Behaviour {
public:
    void OnTap() override;
    // Bound to the panel's close control.
    void Resume();

    SceneObject* pauseMenuUi = nullptr;
    SceneObject* rulesBlocker = nullptr;
};
