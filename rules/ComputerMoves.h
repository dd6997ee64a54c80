// ComputerMoves: what a computer seat does after a throw, at each of its levels, over plain
// values, so that the match, the benchmark and the tests all play a level the same way.
//  - Easy plays like a casual player (EasyStrategy): keeps its most common face and banks the
//    category worth most now.
//  - Expert plays best play's choice every time.
//  - Good weighs best play's choices and picks one at random, a choice's weight falling by a
//    factor e for every GoodTemperature points it gives away, and never one that gives away more
//    than GoodWindow: like a sound player it never blunders, yet it often takes a move that looks
//    as good as the best when it is a little worse, and those small losses add up over a game.
//    Over 100,000 solitaire games its mean is about 230.6, against 196.4 for Easy and 254.7 for
//    Expert, whose expected total is 254.48 (docs/PERFORMANCE.md).
#pragma once

#include <array>
#include <span>
#include <string>

#include "rules/BestPlay.h"
#include "rules/ComputerLevel.h"
#include "rules/DiceMultisets.h"
#include "rules/ScoreRecord.h"
#include "rules/Scoring.h"

namespace computer_moves {

inline constexpr double GoodTemperature = 2.0;
inline constexpr double GoodWindow = 3.0;

// Banks `key`, or keeps the dice of `kept` and throws the others.
struct Move {
    bool banks = false;
    std::string key;
    FaceCounts kept{};

    friend bool operator==(const Move&, const Move&) = default;
};

// throwsLeft is 2 or 1 after the first or second throw of a turn, 0 after the third.
Move Easy(const scoring::Faces& faces, const ScoreRecord& record, int throwsLeft);
// `choices` are best play's for the position, best first (BestPlay::Choices).
Move Expert(std::span<const PlayChoice> choices);
// `draw` is a number from 0 to 1 drawn fairly for this throw: 0 takes the best choice.
Move Good(std::span<const PlayChoice> choices, double draw);
// The level's move. Good and Expert need best play's choices; without them (none given, for a
// position best play does not know) they play as Easy.
Move Choose(ComputerLevel level, const scoring::Faces& faces, const ScoreRecord& record,
            int throwsLeft, std::span<const PlayChoice> choices, double draw);

// Which dice to have on the stands for a keep: the dice already on a stand first, so that no die
// leaves a stand for another of the same face.
std::array<bool, 5> DiceToKeep(const scoring::Faces& faces, const std::array<bool, 5>& onStand,
                               const FaceCounts& kept);

}  // namespace computer_moves
