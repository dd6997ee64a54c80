// Most of these blocks pair each capital with its small letter at a fixed distance, or in
// alternating code points; the table lists the blocks and their rule.
#include "host/render/CapitalLetters.h"

#include <array>

namespace {

enum class Pairing {
    // The capital lies `distance` below the small letter.
    Shifted,
    // Capitals and small letters alternate, the capital first; the small letters are the code
    // points of the other parity than the block's first.
    Alternating,
};

struct CaseBlock {
    char32_t first;
    char32_t last;
    Pairing pairing;
    char32_t distance;
};

constexpr std::array Blocks{
    CaseBlock{U'a', U'z', Pairing::Shifted, 0x20},
    CaseBlock{0xE0, 0xF6, Pairing::Shifted, 0x20},
    CaseBlock{0xF8, 0xFE, Pairing::Shifted, 0x20},
    CaseBlock{0x100, 0x137, Pairing::Alternating, 1},
    CaseBlock{0x139, 0x148, Pairing::Alternating, 1},
    CaseBlock{0x14A, 0x177, Pairing::Alternating, 1},
    CaseBlock{0x179, 0x17E, Pairing::Alternating, 1},
    CaseBlock{0x3B1, 0x3C1, Pairing::Shifted, 0x20},
    CaseBlock{0x3C3, 0x3CB, Pairing::Shifted, 0x20},
    CaseBlock{0x3AD, 0x3AF, Pairing::Shifted, 0x25},
    CaseBlock{0x3CD, 0x3CE, Pairing::Shifted, 0x3F},
    CaseBlock{0x430, 0x44F, Pairing::Shifted, 0x20},
    CaseBlock{0x450, 0x45F, Pairing::Shifted, 0x50},
    CaseBlock{0x460, 0x481, Pairing::Alternating, 1},
    CaseBlock{0x48A, 0x4BF, Pairing::Alternating, 1},
    CaseBlock{0x4C1, 0x4CE, Pairing::Alternating, 1},
    CaseBlock{0x4D0, 0x52F, Pairing::Alternating, 1},
    CaseBlock{0x561, 0x586, Pairing::Shifted, 0x30},
    CaseBlock{0x1E00, 0x1E95, Pairing::Alternating, 1},
    CaseBlock{0x1EA0, 0x1EFF, Pairing::Alternating, 1},
};

// Small letters whose capitals follow no block's rule.
struct LonePair {
    char32_t small;
    char32_t capital;
};

constexpr std::array LonePairs{
    LonePair{0xFF, 0x178},  LonePair{0x131, U'I'},  LonePair{0x3C2, 0x3A3},
    LonePair{0x3AC, 0x386}, LonePair{0x3CC, 0x38C}, LonePair{0x4CF, 0x4C0},
};

}  // namespace

char32_t CapitalOf(char32_t letter) {
    for (const LonePair& pair : LonePairs) {
        if (pair.small == letter) {
            return pair.capital;
        }
    }
    for (const CaseBlock& block : Blocks) {
        if (letter < block.first || letter > block.last) {
            continue;
        }
        if (block.pairing == Pairing::Shifted) {
            return letter - block.distance;
        }
        return (letter - block.first) % 2 == 1 ? letter - 1 : letter;
    }
    return letter;
}
