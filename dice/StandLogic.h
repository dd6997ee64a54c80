// StandLogic: chooses the stand for the next kept die and the point above it.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Vec3.h"

class GameManager;

class StandLogic : public Behaviour {
public:
    void OnBegin() override;

    // The free stand with the highest index; 0 when all five are taken.
    int GetNextStand() const;
    // The crossing point above that stand: its x and z at height 2.
    Vec3 GetNextStandPosition(int standNumber) const;

private:
    GameManager* _gm = nullptr;
};
