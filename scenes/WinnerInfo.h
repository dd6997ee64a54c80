// WinnerInfo: shows the winner's name and total stored by the match, raises the stored high score
// when a person's winning total beats it and says so, and ranks every player of the match with
// their total and the points the coach counted as given away against best play.
#pragma once

#include <array>

#include "platform/Behaviour.h"

class DataManager;
class Store;
class TextLabel;

class WinnerInfo : public Behaviour {
public:
    void OnBegin() override;

    TextLabel* playerTxt = nullptr;
    TextLabel* scoreTxt = nullptr;
    // One line a place, best first: the place and the name, then the total and the points given
    // away, in labels of their own so that a long name is the part cut short. A line is hidden
    // past the last player, and all are when no player's record holds a score (the scene shown
    // without a match before it).
    struct RankLine {
        SceneObject* line = nullptr;
        TextLabel* name = nullptr;
        TextLabel* figures = nullptr;
    };
    std::array<RankLine, 4> ranking{};
    // Shown when this total raised the high score.
    SceneObject* newHighScore = nullptr;

private:
    void ShowRanking(const DataManager* records, const Store& store);
    static bool IsWinnerAComputer(const DataManager& records, const Store& store, int score);
};
