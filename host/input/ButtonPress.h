// ButtonPress: the moment a finger last pressed a control, kept on the control's object so that
// the screen pass can show the press for a short while. A look only: the game never reads it.
#pragma once

#include "platform/Component.h"

class SceneObject;

class ButtonPress : public Component {
public:
    // How long a press stays visible, in real seconds.
    static constexpr double ShownSeconds = 0.12;

    // Marks the control on that object as pressed now.
    static void Mark(SceneObject& control);

    // 1 at the press, falling to 0 once ShownSeconds of real time have passed.
    float GetStrength() const;

private:
    double _pressedAt = 0.0;
};
