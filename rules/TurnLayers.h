// TurnLayers: one turn solved for best play, for a few states at once (lanes), which share their
// used categories and quinbo box so that every loop runs the same steps on each lane.
//
// A turn is three layers of choices over the 462 keeps (DiceMultisets): the value of each throw
// with no throw left is the best bank; the value of a keep before a throw is the mean over the
// dice it throws, one die at a time (a keep of k dice is the mean of the six keeps of k + 1
// dice); the value of a throw with throws left is its best keep (keeping all five is banking
// it now). The turn's start is the mean over the first throw.
#pragma once

#include <array>
#include <span>

#include "rules/DiceMultisets.h"
#include "rules/StrategyState.h"

class StrategyTable;

// One value per lane as a vector of the compiler's, so that each step is one operation on all
// lanes (spelled out per width: the compiler takes no vector size that depends on a template).
template <int Lanes>
struct LaneVector;
template <>
struct LaneVector<1> {
    typedef double Type __attribute__((vector_size(sizeof(double))));
};
template <>
struct LaneVector<2> {
    typedef double Type __attribute__((vector_size(2 * sizeof(double))));
};
template <>
struct LaneVector<4> {
    typedef double Type __attribute__((vector_size(4 * sizeof(double))));
};

template <int Lanes>
class TurnLayers {
public:
    using Lane = typename LaneVector<Lanes>::Type;
    using Keeps = std::array<Lane, DiceMultisets::KeepCount>;

    // Solves the turn of each lane's canonical state; the states after a bank are read from the
    // table and must be computed already.
    void Solve(const StrategyTable& table, std::span<const StrategyState, Lanes> states);

    // Points to come, by keep, before the last throw; a five-dice keep is the throw banked at
    // best.
    const Keeps& BeforeLast() const { return _beforeLast; }
    // Points to come, by keep, before the second throw; a five-dice keep is the throw's value with
    // one throw left.
    const Keeps& BeforeSecond() const { return _beforeSecond; }
    // Points to come from the turn's start.
    const Lane& Start() const { return _start; }

private:
    void BankLayer(const StrategyTable& table, std::span<const StrategyState, Lanes> states);
    void ThrowLayer(Keeps& keeps, const DiceMultisets& multisets);
    void BestKeepLayer(const Keeps& keeps, const DiceMultisets& multisets);
    template <int Removed>
    void BestOfRun(const Keeps& keeps, const DiceMultisets& multisets,
                   const DiceMultisets::RemovedRun& run);

    Keeps _beforeLast;
    Keeps _beforeSecond;
    Keeps _best;
    Lane _start;
};

extern template class TurnLayers<1>;
extern template class TurnLayers<2>;
// Only in builds that compile TurnLayersWide.cpp, for processors with AVX2.
extern template class TurnLayers<4>;
