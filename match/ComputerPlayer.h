// ComputerPlayer: plays the turns of the computer seats through the same dice, stands, wall and
// buttons as a finger: it throws, taps the dice it keeps onto the stands (or back), taps a
// category and banks, with a pause a person can follow between its moves. A tap on the table
// hurries it; while the game is paused it waits. While it plays, a person's taps on dice, wall
// and buttons do nothing.
#pragma once

#include <array>

#include "platform/Behaviour.h"
#include "platform/Sequence.h"
#include "rules/ComputerMoves.h"
#include "rules/Seat.h"

class Button;
class DataManager;
class DicesLogic;
class GameManager;

class ComputerPlayer : public Behaviour {
public:
    // The pauses before its moves, in seconds of game time counted while the dice are at rest:
    // the first throw of its turn, once the turn is announced and its wall shown; a look at a
    // throw that has landed; each tap on a die after the last has travelled; Roll, a category
    // and Bank.
    static constexpr double TurnStartSeconds = 1.5;
    static constexpr double LookSeconds = 1.0;
    static constexpr double TapSeconds = 0.6;
    static constexpr double MoveSeconds = 0.8;
    // How often it looks whether its turn has come while a person plays.
    static constexpr double NotOnTurnLookSeconds = 0.25;
    // Taps on dice in one throw after which it throws with what is kept, so that no throw can
    // hold it up for ever.
    static constexpr int MaxTapsPerThrow = 10;

    void OnBegin() override;

    // The player on turn sits at a computer seat.
    bool IsOnTurn() const;
    // Whether a tap or press may act on the match now: always while a person is on turn and
    // for the computer's own moves; a person's during the computer's turn does nothing but
    // hurry it.
    bool LetsTapAct();
    // Ends the pause before the next move at once.
    void Hurry() { _hurried = true; }
    const std::array<Seat, Seat::Places>& GetSeats() const { return _seats; }

private:
    Sequence Play();
    // Makes the move that is due, if any: the pause that follows it, or a negative number when
    // no move was made.
    double Move();
    // The dice and the match are still, so that a move can be seen to follow the last one.
    bool IsMatchAtRest() const;
    // Decides once for each throw that has landed.
    const computer_moves::Move& PlanOf(int throwId);
    // A move of the computer's own, let through the gate that stops a person's.
    bool Press(Button& button);
    double TapDieOrRoll();

    GameManager* _gm = nullptr;
    DicesLogic* _dl = nullptr;
    DataManager* _dm = nullptr;
    std::array<Seat, Seat::Places> _seats{};
    bool _acting = false;
    bool _hurried = false;
    double _pause = 0.0;
    // The turn (round and player) and throw of the plan and of the taps counted.
    int _turnId = -1;
    int _plannedThrow = -1;
    int _tapsThisThrow = 0;
    computer_moves::Move _plan;
};
