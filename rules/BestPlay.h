// BestPlay: what best play makes of one turn of a solitaire record: the expected final total of
// the turn's start and of every choice after a throw, best first. Building one solves the turn
// (some microseconds); each question after that is a look-up.
//
// Use, with a computed StrategyTable:
//   BestPlay play(table, record);
//   play.ExpectedFinalTotal();            // before the turn's first throw
//   play.Choices(faces, throwsLeft);      // after a throw: 2 or 1 throws left, or 0
// throwsLeft is 3 less the throws made this turn. A choice either keeps some dice (keptDice, by
// the index of the die in `faces`) and throws the others, or banks a category now. The final
// total counts what the record holds (scoring::Total, so the record is taken as banking leaves
// it, the bonus line included) and the points best play expects to add. The points a choice
// gives away are the best choice's expected total less its own.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "rules/ScoreRecord.h"
#include "rules/Scoring.h"
#include "rules/StrategyState.h"
#include "rules/StrategyTable.h"
#include "rules/TurnLayers.h"

struct PlayChoice {
    // Banks `key` now; otherwise keeps the dice of `keptDice` and throws the others.
    bool banks = false;
    std::string_view key;
    std::array<bool, 5> keptDice{};
    FaceCounts kept{};
    double expectedTotal = 0.0;
};

class BestPlay {
public:
    BestPlay(const StrategyTable& table, const ScoreRecord& record);

    // False when the table does not hold the record's state (a record no game can reach, or a
    // table not computed for it); every answer is then empty.
    bool IsKnown() const { return _known; }
    // The expected final total from the start of the turn.
    double ExpectedFinalTotal() const;
    // Every choice after a throw of these faces with 0, 1 or 2 throws left, best first (banking
    // first on a tie); empty for faces that are not 1 to 6 or another number of throws.
    std::vector<PlayChoice> Choices(const scoring::Faces& faces, int throwsLeft) const;

private:
    const StrategyTable& _table;
    StrategyState _state;
    int _total = 0;
    bool _known = false;
    std::unique_ptr<TurnLayers<1>> _layers;
};
