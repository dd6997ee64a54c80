// MatchPlayer: the built-in player's part in a match. Between frames it looks at the match as a
// player would and, after a human pause, makes one legal move through the same inputs as a
// finger: Roll, taps on dice to keep them, a tap on a category icon, Bank. Its moves are best
// play's, as the engine answers them; while the engine's table is not there, the casual player's
// (rules/EasyStrategy). One is made for each match.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "host/Fault.h"

class Button;
class MatchView;
class PlayerInput;
class SceneRunner;

class MatchPlayer {
public:
    // The pause between two moves, in real seconds.
    static constexpr double ThinkSeconds = 0.4;
    // The pause after a bank, while the turn passes to the next player.
    static constexpr double HandOverSeconds = 1.5;
    // A turn that takes longer than this, in real seconds, is taken as stuck.
    static constexpr double TurnLimitSeconds = 120.0;
    // Taps on dice in one throw after which the player throws with what is kept (a die hidden
    // behind another one sends the other one away).
    static constexpr int MaxTapsPerThrow = 10;

    MatchPlayer(SceneRunner& runner, PlayerInput& input);

    // Makes the move that is due in this match, if any; the fault says where the player is stuck.
    [[nodiscard]] Outcome Act(const MatchView& match);

private:
    // How long to pause after the move made; negative when no move was made.
    double Move(const MatchView& match);
    // Presses the button if the game shows it pressable: the pause that follows, else -1.
    double PressWhenPressable(Button& button, double pause);
    // Taps the next die whose place (kept on a stand or not) differs from `kept`, those to be
    // kept first; false when none is left.
    bool TapDieToKeep(const MatchView& match, const std::array<bool, 5>& kept);
    void CountTapsOfThisThrow(const MatchView& match);

    SceneRunner& _runner;
    PlayerInput& _input;
    double _readyAt = 0.0;
    bool _started = false;
    // When the turn in progress started: the last bank, or the player's first look at the match.
    double _turnStartedAt = 0.0;
    // Round and player of the turn in progress.
    int _turnId = -1;
    // Turn, player and throw of the taps counted.
    int _throwId = -1;
    int _tapsThisThrow = 0;
};
