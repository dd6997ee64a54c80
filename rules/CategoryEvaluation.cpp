// The scoring rules of DicesLogic: the value of five dice in each category and the
// five-of-a-kind test, which reads the records through the controller beside it.
#include <algorithm>
#include <numeric>

#include "dice/Dice.h"
#include "dice/DicesLogic.h"
#include "match/GameManager.h"
#include "platform/SceneObject.h"
#include "rules/DataManager.h"

namespace {

using Run = std::array<int, 4>;
constexpr std::array<Run, 3> SmallRuns{{{1, 2, 3, 4}, {2, 3, 4, 5}, {3, 4, 5, 6}}};

// The four dice must already be in ascending order, as the faces are compared with each run
// position by position.
bool IsSmallRun(std::span<Dice* const> four) {
    return std::ranges::any_of(SmallRuns, [four](const Run& run) {
        return std::ranges::equal(four, run, {}, &Dice::GetDiceValue);
    });
}

}  // namespace

// The values follow the order of the dice as passed, so sorting the dice afterwards doesn't change
// the array returned.
std::array<int, 5> DicesLogic::SetValueOfDices(std::span<Dice* const, 5> dices) {
    std::array<int, 5> values{};
    std::ranges::transform(dices, values.begin(), &Dice::GetDiceValue);
    return values;
}

// Reorders the caller's own pointers and returns the same span, not a copy. Any orderBy other than
// "Asc" sorts from highest to lowest.
std::span<Dice*> DicesLogic::SortDices(std::span<Dice*> dices, std::string_view orderBy) {
    if (orderBy == "Asc") {
        std::ranges::sort(dices, std::less{}, &Dice::GetDiceValue);
    } else {
        std::ranges::sort(dices, std::greater{}, &Dice::GetDiceValue);
    }
    return dices;
}

int DicesLogic::CountSameValue(int value, std::span<const int> values) {
    return static_cast<int>(std::ranges::count(values, value));
}

// Needs at least one value, since the first is read before anything else. Only a recorded "0"
// rules the hand out early; with any other entry, the empty one included, the dice alone decide.
bool DicesLogic::GetHasQuinbo(std::span<const int> values) const {
    const int first = values.front();
    // "0" means the category was used with no score: a later five of a kind earns nothing.
    if (_gm->dm->GetScoreForOnePlayerForOneKey(_gm->GetActivePlayer(), "quinbo") == "0") {
        return false;
    }
    return std::ranges::all_of(values, [first](int value) { return value == first; });
}

bool DicesLogic::IsEveryDiceDifferent(std::span<Dice* const, 5> dices) {
    std::array<int, 5> collected{};
    std::size_t count = 0;
    for (const Dice* dice : dices) {
        const int face = dice->GetDiceValue();
        // The search stops at count, so the zeros in slots not yet filled are never taken for a
        // face already seen.
        if (std::find(collected.begin(), collected.begin() + count, face) !=
            collected.begin() + count) {
            return false;
        }
        collected[count++] = face;
    }
    return true;
}

// Leaves the caller's dice sorted in ascending order. Five different faces from 1 to 5 or from 2
// to 6 must fill the whole run, so checking the ends and the absence of repeats is enough: 1 2 2 4
// 5 has the right ends but scores 0.
int DicesLogic::GetLargeScore(std::span<Dice*, 5> dices) {
    std::array<Dice*, 5> working{};
    std::ranges::copy(SortDices(dices, "Asc"), working.begin());
    const int lowest = working.front()->GetDiceValue();
    const int highest = working.back()->GetDiceValue();
    const bool runEnds = (lowest == 1 && highest == 5) || (lowest == 2 && highest == 6);
    return runEnds && IsEveryDiceDifferent(working) ? 40 : 0;
}

// Sorts the caller's dice too, but the repeated face is moved only in the local copy.
int DicesLogic::GetSmallScore(std::span<Dice*, 5> dices) {
    std::array<Dice*, 5> v{};
    std::ranges::copy(SortDices(dices, "Asc"), v.begin());
    // One repeated face would break a run of four in the sorted order; it goes to the end.
    for (std::size_t i = 0; i < 4; ++i) {
        if (v[i]->GetDiceValue() == v[i + 1]->GetDiceValue()) {
            // With 1 2 3 3 4 the first 3 goes to the end, giving 1 2 3 4 3, whose first four are a
            // run. One move is enough, because a run of four leaves only one die that can repeat a
            // face.
            std::rotate(v.begin() + static_cast<std::ptrdiff_t>(i),
                        v.begin() + static_cast<std::ptrdiff_t>(i) + 1, v.end());
            break;
        }
    }
    const std::span<Dice* const> all(v);
    // The odd die may sit at either end after sorting: 1 3 4 5 6 has its run in the last four.
    return IsSmallRun(all.first(4)) || IsSmallRun(all.last(4)) ? 30 : 0;
}

int DicesLogic::GetFullHouseScore(std::span<const int> values) {
    std::array<bool, 6> faceToCount{};
    faceToCount.fill(true);
    int pairs = 0;
    int triples = 0;
    for (int value : values) {
        // Faces outside 1 to 6 only come from a die that has not landed; they count for nothing.
        if (value < 1 || value > 6 || !faceToCount[static_cast<std::size_t>(value - 1)]) {
            continue;
        }
        // Counts must match exactly, so 3 3 3 5 5 gives one triple and one pair for 25, while five
        // equal dice give neither and score 0.
        const int count = CountSameValue(value, values);
        pairs += count == 2 ? 1 : 0;
        triples += count == 3 ? 1 : 0;
        // Marks the face as counted; otherwise the three dice of a triple would add three triples.
        faceToCount[static_cast<std::size_t>(value - 1)] = false;
    }
    return pairs == 1 && triples == 1 ? 25 : 0;
}

int DicesLogic::GetChanceScore(std::span<const int> values) {
    return std::accumulate(values.begin(), values.end(), 0);
}

int DicesLogic::GetOneToSixScore(int value, std::span<const int> values) {
    return value * CountSameValue(value, values);
}

// The score is the sum of all the dice, not just the matching ones: 4 4 4 2 1 with minSame 3 gives
// 15. More equal dice than minSame also qualify.
int DicesLogic::GetBrelanAndCarreScore(std::span<const int> values, int minSame) {
    for (int face = 1; face <= 6; ++face) {
        if (CountSameValue(face, values) >= minSame) {
            return GetChanceScore(values);
        }
    }
    return 0;
}
