// The game's scoring rules on plain faces and records.
#include "rules/Scoring.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace scoring {
namespace {

using Run = std::array<int, 4>;
constexpr std::array<Run, 3> SmallRuns{{{1, 2, 3, 4}, {2, 3, 4, 5}, {3, 4, 5, 6}}};
// The order carries meaning: a key's position plus one is its face, and ValueOfBank uses face
// minus one to get back to the key.
constexpr std::array<std::string_view, 6> UpperKeys{"one", "two", "three", "four", "five", "six"};

// Compares place by place, so the four faces must already be in ascending order.
bool IsSmallRun(std::span<const int> four) {
    return std::any_of(SmallRuns.begin(), SmallRuns.end(), [four](const Run& run) {
        return std::equal(four.begin(), four.end(), run.begin(), run.end());
    });
}

int CountOf(int face, std::span<const int> faces) {
    return static_cast<int>(std::count(faces.begin(), faces.end(), face));
}

// A missing key, an empty text and a banked "0" all give 0, so callers cannot tell an open box
// from one banked at nothing.
int ScoreOf(const ScoreRecord& record, std::string_view key) {
    const std::string* score = record.Find(key);
    return score != nullptr ? ScoreTextValue(*score) : 0;
}

}  // namespace

// Gives 0 for any key that is not an upper box, which callers use to tell the two halves apart.
int UpperFace(std::string_view key) {
    const auto found = std::find(UpperKeys.begin(), UpperKeys.end(), key);
    return found == UpperKeys.end() ? 0 : static_cast<int>(found - UpperKeys.begin()) + 1;
}

int UpperScore(int face, std::span<const int> faces) {
    return face * CountOf(face, faces);
}

// Scores the sum of all the dice, not just the matching ones: 4, 4, 4, 2, 1 with minSame 3 gives
// 15.
int OfAKindScore(std::span<const int> faces, int minSame) {
    for (int face = 1; face <= 6; ++face) {
        if (CountOf(face, faces) >= minSame) {
            return ChanceScore(faces);
        }
    }
    return 0;
}

// Counts must be exactly 2 and 3, so five equal dice are not a full house here; ValueOfBank grants
// that case itself.
int FullHouseScore(std::span<const int> faces) {
    int pairs = 0;
    int triples = 0;
    for (int face = 1; face <= 6; ++face) {
        const int count = CountOf(face, faces);
        pairs += count == 2 ? 1 : 0;
        triples += count == 3 ? 1 : 0;
    }
    return pairs == 1 && triples == 1 ? FullHousePoints : 0;
}

int SmallStraightScore(const Faces& faces) {
    Faces sorted = faces;
    std::sort(sorted.begin(), sorted.end());
    // One repeated face would break a run of four in the sorted order; it goes to the end.
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
        // Moving one die is enough, because a run of four leaves only one other die. Sorted 1, 2,
        // 3, 3, 4 becomes 1, 2, 3, 4, 3, and its first four match.
        if (sorted[i] == sorted[i + 1]) {
            std::rotate(sorted.begin() + static_cast<std::ptrdiff_t>(i),
                        sorted.begin() + static_cast<std::ptrdiff_t>(i) + 1, sorted.end());
            break;
        }
    }
    const std::span<const int> all(sorted);
    // The last four matter when the odd die is the lowest, as in 1, 3, 4, 5, 6.
    return IsSmallRun(all.first(4)) || IsSmallRun(all.last(4)) ? SmallStraightPoints : 0;
}

int LargeStraightScore(const Faces& faces) {
    Faces sorted = faces;
    std::sort(sorted.begin(), sorted.end());
    // Five different faces running from 1 to 5 or from 2 to 6 leave no room for a gap. 1, 2, 3, 5,
    // 5 has the right ends but fails on the repeat.
    const bool runEnds =
        (sorted.front() == 1 && sorted.back() == 5) || (sorted.front() == 2 && sorted.back() == 6);
    const bool allDifferent = std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
    return runEnds && allDifferent ? LargeStraightPoints : 0;
}

int ChanceScore(std::span<const int> faces) {
    return std::accumulate(faces.begin(), faces.end(), 0);
}

// A five-of-a-kind box banked at "0" rules out every later one, while an open or missing box does
// not. Only equality is tested, not the range of the face, and faces must not be empty.
bool CountsAsQuinbo(std::span<const int> faces, const ScoreRecord& record) {
    const std::string* quinbo = record.Find("quinbo");
    if (quinbo != nullptr && *quinbo == "0") {
        return false;
    }
    const int first = faces.front();
    return std::all_of(faces.begin(), faces.end(), [first](int face) { return face == first; });
}

// Scores a box by the ordinary rules; a key with no rule here, such as "bonus", gives 0.
int SimpleScore(std::string_view key, const Faces& faces, const ScoreRecord& record) {
    if (const int face = UpperFace(key); face > 0) {
        return UpperScore(face, faces);
    }
    if (key == "brelan") {
        return OfAKindScore(faces, 3);
    }
    if (key == "carre") {
        return OfAKindScore(faces, 4);
    }
    if (key == "fullhouse") {
        return FullHouseScore(faces);
    }
    if (key == "small") {
        return SmallStraightScore(faces);
    }
    if (key == "large") {
        return LargeStraightScore(faces);
    }
    if (key == "chance") {
        return ChanceScore(faces);
    }
    if (key == "quinbo") {
        return CountsAsQuinbo(faces, record) ? QuinboPoints : 0;
    }
    return 0;
}

// Two paths: the ordinary score, or, once the five-of-a-kind box holds points and another is
// thrown, a raise of that box plus special rules for the chosen one. The raise stands whatever the
// chosen box earns: five 4s banked under "two" score 0 there and still raise the entry.
Bank ValueOfBank(std::string_view key, const Faces& faces, const ScoreRecord& record) {
    const int quinbo = ScoreOf(record, "quinbo");
    if (quinbo <= 0 || !CountsAsQuinbo(faces, record)) {
        return {SimpleScore(key, faces, record), std::nullopt};
    }

    Bank bank{0, quinbo + QuinboRaise};
    if (const int face = UpperFace(key); face > 0) {
        bank.score = UpperScore(face, faces);
        return bank;
    }
    // A lower box takes the throw only once the upper box of its face is filled. Dice that have
    // not landed read 0 (or 99 before their first throw), which has no upper box.
    const int thrown = faces.front();
    // The range test must come first, since the face is used as an index right after it. With five
    // 4s, a lower box earns points only if "four" holds more than 0; left open or banked at 0, it
    // gives 0.
    if (thrown < 1 || thrown > 6 ||
        ScoreOf(record, UpperKeys[static_cast<std::size_t>(thrown - 1)]) == 0) {
        return bank;
    }
    // Five equal dice would score 0 in these three boxes by the ordinary rules, so their fixed
    // points are given directly. The remaining boxes score normally, with five 4s in "chance"
    // giving 20.
    if (key == "fullhouse") {
        bank.score = FullHousePoints;
    } else if (key == "small") {
        bank.score = SmallStraightPoints;
    } else if (key == "large") {
        bank.score = LargeStraightPoints;
    } else {
        bank.score = SimpleScore(key, faces, record);
    }
    return bank;
}

// Adds only the six upper boxes. Below the threshold the text is progress such as "12/63", which
// Total reads as 0, so those points are not counted twice.
std::string BonusText(const ScoreRecord& record) {
    int sum = 0;
    for (std::string_view key : UpperKeys) {
        sum += ScoreOf(record, key);
    }
    return sum >= BonusThreshold ? std::string(BonusWon) : std::to_string(sum) + "/63";
}

int Total(const ScoreRecord& record) {
    int total = 0;
    for (const auto& [key, score] : record) {
        total += ScoreTextValue(score);
    }
    return total;
}

// A banked "0" is not free, as only an empty text or a missing key counts as open.
bool IsFree(const ScoreRecord& record, std::string_view key) {
    const std::string* score = record.Find(key);
    return score == nullptr || score->empty();
}

// Works on a copy and leaves the given record alone. The bank is valued on the old record first,
// and the bonus comes last because it sums the upper boxes including the one just filled. Keys the
// record does not hold are not added.
ScoreRecord AfterBank(const ScoreRecord& record, std::string_view key, const Faces& faces) {
    const Bank bank = ValueOfBank(key, faces, record);
    ScoreRecord after = record;
    if (bank.raisedQuinbo) {
        after.Replace("quinbo", std::to_string(*bank.raisedQuinbo));
    }
    after.Replace(key, std::to_string(bank.score));
    after.Replace("bonus", BonusText(after));
    return after;
}

}  // namespace scoring
