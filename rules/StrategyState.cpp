// The exact state of a solitaire record and the banking rules restated on face counts.
#include "rules/StrategyState.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "rules/Scoring.h"

namespace {

namespace cat = strategy_category;

// Faces count from 1 and the array from 0, so the face must be 1 to 6; nothing here checks it.
int Count(const FaceCounts& counts, int face) {
    return counts[static_cast<std::size_t>(face - 1)];
}

// The face shown by all five dice, or 0.
int FiveOfAKind(const FaceCounts& counts) {
    for (int face = 1; face <= 6; ++face) {
        if (Count(counts, face) == 5) {
            return face;
        }
    }
    return 0;
}

// Faces 2-2-3-5-6 are the counts 0, 2, 1, 0, 1, 1 and give 4 + 3 + 5 + 6 = 18.
int Sum(const FaceCounts& counts) {
    int sum = 0;
    for (int face = 1; face <= 6; ++face) {
        sum += face * Count(counts, face);
    }
    return sum;
}

// Repeated faces do no harm: 1-2-3-3-4 holds the run from 1 of length 4. The run must end at 6 or
// below, as the longest reach asked for here (from 3, length 4) does.
bool HasRun(const FaceCounts& counts, int from, int length) {
    for (int face = from; face < from + length; ++face) {
        if (Count(counts, face) == 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

StrategyState StrategyState::FromRecord(const ScoreRecord& record) {
    StrategyState state;
    int sum = 0;
    for (int c = 0; c < cat::Count; ++c) {
        const std::string_view key = scoring::CategoryKeys[static_cast<std::size_t>(c)];
        if (scoring::IsFree(record, key)) {
            continue;
        }
        state.used |= static_cast<std::uint16_t>(1 << c);
        const int value = ScoreTextValue(*record.Find(key));
        if (c < cat::UpperCount) {
            sum += value;
            // A box used at 0 adds nothing to the sum, so this bit is its only trace beyond being
            // used.
            state.zeroUpper |= static_cast<std::uint8_t>(value == 0 ? 1 << c : 0);
        } else if (c == cat::Quinbo) {
            // The match raises the entry only while it holds more than 0.
            state.quinbo = value > 0 ? QuinboBox::Scored : QuinboBox::Zero;
        }
    }
    // The sum is capped only once complete, the same cap After() applies bank by bank, so both
    // routes to a position give the same upper sum.
    state.upperSum = static_cast<std::uint8_t>(std::min(sum, scoring::BonusThreshold));
    return state;
}

int StrategyState::PlainPoints(int category, const FaceCounts& counts) {
    if (category < cat::UpperCount) {
        return (category + 1) * counts[static_cast<std::size_t>(category)];
    }
    int most = 0;
    for (std::uint8_t n : counts) {
        most = std::max<int>(most, n);
    }
    switch (category) {
        case cat::Brelan:
            return most >= 3 ? Sum(counts) : 0;
        case cat::Carre:
            return most >= 4 ? Sum(counts) : 0;
        case cat::FullHouse: {
            // Five of a kind has a single count of 5, neither 3 nor 2, so it scores 0 here; Gain()
            // grants the 25 when it plays as a joker.
            const bool triple = std::count(counts.begin(), counts.end(), 3) == 1;
            const bool pair = std::count(counts.begin(), counts.end(), 2) == 1;
            return triple && pair ? scoring::FullHousePoints : 0;
        }
        case cat::Small:
            return HasRun(counts, 1, 4) || HasRun(counts, 2, 4) || HasRun(counts, 3, 4)
                       ? scoring::SmallStraightPoints
                       : 0;
        case cat::Large:
            return HasRun(counts, 1, 5) || HasRun(counts, 2, 5) ? scoring::LargeStraightPoints : 0;
        case cat::Chance:
            return Sum(counts);
        case cat::Quinbo:
            return most == 5 ? scoring::QuinboPoints : 0;
        default:
            return 0;
    }
}

// The plain points come first, then the joker's correction, the raise and the bonus. The state
// itself does not change; After() gives the one that follows.
int StrategyState::Gain(int category, const FaceCounts& counts, JokerRule rule) const {
    const int five = FiveOfAKind(counts);
    int score = PlainPoints(category, counts);
    int raise = 0;
    // Under FreeChoice a box used at 0 still leaves the joker, though without the raise; under
    // Quinbo it ends both.
    const bool joker = five > 0 && rule != JokerRule::None &&
                       (quinbo == QuinboBox::Scored ||
                        (rule == JokerRule::FreeChoice && quinbo == QuinboBox::Zero));
    if (joker && category >= cat::UpperCount) {
        // A lower box takes the joker at its made-hand value once the upper box of its face
        // allows it; before that the game's rule scores 0 there, the standard one plainly.
        const bool faceBoxUsed = !IsFree(five - 1);
        const bool allowed = rule == JokerRule::FreeChoice
                                 ? faceBoxUsed
                                 : faceBoxUsed && (zeroUpper >> (five - 1) & 1) == 0;
        // Only the full house and the straights need a fixed value: for five equal faces the plain
        // points of brelan, carre and chance are already the sum of the dice.
        if (!allowed) {
            score = rule == JokerRule::FreeChoice ? score : 0;
        } else if (category == cat::FullHouse) {
            score = scoring::FullHousePoints;
        } else if (category == cat::Small) {
            score = scoring::SmallStraightPoints;
        } else if (category == cat::Large) {
            score = scoring::LargeStraightPoints;
        }
    }
    // The raise does not depend on the box chosen or on whether it was allowed: under Quinbo, five
    // fours put in chance while the fours box is free give 0 + 100.
    if (joker && quinbo == QuinboBox::Scored) {
        raise = scoring::QuinboRaise;
    }
    // The test that the sum is still below 63 keeps the bonus from being paid twice. From 60,
    // three ones give 3 + 35 = 38; the raise never counts towards the 63.
    const bool reachesBonus = category < cat::UpperCount && upperSum < scoring::BonusThreshold &&
                              upperSum + score >= scoring::BonusThreshold;
    return score + raise + (reachesBonus ? scoring::BonusPoints : 0);
}
