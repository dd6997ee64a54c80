// StrategyFile: the best-play table kept in a file between runs, so that only the first run of
// the game computes it.
#pragma once

#include <filesystem>

class StrategyTable;

// Fills the table from the file; false (the table left as it was) when there is no such file or
// it is not a whole, undamaged table of this version and rule.
bool LoadStrategyTable(const std::filesystem::path& path, StrategyTable& table);
// Writes the computed table to the file, through a file of its own renamed over it, so that a run
// that dies meanwhile, or another run writing at the same time, never leaves half a table there.
// False, with one line logged, when it cannot be written.
bool SaveStrategyTable(const std::filesystem::path& path, const StrategyTable& table);
