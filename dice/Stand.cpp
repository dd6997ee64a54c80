// A stand's light follows the die that rests on it, not the one still on its way.
#include "dice/Stand.h"

#include "dice/Dice.h"

void Stand::OnFrame() {
    if (pointLight == nullptr) {
        return;
    }
    bool lit = _hasDiceOn && _diceOnStand != nullptr && _diceOnStand->GetIsOnStand();
    pointLight->SetActive(lit);
}
