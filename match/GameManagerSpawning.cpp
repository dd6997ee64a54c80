// GameManager's table layout: the dice, stands and players' labels at their places.
#include <cstddef>

#include "dice/Dice.h"
#include "dice/FaceUpTurn.h"
#include "dice/RandomOrientation.h"
#include "dice/Stand.h"
#include "match/GameManager.h"
#include "match/PlayerLabelStyle.h"
#include "platform/Store.h"
#include "platform/TextLabel.h"
#include "rules/DataManager.h"
#include "rules/Seat.h"

namespace {

constexpr int DiceCount = 5;

std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

}  // namespace

void GameManager::SetDynamicPositions() {
    _positionsDices = DataManager::GetDicesPositions5();
    _positionsStands = DataManager::GetStandsPositions5();
    switch (_nbPlayers) {
        case 2:
            _positionsPlayersScore = DataManager::GetPlayersScorePositions2();
            break;
        case 3:
            _positionsPlayersScore = DataManager::GetPlayersScorePositions3();
            break;
        case 4:
            _positionsPlayersScore = DataManager::GetPlayersScorePositions4();
            break;
        default:
            _positionsPlayersScore = DataManager::GetPlayersScorePositions1();
            break;
    }
}

void GameManager::SpawnObject() {
    for (int i = 0; i < DiceCount; ++i) {
        SpawnDice(i);
        SpawnStands(i);
        if (i < _nbPlayers) {
            SpawnPlayersScore(i);
        }
    }
}

void GameManager::SpawnDice(int i) {
    // One shared start orientation makes the face that starts up come up far too often on the
    // first throw; each die starts in an orientation of its own, lying flat where it waits on the
    // board (the throw turns it at random again).
    SceneObject& copy = GetHost().Instantiate(_dice, _positionsDices[At(i)],
                                              LyingFlat(RandomOrientation(GetHost().GetRandom())));
    _diceObjects[At(i)] = &copy;
    _dices[At(i)] = copy.GetComponent<Dice>();
}

void GameManager::SpawnStands(int i) {
    SceneObject& copy = GetHost().Instantiate(stand, _positionsStands[At(i)], Quat::Identity());
    _standObjects[At(i)] = &copy;
    _stands[At(i)] = copy.GetComponent<Stand>();
}

void GameManager::SpawnPlayersScore(int i) {
    SceneObject& copy =
        GetHost().Instantiate(scoreTxt, _positionsPlayersScore[At(i)], Quat::Identity());
    _playersScoreObjects[At(i)] = &copy;
    TextLabel* label = copy.GetComponentInChildren<TextLabel>();
    _playersScore[At(i)] = label;
    const std::string name = Seat::ShownName(GetHost().GetStore(), i);
    label->text = PlayerLabelText(name, " 0");
}
