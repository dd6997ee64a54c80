// The dice coordinator: Roll, the questions about the five dice, and taps on dice.
#include "dice/DicesLogic.h"

#include "dice/Dice.h"
#include "dice/Stand.h"
#include "dice/StandLogic.h"
#include "match/GameManager.h"

namespace {

constexpr int NoStand = 99;
constexpr int StandCount = 5;

}  // namespace

void DicesLogic::OnBegin() {
    _gm = GetObject().GetComponent<GameManager>();
    _sl = GetObject().GetComponent<StandLogic>();
}

void DicesLogic::SetRoll() {
    if (!_gm->AcceptsTap() || !_gm->CanRoll()) {
        return;
    }
    _gm->UnsetActiveIcon();
    _gm->HideWallPreviews();
    _gm->PlaySound(_gm->plockRollFileId, 0.75f, -0.75f);
    _gm->SetActiveRoll(true);
    SetRollCount(_rollCount + 1);
    for (Dice* dice : _gm->GetDices()) {
        dice->RollDice();
    }
}

bool DicesLogic::IsDicesAllStopped() const {
    for (const Dice* dice : _gm->GetDices()) {
        if (!dice->IsStopped()) {
            return false;
        }
    }
    return true;
}

bool DicesLogic::HasDicesOnMovement() const {
    for (const Dice* dice : _gm->GetDices()) {
        if (dice->GetMovingToStand() || dice->GetMovingToBoard()) {
            return true;
        }
    }
    return false;
}

bool DicesLogic::IsDicesAllOnStand() const {
    for (const Dice* dice : _gm->GetDices()) {
        if (!dice->GetIsOnStand()) {
            return false;
        }
    }
    return true;
}

void DicesLogic::DiceClicked(Dice* currentDice) {
    if (!_gm->AcceptsTap() || !IsDicesAllStopped() || _gm->GetDisableDiceClick()) {
        return;
    }
    // A die on its way to a stand, or already down from one on its way back, still counts as at
    // rest; a second trip ordered mid-way would take a second stand and leave the first lit.
    bool travelling = currentDice->GetMovingToStand() ||
                      (currentDice->GetMovingToBoard() && !currentDice->GetIsOnStand());
    if (travelling) {
        return;
    }
    if (currentDice->GetIsOnStand()) {
        OnStandDiceClicked(currentDice);
    } else {
        OnBoardDiceClicked(currentDice);
    }
}

void DicesLogic::SetRollCount(int val) {
    _rollCount = val;
    _gm->SetRollCountTxt(val);
}

void DicesLogic::OnBoardDiceClicked(Dice* dice) {
    _gm->PlaySound(_gm->clickDiceFileId, 1.0f, 1.0f);
    SendDiceOnStand(dice);
}

void DicesLogic::OnStandDiceClicked(Dice* dice) {
    _gm->PlaySound(_gm->clickDiceFileId, 1.0f, 1.0f);
    SendDiceOnBoard(dice);
}

void DicesLogic::SendDiceOnStand(Dice* dice) {
    int standNumber = _sl->GetNextStand();
    Stand* stand = _gm->GetStands()[static_cast<std::size_t>(standNumber)];
    stand->SetDiceOnStand(dice);
    stand->SetHasDiceOn(true);
    dice->SetStandNumber(standNumber);
    dice->SetBoardPosition();
    dice->SetUpPosition();
    dice->SetStandPosition(_sl->GetNextStandPosition(standNumber));
    dice->SetDownPosition();
    dice->SetMovingToStand(true);
}

void DicesLogic::SendDiceOnBoard(Dice* dice) {
    int standNumber = dice->GetStandNumber();
    dice->SetStandNumber(NoStand);
    // A die already released and still rising from its stand has no stand left to free.
    if (standNumber < 0 || standNumber >= StandCount) {
        return;
    }
    _gm->GetStands()[static_cast<std::size_t>(standNumber)]->SetHasDiceOn(false);
    dice->SetMovingToBoard(true);
}
