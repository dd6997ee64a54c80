// ComputerLevel: how well a computer seat plays, as the names screen offers and the store keeps it
// (the integer of each level is its stored value).
#pragma once

#include <array>
#include <string_view>

enum class ComputerLevel { Easy = 0, Good = 1, Expert = 2 };

inline constexpr std::array<ComputerLevel, 3> AllComputerLevels{
    ComputerLevel::Easy, ComputerLevel::Good, ComputerLevel::Expert};

// The level a stored value names; a value only outside damage stores plays as Good.
constexpr ComputerLevel ComputerLevelOf(int stored) {
    return stored >= 0 && stored < static_cast<int>(AllComputerLevels.size())
               ? static_cast<ComputerLevel>(stored)
               : ComputerLevel::Good;
}

// The level's name as the players read it.
constexpr std::string_view ComputerLevelName(ComputerLevel level) {
    switch (level) {
        case ComputerLevel::Easy:
            return "Easy";
        case ComputerLevel::Good:
            return "Good";
        case ComputerLevel::Expert:
            return "Expert";
    }
    return "Good";
}
