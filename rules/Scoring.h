// Scoring: the game's rules over plain values. Five faces and one player's record give the value
// of each category (the repeated five-of-a-kind rules included), the record after a bank, the upper
// bonus and the total; no scene, label or store is needed, so the match, the built-in player and
// the tests all value a throw the same way.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "rules/ScoreRecord.h"

namespace scoring {

// Five faces in the order of the dice. A die that has not landed reads 0 (99 before its first
// throw); such a face belongs to no category.
using Faces = std::array<int, 5>;

// The category keys in the wall's order; the bonus is last.
inline constexpr std::array<std::string_view, 14> CategoryKeys{
    "one",   "two",       "three", "four",  "five",   "six",    "brelan",
    "carre", "fullhouse", "small", "large", "chance", "quinbo", "bonus"};
inline constexpr int QuinboPoints = 50;
inline constexpr int QuinboRaise = 100;
inline constexpr int FullHousePoints = 25;
inline constexpr int SmallStraightPoints = 30;
inline constexpr int LargeStraightPoints = 40;
inline constexpr int BonusThreshold = 63;
inline constexpr int BonusPoints = 35;
// The bonus line once won: the points as the records keep them.
inline constexpr std::string_view BonusWon = "35";

// The face of an upper key ("one" is 1, "six" is 6); 0 for any other key.
int UpperFace(std::string_view key);

// face × the number of faces equal to it.
int UpperScore(int face, std::span<const int> faces);
// The sum of the faces when some face shows at least minSame times, else 0.
int OfAKindScore(std::span<const int> faces, int minSame);
// 25 for exactly one pair and one triple, else 0 (five of a kind is neither).
int FullHouseScore(std::span<const int> faces);
// 30 when the faces hold 1-2-3-4, 2-3-4-5 or 3-4-5-6, else 0.
int SmallStraightScore(const Faces& faces);
// 40 for 1-2-3-4-5 or 2-3-4-5-6 in any order, else 0.
int LargeStraightScore(const Faces& faces);
int ChanceScore(std::span<const int> faces);

// Five of a kind, unless the record has used the category with no score ("0"), after which a
// five of a kind earns nothing more.
bool CountsAsQuinbo(std::span<const int> faces, const ScoreRecord& record);

// The value of the category for these faces, before the rules of a further five of a kind.
int SimpleScore(std::string_view key, const Faces& faces, const ScoreRecord& record);

// What banking a category gives: its score and, for a further five of a kind, the five-of-a-kind
// entry raised by 100.
struct Bank {
    int score = 0;
    std::optional<int> raisedQuinbo;
};
// A further five of a kind (the record's five-of-a-kind entry above 0) raises that entry and may
// fill any box: the upper box of any face by its count, a lower box only once the upper box of the
// thrown face holds more than 0, the straights and the full house at their fixed values.
Bank ValueOfBank(std::string_view key, const Faces& faces, const ScoreRecord& record);

// The upper sum as the bonus line shows it: "35" once it reaches 63, else "sum/63".
std::string BonusText(const ScoreRecord& record);
// The sum of every entry that holds a whole number (the bonus counts once won).
int Total(const ScoreRecord& record);
// A category the record has not used yet.
bool IsFree(const ScoreRecord& record, std::string_view key);

// The record after banking the category: its score, a raised five-of-a-kind entry and the bonus.
ScoreRecord AfterBank(const ScoreRecord& record, std::string_view key, const Faces& faces);

}  // namespace scoring
