// DicesLogic: the five dice as a group. The coordinator throws the free dice on Roll, counts the
// throws of a turn, answers the controller's questions about the dice and sends a tapped die to a
// stand or back; the same class values a throw in each scoring category and tests five of a kind.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/Behaviour.h"

class Dice;
class GameManager;
class StandLogic;

class DicesLogic : public Behaviour {
public:
    void OnBegin() override;

    // Bound to the Roll button: one throw of every die that is not kept.
    void SetRoll();
    bool IsDicesAllStopped() const;
    // Whether any die travels to or from a stand.
    bool HasDicesOnMovement() const;
    bool IsDicesAllOnStand() const;
    // A tap on a die at rest sends it to a stand, or back to the board.
    void DiceClicked(Dice* currentDice);
    // Throws made in the current turn.
    int GetRollCount() const { return _rollCount; }
    void SetRollCount(int val);

    // The face of each die, in the order of the dice.
    static std::array<int, 5> SetValueOfDices(std::span<Dice* const, 5> dices);
    // 40 for 1-2-3-4-5 or 2-3-4-5-6 in any order, else 0. Sorts the given dice by face.
    static int GetLargeScore(std::span<Dice*, 5> dices);
    // 30 when the faces hold 1-2-3-4, 2-3-4-5 or 3-4-5-6, else 0. Sorts the given dice by face.
    static int GetSmallScore(std::span<Dice*, 5> dices);
    // 25 for exactly one pair and one triple, else 0.
    static int GetFullHouseScore(std::span<const int> values);
    static int GetChanceScore(std::span<const int> values);
    // value × the number of entries equal to value.
    static int GetOneToSixScore(int value, std::span<const int> values);
    // The sum of all values when some face shows at least minSame times, else 0.
    static int GetBrelanAndCarreScore(std::span<const int> values, int minSame);

    // Five of a kind, unless the active player has already used the category with no score.
    bool GetHasQuinbo(std::span<const int> values) const;

private:
    friend class DicesLogicTestAccess;

    // Ascending by face for "Asc", descending for any other text; sorts the given dice in place.
    static std::span<Dice*> SortDices(std::span<Dice*> dices, std::string_view orderBy);
    static int CountSameValue(int value, std::span<const int> values);
    static bool IsEveryDiceDifferent(std::span<Dice* const, 5> dices);

    void OnBoardDiceClicked(Dice* dice);
    void OnStandDiceClicked(Dice* dice);
    void SendDiceOnStand(Dice* dice);
    void SendDiceOnBoard(Dice* dice);

    GameManager* _gm = nullptr;
    StandLogic* _sl = nullptr;
    int _rollCount = 0;
};
