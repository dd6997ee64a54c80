// StrategyTable: the expected points still to come under best play, from the start of a turn, for
// every exact state of a solitaire record (StrategyState), found by backward induction over the
// turns. 956,856 states, a double each (7.3 MiB in memory and as bytes). Computed once (about
// 1.2 s on one core of the development machine, 0.2 s on its 15; never on the game's frame),
// then kept as bytes that a host caches where it likes.
//
// Use:
//   StrategyTable table;
//   std::atomic<bool> stop{false};
//   std::thread worker([&] { table.Compute(1, &stop); });
//   ... once joined, ask BestPlay, or Remaining() for a turn's start.
// Closing the game early only sets stop and joins the worker. (A plain flag rather than
// std::stop_token: the browser's standard library has no <stop_token>.) A cached table:
// table.FromBytes(bytes) returns false for bytes that are damaged, cut short or of another
// version, and the table is then computed again. One table may be read from any number of
// threads once computed; Compute() and FromBytes() need it to themselves.
#pragma once

#include <array>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "rules/DiceMultisets.h"
#include "rules/StrategyState.h"

template <int Lanes>
class TurnLayers;

class StrategyTable {
public:
    // Changes whenever the states, their order or the rules change, so that an older cache is
    // refused.
    static constexpr std::uint32_t FormatVersion = 1;

    // A table for the game's rules, or for another rule of a further five of a kind.
    explicit StrategyTable(JokerRule rule = JokerRule::Quinbo);
    JokerRule Rule() const { return _rule; }

    // Every state of the game, the empty record's included. With more than one thread, the
    // states of each round of the induction are shared among that many threads of its own, all
    // joined before it returns. A stop requested meanwhile ends it early (within a few
    // milliseconds) and returns false, the table then not computed; true once it is.
    bool Compute(int threads = 1, const std::atomic<bool>* stop = nullptr);
    // Only the states whose used categories include those of `from`: a smaller game, enough for
    // every position that can follow it.
    bool Compute(const StrategyState& from, int threads = 1,
                 const std::atomic<bool>* stop = nullptr);
    bool IsComputed() const { return _computed; }

    // The expected points still to come from the start of a turn in this state under best play;
    // none before Compute(), for a state outside the game computed, or for an upper sum that no
    // scores of its boxes make while the bonus is in reach (7 in the ones box alone).
    std::optional<double> Remaining(const StrategyState& state) const;

    // The table as bytes (a header, the values and a checksum), and back. FromBytes leaves the
    // table as it was and returns false unless the bytes are a whole table of this version and
    // this table's rule.
    std::vector<std::byte> ToBytes() const;
    bool FromBytes(std::span<const std::byte> bytes);

    // How many states the table holds (each a double in memory and on disk).
    std::size_t StateCount() const { return _values.size(); }

    // For the turn solver: the keeps, the plain score of each category for each throw, and the
    // value of a state that is already computed.
    const DiceMultisets& Multisets() const { return _multisets; }
    double ThrowPoints(int category, int throwIndex) const {
        return _throwPoints[static_cast<std::size_t>(category * DiceMultisets::ThrowCount +
                                                     throwIndex)];
    }
    // The state's value, for a canonical state the table holds.
    [[gnu::always_inline]] double ValueOf(const StrategyState& canonical) const {
        const int index = IndexOf(canonical);
        assert(index >= 0);
        return _values[static_cast<std::size_t>(index)];
    }
    // The state's place in the table, or -1 when it holds no such state.
    [[gnu::always_inline]] int IndexOf(const StrategyState& canonical) const {
        const int upper = UpperMask(canonical.used);
        const int lower = LowerMask(canonical.used);
        if (canonical.upperSum >= SumCount || (canonical.zeroUpper & ~upper) != 0) {
            return -1;
        }
        const UpperSums& sums = StrategyState::ZeroBoxesMatter(canonical.quinbo, canonical.used)
                                    ? _ternary[_ternaryOf[static_cast<std::size_t>(
                                          upper * UpperMasks + canonical.zeroUpper)]]
                                    : _binary[static_cast<std::size_t>(upper)];
        const int place = sums.place[canonical.upperSum];
        return place < 0 ? -1
                         : _blockStart[static_cast<std::size_t>(BlockOf(canonical.quinbo, lower))] +
                               sums.offset + place;
    }

private:
    static constexpr int SumCount = 64;
    static constexpr int UpperMasks = 64;
    static constexpr int LowerMasks = 64;
    static constexpr int AllLower = LowerMasks - 1;

    static int UpperMask(std::uint16_t used) { return used & (UpperMasks - 1); }
    static int LowerMask(std::uint16_t used) {
        return used >> strategy_category::UpperCount & AllLower;
    }
    static int BlockOf(QuinboBox quinbo, int lowerMask) {
        return static_cast<int>(quinbo) * LowerMasks + lowerMask;
    }
    // The canonical upper sums that one configuration of the upper boxes can show.
    struct UpperSums {
        std::array<std::int16_t, SumCount> place{};
        std::vector<std::uint8_t> sums;
        int offset = 0;
    };

    // The states solved side by side: two doubles fill the vector registers every x86-64 has,
    // four those of AVX2 where the build has them and the processor runs them.
    static constexpr int Lanes = 2;
    static constexpr int WideLanes = 4;

    void BuildLayout();
    // Solves the groups of states (used categories and quinbo box) that `next` hands out.
    template <int Width>
    void ComputeGroups(std::span<const std::pair<std::uint16_t, QuinboBox>> groups,
                       std::atomic<std::size_t>& next, const std::atomic<bool>* stop);
    std::vector<StrategyState> StatesOf(std::uint16_t used, QuinboBox quinbo) const;

    JokerRule _rule;
    DiceMultisets _multisets;
    std::vector<double> _throwPoints;
    // By ternary upper configuration (each box free, with points or at 0), and by used upper
    // boxes alone where the zero boxes no longer matter.
    std::vector<UpperSums> _ternary;
    std::vector<UpperSums> _binary;
    std::vector<std::uint16_t> _ternaryOf;
    int _ternaryTotal = 0;
    int _binaryTotal = 0;
    // The first place of each block of states sharing the quinbo box and the used lower boxes.
    std::array<int, 3 * 64> _blockStart{};
    std::vector<double> _values;
    bool _computed = false;
};
