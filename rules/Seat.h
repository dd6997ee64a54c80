// Seat: who plays at one of the four places, a person or the computer at a level, as the store
// keeps it beside the player's name; and that name as every screen shows it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/PreferenceKeys.h"
#include "rules/ComputerLevel.h"

class Store;

struct Seat {
    static constexpr int Places = 4;
    // The stored kind of a computer seat; every other value is a person's.
    static constexpr int ComputerKind = 1;
    static constexpr int PersonKind = 0;
    // Beside a computer seat's name wherever it is shown.
    static constexpr std::string_view ComputerMark = "\U0001F916";

    // The stored kind and level keys of each place, by player index.
    static constexpr std::array<std::string_view, Places> kindKey{
        PrefKey::PlayerOneKind, PrefKey::PlayerTwoKind, PrefKey::PlayerThreeKind,
        PrefKey::PlayerFourKind};
    static constexpr std::array<std::string_view, Places> levelKey{
        PrefKey::PlayerOneLevel, PrefKey::PlayerTwoLevel, PrefKey::PlayerThreeLevel,
        PrefKey::PlayerFourLevel};

    bool computer = false;
    ComputerLevel level = ComputerLevel::Good;

    // The seat of player index `player` (0 to 3) as stored; a person outside those.
    static Seat Stored(const Store& store, int player);
    // The stored name of that player, after the computer's mark for a computer seat.
    static std::string ShownName(const Store& store, int player);
    // A name as shown for a seat of that kind.
    static std::string Marked(std::string_view name, bool computer);
};
