// The skin order is the meaning of the stored "currentDice" and of the match's die templates; it
// puts woodPink before woodRed, against the order of the fields.
#include "menu/MenuDicesColor.h"

#include <cstddef>

#include "platform/PreferenceKeys.h"
#include "platform/Store.h"

void MenuDicesColor::OnBegin() {
    _allDices = {marbleBlue,      marbleGreen, marbleGrey,  marbleGreyRed,   marblePink,
                 marblePinkBlack, marbleRed,   marbleWhite, marbleWhitePink, marbleWhiteRed,
                 woodBlack,       woodBlue,    woodGreen,   woodPink,        woodRed};
    _currentDice = GetHost().GetStore().GetInt(PrefKey::CurrentDice);
    // A stored index outside the table only comes from outside the game. The match then throws
    // the first-run skin, so the display shows that one too, and the arrows step on from it
    // instead of wandering further out of the table with nothing shown.
    if (_currentDice < 0 || _currentDice >= SkinCount) {
        _currentDice = FindPreference(PrefKey::CurrentDice)->firstRunInteger;
    }
    for (int index = 0; index < SkinCount; ++index) {
        SetSkinShown(index, index == _currentDice);
    }
}

void MenuDicesColor::ChangeDice(bool right) {
    SetSkinShown(_currentDice, false);
    if (right) {
        _currentDice = _currentDice + 1 >= SkinCount ? 0 : _currentDice + 1;
    } else {
        _currentDice = _currentDice == 0 ? SkinCount - 1 : _currentDice - 1;
    }
    SetSkinShown(_currentDice, true);
    GetHost().GetStore().SetInt(PrefKey::CurrentDice, _currentDice);
}

void MenuDicesColor::SetSkinShown(int index, bool shown) {
    if (index < 0 || index >= SkinCount) {
        return;
    }
    if (SceneObject* skin = _allDices[static_cast<std::size_t>(index)]) {
        skin->SetActive(shown);
    }
}
