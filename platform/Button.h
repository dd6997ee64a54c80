// Button: an on-screen control that runs its handler when pressed while interactable.
#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/SceneObject.h"

class Button : public Component {
public:
    std::function<void()> onClick;
    // The keys that press the button while it is shown, as a finger would: Back (Escape on a
    // keyboard, the phone's Back key) the control that closes a panel, and Enter in the last
    // field of a form the control that ends the form. The topmost shown one takes the key.
    bool pressedByBack = false;
    bool pressedByEnter = false;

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
