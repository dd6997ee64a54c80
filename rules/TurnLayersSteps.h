// TurnLayersSteps: the steps of TurnLayers, written once and compiled for each lane width by the
// files that instantiate it (TurnLayers.cpp for every machine, TurnLayersWide.cpp for AVX2).
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>

#include "rules/StrategyTable.h"
#include "rules/TurnLayers.h"

// Private to each file that includes this one, so that no helper is shared between the widths
// compiled for different instructions.
namespace {

namespace cat = strategy_category;

constexpr auto First = static_cast<std::size_t>(DiceMultisets::FirstThrow);
constexpr int MostOfAFace = 4;

template <typename Lane>
[[gnu::always_inline]] inline Lane Max(Lane a, Lane b) {
    return a > b ? a : b;
}

FaceCounts OfOneFace(int face, int count) {
    FaceCounts counts{};
    counts[static_cast<std::size_t>(face - 1)] = static_cast<std::uint8_t>(count);
    return counts;
}

}  // namespace

template <int Lanes>
void TurnLayers<Lanes>::Solve(const StrategyTable& table,
                              std::span<const StrategyState, Lanes> states) {
    const DiceMultisets& multisets = table.Multisets();
    BankLayer(table, states);
    ThrowLayer(_beforeLast, multisets);
    BestKeepLayer(_beforeLast, multisets);
    std::copy(_best.begin() + First, _best.end(), _beforeSecond.begin() + First);
    ThrowLayer(_beforeSecond, multisets);
    BestKeepLayer(_beforeSecond, multisets);
    _start = Lane{};
    for (int r = 0; r < DiceMultisets::ThrowCount; ++r) {
        _start += multisets.Probability(r) * _best[First + static_cast<std::size_t>(r)];
    }
}

template <int Lanes>
void TurnLayers<Lanes>::BankLayer(const StrategyTable& table,
                                  std::span<const StrategyState, Lanes> states) {
    const DiceMultisets& multisets = table.Multisets();
    const StrategyState& shared = states[0];
    Lane* throws = _beforeLast.data() + First;
    if (shared.IsFinished()) {
        std::fill(throws, throws + DiceMultisets::ThrowCount, Lane{});
        return;
    }
    std::fill(throws, throws + DiceMultisets::ThrowCount,
              Lane{} - std::numeric_limits<double>::infinity());

    // The value after each bank depends on the throw only through the count of an upper box's
    // face (and whether the quinbo box gets its 50), so it is looked up once per count.
    std::array<std::array<Lane, 6>, cat::UpperCount> afterUpper;
    std::array<Lane, cat::Count> afterLower;
    Lane afterFifty;
    const FaceCounts none{};
    for (int c = 0; c < cat::Count; ++c) {
        if (!shared.IsFree(c)) {
            continue;
        }
        for (int l = 0; l < Lanes; ++l) {
            if (c < cat::UpperCount) {
                for (int n = 0; n <= 5; ++n) {
                    afterUpper[c][n][l] =
                        table.ValueOf(states[l].After(c, OfOneFace(c + 1, n)).Canonical());
                }
            } else {
                afterLower[c][l] = table.ValueOf(states[l].After(c, none).Canonical());
            }
            if (c == cat::Quinbo) {
                afterFifty[l] = table.ValueOf(states[l].After(c, OfOneFace(1, 5)).Canonical());
            }
        }
    }

    // Throws that are not five of a kind: each category's plain points plus the value after it.
    for (int c = 0; c < cat::Count; ++c) {
        if (!shared.IsFree(c)) {
            continue;
        }
        if (c < cat::UpperCount) {
            // Five of a face are valued below; their place here is a copy of four's.
            std::array<Lane, 6> byCount;
            for (int n = 0; n <= MostOfAFace; ++n) {
                for (int l = 0; l < Lanes; ++l) {
                    byCount[n][l] =
                        states[l].Gain(c, OfOneFace(c + 1, n), table.Rule()) + afterUpper[c][n][l];
                }
            }
            byCount[5] = byCount[MostOfAFace];
            for (int r = 0; r < DiceMultisets::ThrowCount; ++r) {
                const int n =
                    multisets.Counts(DiceMultisets::FirstThrow + r)[static_cast<std::size_t>(c)];
                throws[r] = Max(throws[r], byCount[static_cast<std::size_t>(n)]);
            }
            continue;
        }
        for (int r = 0; r < DiceMultisets::ThrowCount; ++r) {
            const double points = c == cat::Quinbo ? 0.0 : table.ThrowPoints(c, r);
            throws[r] = Max(throws[r], points + afterLower[static_cast<std::size_t>(c)]);
        }
    }

    // Five of a kind, where the quinbo box and the joker rules come in: state by state.
    for (int face = 1; face <= 6; ++face) {
        const FaceCounts counts = OfOneFace(face, 5);
        Lane& best = throws[multisets.IndexOf(counts) - DiceMultisets::FirstThrow];
        for (int l = 0; l < Lanes; ++l) {
            best[l] = -std::numeric_limits<double>::infinity();
            for (int c = 0; c < cat::Count; ++c) {
                if (!shared.IsFree(c)) {
                    continue;
                }
                const double after = c < cat::UpperCount ? afterUpper[c][c + 1 == face ? 5 : 0][l]
                                     : c == cat::Quinbo  ? afterFifty[l]
                                                         : afterLower[c][l];
                best[l] = std::max(best[l], states[l].Gain(c, counts, table.Rule()) + after);
            }
        }
    }
}

template <int Lanes>
void TurnLayers<Lanes>::ThrowLayer(Keeps& keeps, const DiceMultisets& multisets) {
    for (int k = DiceMultisets::FirstThrow - 1; k >= 0; --k) {
        Lane sum{};
        for (int f = 0; f < 6; ++f) {
            sum += keeps[static_cast<std::size_t>(multisets.Added(k, f))];
        }
        keeps[static_cast<std::size_t>(k)] = sum * (1.0 / 6.0);
    }
}

template <int Lanes>
void TurnLayers<Lanes>::BestKeepLayer(const Keeps& keeps, const DiceMultisets& multisets) {
    _best[0] = keeps[0];
    for (const DiceMultisets::RemovedRun& run : multisets.RemovedRuns()) {
        switch (run.removedCount) {
            case 1:
                BestOfRun<1>(keeps, multisets, run);
                break;
            case 2:
                BestOfRun<2>(keeps, multisets, run);
                break;
            case 3:
                BestOfRun<3>(keeps, multisets, run);
                break;
            case 4:
                BestOfRun<4>(keeps, multisets, run);
                break;
            default:
                BestOfRun<5>(keeps, multisets, run);
                break;
        }
    }
}

template <int Lanes>
template <int Removed>
void TurnLayers<Lanes>::BestOfRun(const Keeps& keeps, const DiceMultisets& multisets,
                                  const DiceMultisets::RemovedRun& run) {
    for (int k = run.first; k < run.end; ++k) {
        const std::array<std::int16_t, 5>& smaller = multisets.Removed(k);
        Lane best = keeps[static_cast<std::size_t>(k)];
        for (int i = 0; i < Removed; ++i) {
            best = Max(best, _best[static_cast<std::size_t>(smaller[static_cast<std::size_t>(i)])]);
        }
        _best[static_cast<std::size_t>(k)] = best;
    }
}
