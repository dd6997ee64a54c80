// Switch: an on/off control; its change handler runs whenever its state changes.
#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/SceneObject.h"

class Switch : public Component {
public:
    std::function<void(bool isOn)> onValueChanged;

    bool GetIsOn() const { return _isOn; }
    // Runs the change handler when the state actually changes, whoever sets it.
    void SetIsOn(bool isOn) {
        if (isOn == _isOn) {
            return;
        }
        _isOn = isOn;
        if (onValueChanged) {
            onValueChanged(_isOn);
        }
    }
    // What a finger does; false when the switch is hidden or disabled.
    bool Flip(bool isOn) {
        if (!IsEnabled() || !GetObject().IsActive()) {
            return false;
        }
        SetIsOn(isOn);
        return true;
    }

private:
    bool _isOn = false;
};
