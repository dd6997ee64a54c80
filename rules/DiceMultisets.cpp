// The table of keeps and throws, built once by whoever needs it.
#include "rules/DiceMultisets.h"

#include <algorithm>
#include <cstddef>

namespace {

// Enumerates every multiset of zero to five dice, smallest size first, and gives each an index
// that the rest of the table is built on. A base-6 code of the face counts leads from counts back
// to that index. The constructor fills the list and the code lookup first, then derives from them
// the one-die steps, the runs and the throw probabilities. After construction the queries only
// read these tables.
constexpr int CodeBase = 6;
constexpr int CodeCount = 6 * 6 * 6 * 6 * 6 * 6;

// Every count vector of exactly `size` dice, in lexicographic order of the counts.
void AppendOfSize(int size, int face, FaceCounts& counts, std::vector<FaceCounts>& out) {
    // The last face takes all the dice still left, so the counts add up to exactly the size asked
    // for.
    if (face == 5) {
        counts[5] = static_cast<std::uint8_t>(size);
        out.push_back(counts);
        return;
    }
    // Counting down puts the most dice on the lowest faces first: one die gives {1,0,0,0,0,0}
    // before {0,1,0,0,0,0}.
    for (int n = size; n >= 0; --n) {
        counts[static_cast<std::size_t>(face)] = static_cast<std::uint8_t>(n);
        AppendOfSize(size - n, face + 1, counts, out);
    }
    counts[static_cast<std::size_t>(face)] = 0;
}

}  // namespace

// Reads the counts as base-6 digits with face 1 lowest, so one 1 and one 2 give 1 + 6 = 7. Unique
// only while no count exceeds 5.
int DiceMultisets::Code(const FaceCounts& counts) {
    int code = 0;
    for (int f = 5; f >= 0; --f) {
        code = code * CodeBase + counts[static_cast<std::size_t>(f)];
    }
    return code;
}

DiceMultisets::DiceMultisets() : _byCode(CodeCount, -1) {
    // By size, and within a size by how many faces differ, so that the keeps with the same
    // number of one-die-fewer keeps stand in one run.
    for (int size = 0; size <= 5; ++size) {
        FaceCounts counts{};
        // An offset rather than an iterator, because the appends below may reallocate the vector.
        const auto first = static_cast<std::ptrdiff_t>(_counts.size());
        AppendOfSize(size, 0, counts, _counts);
        std::stable_sort(
            _counts.begin() + first, _counts.end(), [](const FaceCounts& a, const FaceCounts& b) {
                return std::count(a.begin(), a.end(), 0) > std::count(b.begin(), b.end(), 0);
            });
    }
    _sizes.reserve(_counts.size());
    for (std::size_t k = 0; k < _counts.size(); ++k) {
        int size = 0;
        for (std::uint8_t n : _counts[k]) {
            size += n;
        }
        _sizes.push_back(size);
        // Indexes are final only after the sorting above. Codes that belong to no keep stay -1.
        _byCode[static_cast<std::size_t>(Code(_counts[k]))] = static_cast<std::int16_t>(k);
    }

    _added.assign(static_cast<std::size_t>(KeepCount * 6), -1);
    // Needs the code lookup complete for all sizes, since a keep's one-die-more neighbours stand
    // later in the table.
    for (int k = 0; k < KeepCount; ++k) {
        const FaceCounts& counts = Counts(k);
        std::array<std::int16_t, 5> removed{};
        int removedCount = 0;
        for (std::size_t f = 0; f < 6; ++f) {
            FaceCounts other = counts;
            if (Size(k) < 5) {
                ++other[f];
                _added[static_cast<std::size_t>(k) * 6 + f] =
                    static_cast<std::int16_t>(IndexOf(other));
                --other[f];
            }
            // Each face present gives one distinct smaller keep, so removedCount is the number of
            // different faces. Unused places stay 0, which is also the empty keep's index, so
            // readers must stop at removedCount.
            if (counts[f] > 0) {
                --other[f];
                removed[static_cast<std::size_t>(removedCount++)] =
                    static_cast<std::int16_t>(IndexOf(other));
            }
        }
        _removed.push_back(removed);
        // A run can span two sizes: the six single dice and the six pairs each have one smaller
        // keep and share the run from 1 to before 13. A pair's smaller keep then lies in its own
        // run.
        if (k > 0 && (_runs.empty() || _runs.back().removedCount != removedCount)) {
            _runs.push_back({k, k, removedCount});
        }
        if (k > 0) {
            ++_runs.back().end;
        }
    }

    // Five fair dice show counts c with 5! / (c1! ... c6!) of the 6^5 orders.
    constexpr std::array<int, 6> Factorial{1, 1, 2, 6, 24, 120};
    // A full house has 120 / 6 / 2 = 10 orders, so its chance is 10 / 7776.
    for (int r = 0; r < ThrowCount; ++r) {
        int orders = 120;
        for (std::uint8_t n : Counts(FirstThrow + r)) {
            orders /= Factorial[n];
        }
        _probabilities.push_back(orders / 7776.0);
    }
}

int DiceMultisets::IndexOf(const FaceCounts& counts) const {
    int size = 0;
    for (std::uint8_t n : counts) {
        size += n;
    }
    // The size test comes first because a count of 6 would spill into the next digit: six 1s would
    // get code 6, the code of a single 2.
    return size > 5 ? -1 : _byCode[static_cast<std::size_t>(Code(counts))];
}

// Five valid faces land at index 210 or later, so the result starts at 0: five 1s are throw 0.
int DiceMultisets::ThrowOf(const scoring::Faces& faces) const {
    FaceCounts counts{};
    for (int face : faces) {
        if (face < 1 || face > 6) {
            return -1;
        }
        ++counts[static_cast<std::size_t>(face - 1)];
    }
    return IndexOf(counts) - FirstThrow;
}
