// GameInvariants: what must hold in every frame of the game whatever a player does: at most three
// throws a turn, Roll and Bank pressable only as the match's rules allow, the score records
// changed by banks alone, totals that agree with the records, a round counter that never passes
// 14, no die off the board, every bank made with faces 1 to 6, and game time and the master volume
// back to normal whenever no panel is open and whenever a scene comes in. It reads the game as the
// state dump does and watches the Roll and Bank handlers.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "rules/DataManager.h"

class Button;
class MatchView;
class SceneRunner;

class GameInvariants {
public:
    // The number of faults kept in full; later ones are only counted.
    static constexpr std::size_t KeptFaults = 20;

    explicit GameInvariants(SceneRunner& runner);
    // The record of every player as it stands, without a check: for a new game on the same store.
    void Rebase();

    // After every input: the records may only have changed by a bank.
    void AfterInput();
    // After every frame: everything.
    void AfterFrame();

    const std::vector<std::string>& GetFaults() const { return _faults; }
    long long GetFaultCount() const { return _faultCount; }
    long long GetThrows() const { return _throws; }
    long long GetBanks() const { return _banks; }
    // Frames checked with no panel open, where game time and the volume were checked.
    long long GetUnpausedFrames() const { return _unpausedFrames; }
    // Scenes that came in, each checked for game time and the volume.
    long long GetSceneStarts() const { return _sceneStarts; }

private:
    using Snapshot = std::vector<std::vector<std::string>>;

    void Fault(const std::string& what);
    // Puts the watch on the Roll and Bank handlers of a match the first time it is seen.
    void WatchMatch();
    void RollPressed(Button& roll, const std::function<void()>& handler);
    void BankPressed(const std::function<void()>& handler);
    void CheckRecords(const char* when);
    void CheckMatch(const MatchView& match);
    void CheckPause();
    // Once a scene has come in: game time and the volume as at the start of the game.
    void CheckSceneStart();
    Snapshot TakeRecords();

    SceneRunner& _runner;
    float _baseVolume = 1.0f;
    Snapshot _records;
    // A bank ran since the records were last compared: the player and the key it banked.
    std::optional<std::pair<int, std::string>> _bankMade;
    // Identifies the match watched: the scene loads requested before it came in.
    std::optional<std::size_t> _watchedMatch;
    // The turn whose throws are counted (round, player), and its throws.
    std::pair<int, int> _turn{-1, -1};
    int _throwsThisTurn = 0;
    long long _throws = 0;
    long long _banks = 0;
    long long _unpausedFrames = 0;
    int _scene = -1;
    long long _sceneStarts = 0;
    long long _faultCount = 0;
    std::vector<std::string> _faults;
};
