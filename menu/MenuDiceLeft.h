// MenuDiceLeft: the arrow of the dice display that shows the skin to the left.
#pragma once

#include "platform/Behaviour.h"

class MenuDicesColor;

class MenuDiceLeft : public Behaviour {
public:
    void OnBegin() override;
    void OnTap() override;

private:
    // The dice display on this object or among its parents.
    MenuDicesColor* _carpet = nullptr;
};
