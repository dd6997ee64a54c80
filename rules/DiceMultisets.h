// DiceMultisets: every handful of zero to five dice as face counts, which is all a turn's values
// depend on (the order of the dice never matters), with the one-die steps between them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rules/Scoring.h"

// How many dice show each face: entry 0 is face 1, entry 5 face 6.
using FaceCounts = std::array<std::uint8_t, 6>;

// The 462 multisets of 0 to 5 faces, ordered by size; the last 252 (of five dice) are the throws.
// A keep is any of them: the dice left on the stands before a throw.
class DiceMultisets {
public:
    static constexpr int KeepCount = 462;
    static constexpr int ThrowCount = 252;
    // The index of the first five-dice multiset: throw r is keep FirstThrow + r.
    static constexpr int FirstThrow = KeepCount - ThrowCount;

    DiceMultisets();

    const FaceCounts& Counts(int keep) const { return _counts[static_cast<std::size_t>(keep)]; }
    int Size(int keep) const { return _sizes[static_cast<std::size_t>(keep)]; }
    // The keep with these counts; -1 for more than five dice.
    int IndexOf(const FaceCounts& counts) const;
    // The throw of these five faces (0 to 251); -1 when a face is not 1 to 6.
    int ThrowOf(const scoring::Faces& faces) const;

    // The keep with one more die showing face index f (0 to 5); only for keeps under five dice.
    int Added(int keep, int f) const { return _added[static_cast<std::size_t>(keep * 6 + f)]; }
    // Each distinct keep with one die fewer, in the first RemovedRun's removedCount places.
    const std::array<std::int16_t, 5>& Removed(int keep) const {
        return _removed[static_cast<std::size_t>(keep)];
    }
    // The keeps from `first` to before `end` each have `removedCount` keeps with one die fewer;
    // the runs cover every keep but the empty one, smaller keeps first.
    struct RemovedRun {
        int first;
        int end;
        int removedCount;
    };
    const std::vector<RemovedRun>& RemovedRuns() const { return _runs; }
    // The chance that five fair dice show throw r.
    double Probability(int throwIndex) const {
        return _probabilities[static_cast<std::size_t>(throwIndex)];
    }

private:
    static int Code(const FaceCounts& counts);

    std::vector<FaceCounts> _counts;
    std::vector<int> _sizes;
    std::vector<std::int16_t> _byCode;
    std::vector<std::int16_t> _added;
    std::vector<std::array<std::int16_t, 5>> _removed;
    std::vector<RemovedRun> _runs;
    std::vector<double> _probabilities;
};
