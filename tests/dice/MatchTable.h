// MatchTable: the dice tests' game scene, on the test table: the "GameManager" object with the
// match controller, the dice coordinator and the stand allocator, and the few authored objects
// that the controller's set-up and frame loop need. The controller spawns the five authored dice
// and five stands itself, as in the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dice/DiceTable.h"
#include "host/EventLog.h"

class DiceImpacts;
class DicesLogic;
class GameManager;
class Stand;
class StandLogic;
class TextLabel;

namespace dice_test {

// A sound the host played, as the event log has it.
struct PlayedSound {
    std::string file;
    float left = 0;
    float right = 0;
    float rate = 1;

    friend bool operator==(const PlayedSound&, const PlayedSound&) = default;
};

class MatchTable {
public:
    explicit MatchTable(std::uint64_t seed = 1) : table(seed) {}

    // Builds the scene with sound effects on and runs its first frame.
    void Load();

    Dice& GetDice(int i) const;
    Stand& GetStand(int i) const;
    SceneObject& GetLight(int i) const;
    // Sounds played since the last call.
    std::vector<PlayedSound> TakeSounds();

    // Runs frames until every die is at rest and none travels; false when that never happened.
    bool RunUntilSettled(float maxSeconds = 20);
    // Presses Roll through the coordinator and waits until the controller has read the throw.
    bool RollAndSettle();
    // Taps a die and waits for its trip to end.
    bool TapAndSettle(int i);

    DiceTable table;
    GameManager* gm = nullptr;
    DicesLogic* dl = nullptr;
    StandLogic* sl = nullptr;
    DiceImpacts* impacts = nullptr;
    TextLabel* rollTxt = nullptr;

private:
    std::size_t _soundsSeen = 0;
};

}  // namespace dice_test
