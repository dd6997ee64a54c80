// Stand: one of the five stands beside the board; lit while a kept die rests on it.
#pragma once

#include "platform/Behaviour.h"

class Dice;

class Stand : public Behaviour {
public:
    void OnFrame() override;

    void SetHasDiceOn(bool hasDiceOn) { _hasDiceOn = hasDiceOn; }
    bool GetHasDiceOn() const { return _hasDiceOn; }
    void SetDiceOnStand(Dice* dice) { _diceOnStand = dice; }
    // The die last sent here; meaningful only while the stand is taken.
    Dice* GetDiceOnStand() const { return _diceOnStand; }

    // The stand's light, authored with the stand.
    SceneObject* pointLight = nullptr;

private:
    bool _hasDiceOn = false;
    Dice* _diceOnStand = nullptr;
};
