// The arrow sits in the display's hierarchy, so it finds the display without being told.
#include "menu/MenuDiceRight.h"

#include "menu/MenuDicesColor.h"

void MenuDiceRight::OnBegin() {
    _carpet = GetObject().GetComponentInParent<MenuDicesColor>();
}

void MenuDiceRight::OnTap() {
    if (_carpet != nullptr) {
        _carpet->ChangeDice(true);
    }
}
