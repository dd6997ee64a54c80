// Later objects are drawn over earlier ones, so the last shown button is the one on top: the
// close control of the panel opened last.
#include "host/input/KeyButtons.h"

#include <vector>

#include "host/input/ButtonPress.h"
#include "host/scene/SceneRunner.h"
#include "platform/Button.h"
#include "platform/SceneObject.h"

bool KeyButtons::PressBack() {
    return PressTopmost(&Button::pressedByBack);
}

bool KeyButtons::PressEnter() {
    return PressTopmost(&Button::pressedByEnter);
}

Button* KeyButtons::Topmost(bool Button::*pressedBy) const {
    std::vector<SceneObject*> objects = _runner.GetObjects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        auto* button = (*it)->GetComponent<Button>();
        if (button != nullptr && button->*pressedBy && button->IsEnabled() && (*it)->IsActive()) {
            return button;
        }
    }
    return nullptr;
}

bool KeyButtons::PressTopmost(bool Button::*pressedBy) {
    Button* button = Topmost(pressedBy);
    if (button == nullptr || !button->Press()) {
        return false;
    }
    ButtonPress::Mark(button->GetObject());
    return true;
}
