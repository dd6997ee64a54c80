// DiceSide: one face sensor of a die; knows whether it lies on the ground.
#pragma once

#include "platform/Behaviour.h"

class DiceSide : public Behaviour {
public:
    DiceSide() = default;
    explicit DiceSide(int value) : sideValue(value) {}

    bool OnGround() const { return _onGround; }

    void OnContactStay(SceneObject& other) override;
    void OnContactExit(SceneObject& other) override;

    // The number facing up when this sensor lies on the ground.
    int sideValue = 0;

private:
    bool _onGround = false;
};
