// EasyStrategy: how a casual player plays, over plain values: keep the dice of the most frequent
// face, throw again unless a made hand already scores, then bank the free category worth most now.
// Simple, legal and deterministic, so that a seeded run repeats exactly; the built-in player
// follows it.
#pragma once

#include <string>

#include "rules/ScoreRecord.h"
#include "rules/Scoring.h"

namespace easy_strategy {

inline constexpr int MaxThrows = 3;

// The face to keep: the most frequent, the higher on a tie; 0 (keep nothing) when no face shows
// twice.
int FaceToKeep(const scoring::Faces& faces);
// The free category worth most now; the first in the wall's order on a tie, "" when none is free.
std::string BestCategory(const scoring::Faces& faces, const ScoreRecord& record);
// Another throw is worth it: throws are left and the best category is not a made hand (a full
// house, a straight or a five of a kind that scores), which one more throw could only lose.
bool ThrowsAgain(const scoring::Faces& faces, const ScoreRecord& record, int throwsMade);

}  // namespace easy_strategy
