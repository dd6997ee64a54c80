// Best play's choices in one turn, read from the solved layers of the turn.
#include "rules/BestPlay.h"

#include <algorithm>
#include <cstddef>

namespace {

namespace cat = strategy_category;

}  // namespace

// Holds the table by reference, so the table must outlive this object. The state is put in
// canonical form before the lookup, while the total is taken from the record itself.
BestPlay::BestPlay(const StrategyTable& table, const ScoreRecord& record)
    : _table(table),
      _state(StrategyState::FromRecord(record).Canonical()),
      _total(scoring::Total(record)) {
    const std::optional<double> remaining = table.Remaining(_state);
    _known = remaining.has_value();
    // Leaves _layers null, so the other methods must test _known before they read it.
    if (!_known) {
        return;
    }
    _layers = std::make_unique<TurnLayers<1>>();
    // The turn is solved for a single starting state, which is why every later read of a layer
    // takes index 0.
    _layers->Solve(table, std::span<const StrategyState, 1>(&_state, 1));
}

double BestPlay::ExpectedFinalTotal() const {
    return _known ? _total + _layers->Start()[0] : 0.0;
}

std::vector<PlayChoice> BestPlay::Choices(const scoring::Faces& faces, int throwsLeft) const {
    std::vector<PlayChoice> choices;
    const DiceMultisets& multisets = _table.Multisets();
    const int throwIndex = multisets.ThrowOf(faces);
    if (!_known || throwIndex < 0 || throwsLeft < 0 || throwsLeft > 2) {
        return choices;
    }
    // Multisets numbered from FirstThrow up are full throws; those below it are the partial keeps
    // that the loop further down goes through.
    const FaceCounts& counts = multisets.Counts(DiceMultisets::FirstThrow + throwIndex);
    for (int c = 0; c < cat::Count; ++c) {
        if (_state.IsFree(c)) {
            PlayChoice choice;
            choice.banks = true;
            choice.key = scoring::CategoryKeys[static_cast<std::size_t>(c)];
            choice.kept = counts;
            choice.keptDice.fill(true);
            // Points held so far, plus what this category scores now, plus what the table expects
            // from the turns that remain after it.
            choice.expectedTotal = _total + _state.Gain(c, counts, _table.Rule()) +
                                   _table.ValueOf(_state.After(c, counts).Canonical());
            choices.push_back(choice);
        }
    }

    if (throwsLeft > 0) {
        // The layer must match the throws still to come: BeforeLast with one left, BeforeSecond
        // with two.
        const auto& keeps = throwsLeft == 1 ? _layers->BeforeLast() : _layers->BeforeSecond();
        // Every keep within the throw: each face kept 0 to its count times, all five excepted
        // (that is banking, above).
        for (int k = 0; k < DiceMultisets::FirstThrow; ++k) {
            const FaceCounts& kept = multisets.Counts(k);
            bool within = true;
            for (std::size_t f = 0; f < 6; ++f) {
                within = within && kept[f] <= counts[f];
            }
            if (!within) {
                continue;
            }
            PlayChoice choice;
            choice.kept = kept;
            // The first dice of each kept face, in the order of the faces.
            FaceCounts left = kept;
            for (std::size_t d = 0; d < faces.size(); ++d) {
                // A reference, so each die taken uses up one of its face. Keeping two threes from
                // 3 5 3 3 1 marks the dice at 0 and 2 and leaves the one at 3 to be thrown.
                auto& n = left[static_cast<std::size_t>(faces[d] - 1)];
                choice.keptDice[d] = n > 0;
                if (n > 0) {
                    --n;
                }
            }
            choice.expectedTotal = _total + keeps[static_cast<std::size_t>(k)][0];
            choices.push_back(choice);
        }
    }
    // Banks were added before keeps, and a stable sort preserves that order among equal totals, so
    // a tie puts banking first.
    std::stable_sort(choices.begin(), choices.end(), [](const PlayChoice& a, const PlayChoice& b) {
        return a.expectedTotal > b.expectedTotal;
    });
    return choices;
}
