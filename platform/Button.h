// Button: an on-screen control that runs its handler when pressed while interactable.
#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/SceneObject.h"

class Button : public Component {
public:
    std::function<void()> onClick;

    bool IsInteractable() const { return _interactable; }
    // A button that is not interactable is drawn greyed and ignores presses.
    void SetInteractable(bool interactable) { _interactable = interactable; }

    // What a finger on the button does; false when the press was ignored.
    bool Press() {
        if (!_interactable || !IsEnabled() || !GetObject().IsActive() || !onClick) {
            return false;
        }
        onClick();
        return true;
    }

private:
    bool _interactable = true;
};
