// PlayersLogic: values and banks the chosen category for the player on turn, keeps the totals,
// decides the upper bonus, names the winner, and hands the turn to the next player.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Sequence.h"

class AnimationPlayer;
class DataManager;
class DicesLogic;
class GameManager;
class ScoreSheet;
class TextLabel;

class PlayersLogic : public Behaviour {
public:
    void OnBegin() override;

    // Bound to the Bank button.
    void BankScore();
    // The score of iconName for that player with the dice as they lie. With displayOnly false a
    // further five of a kind is also recorded (its raise by 100).
    int CalculateScore(std::string_view iconName, int activePlayer, bool displayOnly);
    // The first player with the highest total; 0 when all totals are 0.
    int GetIndexOfHighestScore() const;
    int GetOneScore(int index) const;

    // The five-of-a-kind entry raised by 100, shown while a category is previewed.
    TextLabel* quinboTxt = nullptr;
    // The turn announcement: the next player's name, its animation and the wall's.
    TextLabel* nextPlayerName = nullptr;
    AnimationPlayer* nameFade = nullptr;
    AnimationPlayer* iconFade = nullptr;

private:
    void UpdateBonusScore(int activePlayer);
    void SetBonusScoreColor(int activePlayer);
    int CalculatePlayerScore(int activePlayer);
    void NextPlayerTurn();
    Sequence PlayersTransition();
    void ResetWallIcon();

    GameManager* _gm = nullptr;
    DataManager* _dm = nullptr;
    DicesLogic* _dl = nullptr;
    ScoreSheet* _ss = nullptr;
    std::vector<int> _pScore;
};
