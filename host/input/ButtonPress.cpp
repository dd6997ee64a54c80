// Real time, not game time: the panels that pause the game have buttons too, and their presses
// must show while the game clock stands still.
#include "host/input/ButtonPress.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"

void ButtonPress::Mark(SceneObject& control) {
    ButtonPress* press = control.GetComponent<ButtonPress>();
    if (press == nullptr) {
        press = &control.AddComponent<ButtonPress>();
    }
    press->_pressedAt = control.GetHost().GetClock().GetUnscaledTime();
}

float ButtonPress::GetStrength() const {
    double age = GetObject().GetHost().GetClock().GetUnscaledTime() - _pressedAt;
    return static_cast<float>(std::clamp(1.0 - age / ShownSeconds, 0.0, 1.0));
}
