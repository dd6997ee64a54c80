// BestPlaySource: the best-play engine as the game asks it: whether its table is there yet, and
// what best play makes of a position. The table arrives some time after the match starts.
//
// Invariants a caller may rely on: no call waits for the table; until IsReady() has returned true
// every answer is empty; once it has, it stays true. A record is a player's score texts by
// category key, as the match keeps them (missing keys are free).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

struct BestPlayChoice {
    // Banks `key` now; otherwise keeps the dice marked in `keptDice` (by their place in the
    // faces asked about) and throws the others.
    bool banks = false;
    std::string key;
    std::array<bool, 5> keptDice{};
    // What the record ends at, on average, when this choice is made and best play follows.
    double expectedTotal = 0.0;
};

class BestPlaySource {
public:
    using RecordEntry = std::pair<std::string, std::string>;

    virtual ~BestPlaySource() = default;

    virtual bool IsReady() = 0;
    // The expected final total from the start of a turn of that record; empty while the table is
    // not there, or for a record that no game reaches.
    virtual std::optional<double> ExpectedFinalTotal(std::span<const RecordEntry> record) = 0;
    // Every choice after a throw of these faces (1 to 6) with 2, 1 or 0 throws left, best first
    // (banking first on a tie); empty while the table is not there or for any other position.
    virtual std::vector<BestPlayChoice> Choices(std::span<const RecordEntry> record,
                                                const std::array<int, 5>& faces,
                                                int throwsLeft) = 0;
};
