// DataManager's fixed places of the table: dice spots, the row of stands, and the players'
// labels, which stand side by side in places of their own, centred above the wall.
#include "rules/DataManager.h"

#include "match/PlayerLabelStyle.h"

namespace {

// Both lines of a label clear the top of the wall, so that every name reads against the dark
// room behind it rather than half on the pale wall.
constexpr float LabelHeight = 5.1f;
constexpr float LabelDepth = 4.9f;
// Before their first throw the dice lie on the board (its top at 0.54, a die's half edge 0.55);
// a throw takes each up to the height it is thrown from.
constexpr float DiceWaitHeight = 1.09f;
// The stands stand in a row in front of the board, close enough together to keep inside the
// portrait's width.
constexpr float StandPitch = 1.35f;
constexpr float StandHeight = -0.45f;
constexpr float StandDepth = -4.9f;

// Places, counted from the middle of the row, half a place apart for each step.
std::vector<Vec3> LabelsAt(std::initializer_list<float> halfPlaces) {
    std::vector<Vec3> positions;
    for (float half : halfPlaces) {
        positions.push_back({half * PlayerLabelPitch / 2, LabelHeight, LabelDepth});
    }
    return positions;
}

}  // namespace

std::array<Vec3, 5> DataManager::GetDicesPositions5() {
    return {{{-1.0f, DiceWaitHeight, -2.5f},
             {1.0f, DiceWaitHeight, -2.5f},
             {2.0f, DiceWaitHeight, -0.5f},
             {-2.0f, DiceWaitHeight, -0.5f},
             {0.0f, DiceWaitHeight, -0.5f}}};
}

std::array<Vec3, 5> DataManager::GetStandsPositions5() {
    return {{{-2 * StandPitch, StandHeight, StandDepth},
             {-StandPitch, StandHeight, StandDepth},
             {0.0f, StandHeight, StandDepth},
             {StandPitch, StandHeight, StandDepth},
             {2 * StandPitch, StandHeight, StandDepth}}};
}

std::vector<Vec3> DataManager::GetPlayersScorePositions1() {
    return LabelsAt({0.0f});
}
std::vector<Vec3> DataManager::GetPlayersScorePositions2() {
    return LabelsAt({-1.0f, 1.0f});
}
std::vector<Vec3> DataManager::GetPlayersScorePositions3() {
    return LabelsAt({-2.0f, 0.0f, 2.0f});
}
std::vector<Vec3> DataManager::GetPlayersScorePositions4() {
    return LabelsAt({-3.0f, -1.0f, 1.0f, 3.0f});
}
