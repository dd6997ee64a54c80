// BestPlayAnswers: the best-play engine asked from the command line. --expected-score prints the
// expected final total of a solitaire game from an empty record; --advise prints every choice of a
// position with its expected final total, best first, as JSON; --write-best-play-table writes the
// table itself to a file. Each computes the engine's table first, on every core.
#pragma once

#include <filesystem>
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

// The table written to the file as the game's cache of it is (host/strategy/StrategyFile), so that
// the game reads it as its own: the line to print (its size and time), or why it was not written.
[[nodiscard]] Result<std::string> WriteBestPlayTable(const std::filesystem::path& file);
