// StrategyState: the least a solitaire player's record must tell for best play to be exact, and
// the game's banking rules restated on it (the rules core stays the reference they must match).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "rules/DiceMultisets.h"
#include "rules/ScoreRecord.h"
#include "rules/Scoring.h"

// The thirteen categories by their place in scoring::CategoryKeys: 0 to 5 are the upper boxes of
// faces 1 to 6.
namespace strategy_category {
inline constexpr int Brelan = 6;
inline constexpr int Carre = 7;
inline constexpr int FullHouse = 8;
inline constexpr int Small = 9;
inline constexpr int Large = 10;
inline constexpr int Chance = 11;
inline constexpr int Quinbo = 12;
inline constexpr int Count = 13;
inline constexpr int UpperCount = 6;
}  // namespace strategy_category

// What the five-of-a-kind box says about later fives of a kind: nothing yet (a five of a kind may
// still score 50 there), used at "0" (no later one counts), or 50 and more (every later one raises
// it by 100 and plays as a joker). The size of the entry is already in the total, so it is no part
// of the state.
enum class QuinboBox : std::uint8_t { Free, Zero, Scored };

// The rules for a further five of a kind (the five-of-a-kind box already used). The game banks
// by Quinbo; the other two are the standard solitaire game's, whose published expected totals
// check the engine.
enum class JokerRule : std::uint8_t {
    // While the box holds 50 or more: the raise of 100, any box, a lower box at its made-hand
    // value once the upper box of the face holds more than 0, and at 0 before.
    Quinbo,
    // Once the box is used: the raise of 100 while it holds 50 or more, any box, a lower box at
    // its made-hand value once the upper box of the face is used, and at its plain value before.
    FreeChoice,
    // No raise and no joker: a five of a kind scores plainly wherever it goes.
    None,
};

// The future of a record depends on these parts only; every other difference between two records
// (which scores the lower boxes hold, the raises so far) is already in the current total.
//  - used: which of the 13 categories are banked, since only free ones can be banked.
//  - upperSum: the upper boxes' sum, capped at 63, since it matters only for the 35 of the bonus.
//    Canonical() also folds every sum from which 63 can no longer be reached into 0.
//  - quinbo: see QuinboBox.
//  - zeroUpper: which used upper boxes hold 0. A later five of a kind of face f may fill a lower
//    box only when the upper box of f holds more than 0, so a box banked at 0 plays differently
//    from one banked with points, and the sum cannot tell them apart (3 in the ones and 0 in the
//    threes sums as 0 in the ones and 3 in the threes). It matters only while a joker may still
//    come (quinbo not Zero) and find a lower box other than the five-of-a-kind one free;
//    Canonical() clears it otherwise. Six bits beside `used`: three states an upper box (free,
//    with points, at 0), and StrategyTable keeps only the sums each of those 729 can reach.
struct StrategyState {
    std::uint16_t used = 0;
    std::uint8_t zeroUpper = 0;
    QuinboBox quinbo = QuinboBox::Free;
    std::uint8_t upperSum = 0;

    // The state of a record as the match keeps it (missing keys are free).
    static StrategyState FromRecord(const ScoreRecord& record);

    // The category's value for these five faces by the plain rules, before any joker rule: the
    // five-of-a-kind box counts 50 for five of a kind.
    static int PlainPoints(int category, const FaceCounts& counts);

    bool IsFree(int category) const { return (used >> category & 1) == 0; }
    bool IsFinished() const { return used == (1 << strategy_category::Count) - 1; }

    // What banking a free category with these five faces adds to the total: its score, the raise
    // of the five-of-a-kind box for a further five of a kind, and the bonus when the upper sum
    // reaches 63. The state's parts serve each rule: a rule that reads less finds states that
    // differ only in what it does not read equal in value.
    int Gain(int category, const FaceCounts& counts, JokerRule rule = JokerRule::Quinbo) const;
    // The state after that bank. (Here and in Canonical(), inline: the table asks for some forty
    // states after a bank for each state it solves.)
    [[gnu::always_inline]] StrategyState After(int category, const FaceCounts& counts) const {
        StrategyState after = *this;
        after.used |= static_cast<std::uint16_t>(1 << category);
        if (category < strategy_category::UpperCount) {
            const int score = (category + 1) * counts[static_cast<std::size_t>(category)];
            after.zeroUpper |= static_cast<std::uint8_t>(score == 0 ? 1 << category : 0);
            after.upperSum = static_cast<std::uint8_t>(upperSum + score < scoring::BonusThreshold
                                                           ? upperSum + score
                                                           : scoring::BonusThreshold);
        } else if (category == strategy_category::Quinbo) {
            bool five = false;
            for (std::uint8_t n : counts) {
                five = five || n == 5;
            }
            after.quinbo = five ? QuinboBox::Scored : QuinboBox::Zero;
        }
        return after;
    }

    // The one state that stands for every state with the same future.
    [[gnu::always_inline]] StrategyState Canonical() const {
        // The most the free upper boxes can still add: five dice of each one's face.
        constexpr std::array<std::uint8_t, 64> MostToCome = [] {
            std::array<std::uint8_t, 64> most{};
            for (int upper = 0; upper < 64; ++upper) {
                for (int face = 1; face <= 6; ++face) {
                    std::uint8_t& sum = most[static_cast<std::size_t>(upper)];
                    sum = static_cast<std::uint8_t>(
                        sum + ((upper >> (face - 1) & 1) == 0 ? 5 * face : 0));
                }
            }
            return most;
        }();
        StrategyState canonical = *this;
        if (upperSum < scoring::BonusThreshold &&
            upperSum + MostToCome[used & 63] < scoring::BonusThreshold) {
            canonical.upperSum = 0;
        }
        if (!ZeroBoxesMatter(quinbo, used)) {
            canonical.zeroUpper = 0;
        }
        return canonical;
    }

    // Which upper boxes hold 0 matters only while a joker may still come and find a lower box
    // free: the quinbo box not at 0, and a lower box other than it not used.
    static bool ZeroBoxesMatter(QuinboBox quinbo, std::uint16_t used) {
        constexpr std::uint16_t LowerBoxes = 0x3F << strategy_category::UpperCount;
        return quinbo != QuinboBox::Zero && (used & LowerBoxes) != LowerBoxes;
    }

    bool operator==(const StrategyState&) const = default;
};
