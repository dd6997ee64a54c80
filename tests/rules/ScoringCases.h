// ScoringCases: throws and the value of each category for them, shared by the tests of the plain
// rules and of the match's dice that call them.
#pragma once

#include <array>

// Columns: one, two, three, four, five, six, brelan, carre, fullhouse, small, large, chance.
using CategoryValues = std::array<int, 12>;

struct ScoringCase {
    std::array<int, 5> faces;
    CategoryValues expected;
    bool quinbo;
};

inline constexpr ScoringCase ScoringCases[] = {
    {{3, 3, 3, 3, 3}, {0, 0, 15, 0, 0, 0, 15, 15, 0, 0, 0, 15}, true},
    {{3, 2, 3, 2, 3}, {0, 4, 9, 0, 0, 0, 13, 0, 25, 0, 0, 13}, false},
    {{6, 5, 6, 5, 6}, {0, 0, 0, 0, 10, 18, 28, 0, 25, 0, 0, 28}, false},
    {{2, 3, 3, 1, 3}, {1, 2, 9, 0, 0, 0, 12, 0, 0, 0, 0, 12}, false},
    {{4, 1, 4, 4, 4}, {1, 0, 0, 16, 0, 0, 17, 17, 0, 0, 0, 17}, false},
    {{1, 1, 2, 2, 3}, {2, 4, 3, 0, 0, 0, 0, 0, 0, 0, 0, 9}, false},
    {{5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 0, 0, 0, 0, 30, 40, 15}, false},
    {{6, 5, 4, 3, 2}, {0, 2, 3, 4, 5, 6, 0, 0, 0, 30, 40, 20}, false},
    {{6, 4, 2, 1, 3}, {1, 2, 3, 4, 0, 6, 0, 0, 0, 30, 0, 16}, false},
    {{6, 1, 5, 3, 4}, {1, 0, 3, 4, 5, 6, 0, 0, 0, 30, 0, 19}, false},
    {{4, 6, 3, 4, 5}, {0, 0, 3, 8, 5, 6, 0, 0, 0, 30, 0, 22}, false},
    {{3, 1, 4, 1, 2}, {2, 2, 3, 4, 0, 0, 0, 0, 0, 30, 0, 11}, false},
    {{5, 2, 3, 2, 4}, {0, 4, 3, 4, 5, 0, 0, 0, 0, 30, 0, 16}, false},
    {{6, 3, 6, 5, 4}, {0, 0, 3, 4, 5, 12, 0, 0, 0, 30, 0, 24}, false},
    {{1, 2, 3, 5, 6}, {1, 2, 3, 0, 5, 6, 0, 0, 0, 0, 0, 17}, false},
    {{1, 2, 2, 3, 5}, {1, 4, 3, 0, 5, 0, 0, 0, 0, 0, 0, 13}, false},
    {{5, 1, 4, 1, 3}, {2, 0, 3, 4, 5, 0, 0, 0, 0, 0, 0, 14}, false},
};
