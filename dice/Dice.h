// Dice: one of the five physical dice. Throws itself, notices when it rests, reads the face on
// the ground, and travels between its board spot and a stand.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Quat.h"
#include "platform/RigidBody.h"
#include "platform/Vec3.h"

class DiceSide;
class DicesLogic;

class Dice : public Behaviour {
public:
    // Travel speed in scene units per second of game time.
    static constexpr float Speed = 20.0f;
    // How fast a die on its way to a stand turns its read face up, in degrees per second of game
    // time: half a turn within the shortest trip.
    static constexpr float TurnSpeed = 720.0f;
    // A thrown die whose centre sinks below this height has left the board (its top lies at 0.54,
    // so the centre of a die on it lies near 1.09 or higher): it is put back on its start spot and
    // thrown again.
    static constexpr float LostBelowHeight = 0.5f;
    // The free board spot search gives up after this many random spots and keeps the last one,
    // so that a crowded board cannot hang the game.
    static constexpr int MaxFreeSpaceTries = 1000;

    void OnCreate() override;
    void OnFrame() override;
    void OnTap() override;

    // Throws the die with a random force and torque, from at least the height of the start spots;
    // a die on a stand ignores it.
    void RollDice();
    // At rest with a face read, or still waiting at its start spot.
    bool IsStopped() const;
    void SetBoardPosition();
    void SetUpPosition();
    void SetStandPosition(Vec3 position);
    void SetDownPosition();
    bool GetMovingToStand() const { return _movingToStand; }
    // True also picks the turn the die makes on its way: its read face up, square to the table.
    void SetMovingToStand(bool val);
    bool GetMovingToBoard() const { return _movingToBoard; }
    // True first finds a free board spot, then starts the way back.
    void SetMovingToBoard(bool val);
    bool GetIsOnStand() const { return _isOnStand; }
    // The face read at the last landing: 1 to 6, 0 when no side touched the ground.
    int GetDiceValue() const { return _diceValue; }
    int GetStandNumber() const { return _standNumber; }
    void SetStandNumber(int val) { _standNumber = val; }
    // Back to the start spot at once, unthrown, off any stand and on no trip.
    void ReInitDice();

    // Authored: the face sensors in authored order, and how the throw is applied.
    std::vector<DiceSide*> diceSides;
    ForceMode forceMode = ForceMode::Force;
    float forceAmount = 10.0f;

private:
    friend class DiceTestAccess;

    void SideValueCheck();
    void DicesMovement();
    void CheckForFreeSpace();
    // The spot when no other die takes it, else the first free one of random board spots (the
    // last drawn is kept untested).
    Vec3 FreeSpot(Vec3 spot);
    bool IsTakenByAnotherDie(Vec3 spot) const;
    // Throws again a die that came to rest with no face on the ground.
    void ThrowAgain();
    // Puts a die that left the board back on its start spot, held still until it is thrown again.
    void ReturnIfLost();
    // Moves towards target by at most Speed × frame time; true once the target is reached.
    bool MoveTowards(Vec3 target);

    DicesLogic* _dl = nullptr;
    RigidBody* _rb = nullptr;
    Vec3 _initPosition;
    Vec3 _boardPosition;
    Vec3 _downPosition;
    Vec3 _upPosition;
    Vec3 _standPosition;
    Quat _standTurn;
    bool _initialPosition = true;
    bool _waitForFreeSpace = false;
    bool _hasLanded = false;
    bool _movingToStand = false;
    bool _movingToBoard = false;
    bool _isOnStand = false;
    int _standNumber = 99;
    int _stepMoving = 1;
    int _diceValue = 99;
};
