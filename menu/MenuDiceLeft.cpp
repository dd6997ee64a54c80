// The arrow sits in the display's hierarchy, so it finds the display without being told.
#include "menu/MenuDiceLeft.h"

#include "menu/MenuDicesColor.h"

void MenuDiceLeft::OnBegin() {
    _carpet = GetObject().GetComponentInParent<MenuDicesColor>();
}

void MenuDiceLeft::OnTap() {
    if (_carpet != nullptr) {
        _carpet->ChangeDice(false);
    }
}
