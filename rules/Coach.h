// Coach: what a bank gives away against best play: the expected final total of the best choice at
// that moment (another throw included, when one is left) less that of the bank made.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rules/ScoreRecord.h"
#include "rules/Scoring.h"

class BestPlaySource;

namespace coach {

// 0 for the best choice; empty while the engine's table is not there, or for a position it does
// not know. throwsLeft is 3 less the throws made this turn.
std::optional<double> PointsGivenAway(BestPlaySource& source, const ScoreRecord& record,
                                      const scoring::Faces& faces, int throwsLeft,
                                      std::string_view key);
// Expected points as the hint, the score sheet and the win scene show them: one decimal.
std::string PointsText(double points);

}  // namespace coach
