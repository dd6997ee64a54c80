// BestPlayAnswers: the best-play engine asked from the command line. --expected-score prints the
// expected final total of a solitaire game from an empty record; --advise prints every choice of a
// position with its expected final total, best first, as JSON. Both compute the engine's table
// first, on every core.
#pragma once

#include <string>
#include <string_view>

#include "host/Fault.h"

// The text to print for --expected-score: the total with ten decimals and the table's time.
std::string ExpectedScoreText();

// The answer to --advise: the JSON to print, or the fault of the position (a bad request).
// A position is {"record": {KEY: TEXT, ...}, "faces": [five faces], "throwsLeft": N}: the record
// as the state dump writes it (missing keys are empty), the faces 1 to 6, and 0, 1 or 2 throws
// left.
[[nodiscard]] Result<std::string> AdviseOn(std::string_view positionJson);
