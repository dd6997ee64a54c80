// The table of best-play values: its layout of exact states, the backward induction over turns
// and the bytes of a cached copy.
#include "rules/StrategyTable.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>
#include <utility>

#include "rules/TurnLayers.h"

namespace {

namespace cat = strategy_category;

// A null flag means no one can ask for a stop. Relaxed order is enough because the flag announces
// no other data.
bool StopAsked(const std::atomic<bool>* stop) {
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

constexpr int UpperConfigs = 729;  // 3^6
constexpr std::array<char, 4> Magic{'Q', 'B', 'S', 'T'};
// The header: the magic, the version, the rule and the number of states.
constexpr std::size_t VersionAt = Magic.size();
// The offsets follow from the field sizes: version at 4, rule at 8, count at 12, values from 20.
constexpr std::size_t RuleAt = VersionAt + sizeof(std::uint32_t);
constexpr std::size_t CountAt = RuleAt + sizeof(std::uint32_t);
constexpr std::size_t HeaderSize = CountAt + sizeof(std::uint64_t);

// Each upper box as a ternary digit: 0 free, 1 with points, 2 at 0.
int TernaryOf(int upperMask, int zeroMask) {
    int config = 0;
    // Going from the sixes down makes the ones box the lowest digit. With ones and threes used and
    // the threes at 0, the digits are 2, 0, 1 and the result is 2 × 9 + 0 × 3 + 1 = 19.
    for (int f = 5; f >= 0; --f) {
        const int digit = (upperMask >> f & 1) == 0 ? 0 : (zeroMask >> f & 1) != 0 ? 2 : 1;
        config = config * 3 + digit;
    }
    return config;
}

// FNV-1a over the bytes: enough to tell a damaged or foreign file, not meant against forgery.
std::uint64_t Checksum(std::span<const std::byte> bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::byte b : bytes) {
        hash = (hash ^ static_cast<std::uint64_t>(b)) * 1099511628211ull;
    }
    return hash;
}

// Copies the value's raw bytes in the machine's own byte order, so T must be trivially copyable.
template <typename T>
void Append(std::vector<std::byte>& bytes, const T& value) {
    const std::size_t at = bytes.size();
    bytes.resize(at + sizeof(T));
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

// Copying avoids an unaligned read, as the count at 12 would be. There is no bounds check, so the
// caller tests the size first.
template <typename T>
T Read(std::span<const std::byte> bytes, std::size_t at) {
    T value{};
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    return value;
}

}  // namespace

StrategyTable::StrategyTable(JokerRule rule)
    : _rule(rule), _throwPoints(static_cast<std::size_t>(cat::Count * DiceMultisets::ThrowCount)) {
    for (int c = 0; c < cat::Count; ++c) {
        for (int r = 0; r < DiceMultisets::ThrowCount; ++r) {
            // Category by category, the order ThrowPoints() reads; kept as doubles so that the
            // solver only looks them up.
            _throwPoints[static_cast<std::size_t>(c * DiceMultisets::ThrowCount + r)] =
                StrategyState::PlainPoints(c, _multisets.Counts(DiceMultisets::FirstThrow + r));
        }
    }
    BuildLayout();
}

// Lays out the places that IndexOf() adds up: the start of a block (quinbo box and used lower
// boxes), the offset of an upper configuration in it, and the place of the sum in that
// configuration. Changing any order here moves the values in cached bytes too.
void StrategyTable::BuildLayout() {
    // The sums each ternary configuration can reach: a box with points holds 1 to 5 of its face.
    _ternary.resize(UpperConfigs);
    _ternaryOf.resize(UpperMasks * UpperMasks);
    for (int upper = 0; upper < UpperMasks; ++upper) {
        for (int zero = 0; zero < UpperMasks; ++zero) {
            // Zero bits on unused boxes are masked off to fill the entry; IndexOf() refuses such
            // states before looking here.
            _ternaryOf[static_cast<std::size_t>(upper * UpperMasks + zero)] =
                static_cast<std::uint16_t>(TernaryOf(upper, zero & upper));
        }
    }
    _binary.resize(UpperMasks);
    for (int upper = 0; upper < UpperMasks; ++upper) {
        std::array<bool, SumCount> inUnion{};
        // Steps down through every subset of the used boxes: for 101 it visits 101, 100, 001 and
        // 000. The loop must break at 0, since the next step would wrap round to the full set.
        for (int zero = upper;; zero = (zero - 1) & upper) {
            std::array<bool, SumCount> reached{};
            reached[0] = true;
            for (int f = 0; f < 6; ++f) {
                if ((upper >> f & 1) == 0 || (zero >> f & 1) != 0) {
                    continue;
                }
                std::array<bool, SumCount> next{};
                for (int s = 0; s < SumCount; ++s) {
                    for (int n = 1; reached[static_cast<std::size_t>(s)] && n <= 5; ++n) {
                        // The sums are capped at 63 as After() caps them. From 60, three threes
                        // reach 63, not 69.
                        next[static_cast<std::size_t>(std::min(s + (f + 1) * n, 63))] = true;
                    }
                }
                reached = next;
            }
            UpperSums& sums = _ternary[static_cast<std::size_t>(TernaryOf(upper, zero))];
            // A place of -1 marks a sum this configuration cannot show, and IndexOf() hands it on
            // as "no such state".
            sums.place.fill(-1);
            for (int s = 0; s < SumCount; ++s) {
                if (!reached[static_cast<std::size_t>(s)]) {
                    continue;
                }
                StrategyState state;
                state.used = static_cast<std::uint16_t>(upper);
                state.upperSum = static_cast<std::uint8_t>(s);
                const int canonical = state.Canonical().upperSum;
                inUnion[static_cast<std::size_t>(canonical)] = true;
                // Several sums can fold into 0, which must get one place only. With all six boxes
                // used with points, every sum below 63 becomes 0, leaving just 0 and 63.
                if (sums.place[static_cast<std::size_t>(canonical)] < 0) {
                    sums.place[static_cast<std::size_t>(canonical)] =
                        static_cast<std::int16_t>(sums.sums.size());
                    sums.sums.push_back(static_cast<std::uint8_t>(canonical));
                }
            }
            if (zero == 0) {
                break;
            }
        }
        UpperSums& sums = _binary[static_cast<std::size_t>(upper)];
        sums.place.fill(-1);
        // Where zero boxes do not matter, one list must serve every choice of them, so it is built
        // from the union once all subsets are done.
        for (int s = 0; s < SumCount; ++s) {
            if (inUnion[static_cast<std::size_t>(s)]) {
                sums.place[static_cast<std::size_t>(s)] =
                    static_cast<std::int16_t>(sums.sums.size());
                sums.sums.push_back(static_cast<std::uint8_t>(s));
            }
        }
    }
    for (UpperSums& sums : _ternary) {
        sums.offset = _ternaryTotal;
        _ternaryTotal += static_cast<int>(sums.sums.size());
    }
    for (UpperSums& sums : _binary) {
        sums.offset = _binaryTotal;
        _binaryTotal += static_cast<int>(sums.sums.size());
    }

    int start = 0;
    for (QuinboBox quinbo : {QuinboBox::Free, QuinboBox::Zero, QuinboBox::Scored}) {
        for (int lower = 0; lower < LowerMasks; ++lower) {
            // The lower mask covers the six categories from brelan to chance; the quinbo category
            // needs no bit, as its box state already tells whether it is used.
            _blockStart[static_cast<std::size_t>(BlockOf(quinbo, lower))] = start;
            const auto used = static_cast<std::uint16_t>(lower << cat::UpperCount);
            start += StrategyState::ZeroBoxesMatter(quinbo, used) ? _ternaryTotal : _binaryTotal;
        }
    }
    // After the loop, start is the number of states. NaN marks a value not yet computed, which
    // Remaining() reports as none.
    _values.assign(static_cast<std::size_t>(start), std::numeric_limits<double>::quiet_NaN());
}

std::optional<double> StrategyTable::Remaining(const StrategyState& state) const {
    // Folding to the canonical state first lets callers pass any state. The index is tested before
    // the value is read, as it may be -1.
    const int index = IndexOf(state.Canonical());
    if (!_computed || index < 0 || std::isnan(_values[static_cast<std::size_t>(index)])) {
        return std::nullopt;
    }
    return _values[static_cast<std::size_t>(index)];
}

std::vector<StrategyState> StrategyTable::StatesOf(std::uint16_t used, QuinboBox quinbo) const {
    std::vector<StrategyState> states;
    const int upper = UpperMask(used);
    const bool zeroes = StrategyState::ZeroBoxesMatter(quinbo, used);
    // The same walk over subsets as in BuildLayout(), so each state returned is canonical and has
    // a place. When zero boxes do not matter, one pass with zeroUpper 0 covers them all.
    for (int zero = upper;; zero = (zero - 1) & upper) {
        const UpperSums& sums = zeroes ? _ternary[static_cast<std::size_t>(TernaryOf(upper, zero))]
                                       : _binary[static_cast<std::size_t>(upper)];
        for (std::uint8_t sum : sums.sums) {
            states.push_back({used, static_cast<std::uint8_t>(zeroes ? zero : 0), quinbo, sum});
        }
        if (zero == 0 || !zeroes) {
            break;
        }
    }
    return states;
}

bool StrategyTable::Compute(int threads, const std::atomic<bool>* stop) {
    return Compute(StrategyState{}, threads, stop);
}

bool StrategyTable::Compute(const StrategyState& from, int threads, const std::atomic<bool>* stop) {
    // Cleared first, so a run that is stopped leaves the table answering none.
    _computed = false;
    // A bank adds one used category, so the states with n categories used follow only from states
    // with more: each n is one round, and within a round the groups of states are independent.
    for (int count = cat::Count; count >= 0; --count) {
        if (StopAsked(stop)) {
            return false;
        }
        std::vector<std::pair<std::uint16_t, QuinboBox>> groups;
        for (int used = 0; used < 1 << cat::Count; ++used) {
            // Skips sets with another number of used categories and those lacking a category that
            // `from` has used.
            if (std::popcount(static_cast<unsigned>(used)) != count || (from.used & ~used) != 0) {
                continue;
            }
            const bool quinboUsed = (used >> cat::Quinbo & 1) != 0;
            for (QuinboBox quinbo : {QuinboBox::Free, QuinboBox::Zero, QuinboBox::Scored}) {
                // Pairs the quinbo bit with the box states that fit it: Free alone while the
                // category is unused, Zero and Scored once it is used.
                if ((quinbo != QuinboBox::Free) == quinboUsed) {
                    groups.emplace_back(static_cast<std::uint16_t>(used), quinbo);
                }
            }
        }
        std::atomic<std::size_t> next{0};
        const auto work = [&] {
#if defined(QUINBO_WIDE_TURNS)
            // Asked at run time, because a build that holds the AVX2 code may run on a processor
            // without it.
            if (__builtin_cpu_supports("avx2")) {
                ComputeGroups<WideLanes>(groups, next, stop);
                return;
            }
#endif
            ComputeGroups<Lanes>(groups, next, stop);
        };
        if (threads <= 1) {
            work();
            continue;
        }
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t) {
            pool.emplace_back(work);
        }
        // The joins end the round: the next one reads the values written in this one, and the
        // workers hold references to this round's groups and counter.
        for (std::thread& worker : pool) {
            worker.join();
        }
    }
    // Workers that saw the stop may have left groups unsolved, so a stop seen here, even a late
    // one, counts as not computed.
    _computed = !StopAsked(stop);
    return _computed;
}

template <int Width>
void StrategyTable::ComputeGroups(std::span<const std::pair<std::uint16_t, QuinboBox>> groups,
                                  std::atomic<std::size_t>& next, const std::atomic<bool>* stop) {
    // Each worker has its own layers, so nothing but the counter, the stop flag and the table is
    // shared.
    const auto layers = std::make_unique<TurnLayers<Width>>();
    std::array<StrategyState, Width> lanes;
    // The atomic counter gives each group to one worker. Groups share no state, so workers write
    // different values and need no lock.
    for (std::size_t g = next++; g < groups.size() && !StopAsked(stop); g = next++) {
        const std::vector<StrategyState> states = StatesOf(groups[g].first, groups[g].second);
        for (std::size_t first = 0; first < states.size(); first += Width) {
            // A short last batch repeats its last state in the spare lanes.
            const std::size_t count = std::min<std::size_t>(Width, states.size() - first);
            for (std::size_t l = 0; l < Width; ++l) {
                // With 5 states and two lanes, the third batch has count 1 and both lanes hold
                // state 4.
                lanes[l] = states[first + std::min(l, count - 1)];
            }
            layers->Solve(*this, lanes);
            // Only the first count lanes are stored; the repeated ones would write the same place
            // again.
            for (std::size_t l = 0; l < count; ++l) {
                _values[static_cast<std::size_t>(IndexOf(lanes[l]))] = layers->Start()[l];
            }
        }
    }
}

std::vector<std::byte> StrategyTable::ToBytes() const {
    std::vector<std::byte> bytes;
    bytes.reserve(HeaderSize + _values.size() * sizeof(double) + sizeof(std::uint64_t));
    Append(bytes, Magic);
    Append(bytes, FormatVersion);
    Append(bytes, static_cast<std::uint32_t>(_rule));
    Append(bytes, static_cast<std::uint64_t>(_values.size()));
    const std::size_t at = bytes.size();
    bytes.resize(at + _values.size() * sizeof(double));
    // Values not computed travel as NaN, so they still read as none after loading.
    std::memcpy(bytes.data() + at, _values.data(), _values.size() * sizeof(double));
    // The checksum covers the header and the values; it is worked out before Append() lengthens
    // the bytes.
    Append(bytes, Checksum(bytes));
    return bytes;
}

bool StrategyTable::FromBytes(std::span<const std::byte> bytes) {
    const std::size_t valueBytes = _values.size() * sizeof(double);
    // The size is tested first, since the reads after it rely on the bytes being there.
    if (bytes.size() != HeaderSize + valueBytes + sizeof(std::uint64_t) ||
        Read<std::array<char, 4>>(bytes, 0) != Magic ||
        Read<std::uint32_t>(bytes, VersionAt) != FormatVersion ||
        Read<std::uint32_t>(bytes, RuleAt) != static_cast<std::uint32_t>(_rule) ||
        Read<std::uint64_t>(bytes, CountAt) != _values.size()) {
        return false;
    }
    const std::size_t checked = HeaderSize + valueBytes;
    // The checksum is compared before anything is copied, which keeps the table as it was when the
    // bytes are refused.
    if (Read<std::uint64_t>(bytes, checked) != Checksum(bytes.first(checked))) {
        return false;
    }
    std::memcpy(_values.data(), bytes.data() + HeaderSize, valueBytes);
    _computed = true;
    return true;
}
