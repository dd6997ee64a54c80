// The scoring rules of DicesLogic: the value of five dice in each category and the
// five-of-a-kind test, which reads the records through the controller beside it. The rules
// themselves are the plain ones of rules/Scoring; these take the match's dice.
#include <algorithm>

#include "dice/Dice.h"
#include "dice/DicesLogic.h"
#include "match/GameManager.h"
#include "rules/DataManager.h"
#include "rules/Scoring.h"

// Turns the match's dice into plain face values and hands those to the scoring functions, so the
// rules never touch dice objects. SetValueOfDices does that reading and changes no die, in spite
// of its name. The five-of-a-kind test also needs the active player's record, which it gets
// through the game manager. The straight scores sort the caller's dice pointers on the way, while
// the other scores leave their input as it was.
std::array<int, 5> DicesLogic::SetValueOfDices(std::span<Dice* const, 5> dices) {
    std::array<int, 5> values{};
    std::transform(dices.begin(), dices.end(), values.begin(),
                   [](const Dice* dice) { return dice->GetDiceValue(); });
    return values;
}

// Reorders the caller's own pointers and returns the same span. Any orderBy other than exactly
// "Asc" sorts from high to low, and dice of equal value may end in either order.
std::span<Dice*> DicesLogic::SortDices(std::span<Dice*> dices, std::string_view orderBy) {
    if (orderBy == "Asc") {
        std::sort(dices.begin(), dices.end(), [](const Dice* a, const Dice* b) {
            return a->GetDiceValue() < b->GetDiceValue();
        });
    } else {
        std::sort(dices.begin(), dices.end(), [](const Dice* a, const Dice* b) {
            return a->GetDiceValue() > b->GetDiceValue();
        });
    }
    return dices;
}

int DicesLogic::CountSameValue(int value, std::span<const int> values) {
    return static_cast<int>(std::count(values.begin(), values.end(), value));
}

// Needs at least one value, because the rule compares all of them with the first.
bool DicesLogic::GetHasQuinbo(std::span<const int> values) const {
    return scoring::CountsAsQuinbo(values, _gm->dm->GetScoreForOnePlayer(_gm->GetActivePlayer()));
}

bool DicesLogic::IsEveryDiceDifferent(std::span<Dice* const, 5> dices) {
    std::array<int, 5> faces = SetValueOfDices(dices);
    std::sort(faces.begin(), faces.end());
    return std::adjacent_find(faces.begin(), faces.end()) == faces.end();
}

// The caller's dice stay in ascending order afterwards. The score does not depend on it, since the
// rule sorts a copy of the faces itself.
int DicesLogic::GetLargeScore(std::span<Dice*, 5> dices) {
    SortDices(dices, "Asc");
    return scoring::LargeStraightScore(SetValueOfDices(dices));
}

int DicesLogic::GetSmallScore(std::span<Dice*, 5> dices) {
    SortDices(dices, "Asc");
    return scoring::SmallStraightScore(SetValueOfDices(dices));
}

int DicesLogic::GetFullHouseScore(std::span<const int> values) {
    return scoring::FullHouseScore(values);
}

int DicesLogic::GetChanceScore(std::span<const int> values) {
    return scoring::ChanceScore(values);
}

int DicesLogic::GetOneToSixScore(int value, std::span<const int> values) {
    return scoring::UpperScore(value, values);
}

int DicesLogic::GetBrelanAndCarreScore(std::span<const int> values, int minSame) {
    return scoring::OfAKindScore(values, minSame);
}
