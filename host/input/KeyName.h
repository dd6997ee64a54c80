// KeyName: the keys that a script may press through the window, by the names it writes them with:
// Enter, Tab, Escape, AC_BACK (the phone's Back key) and Backspace.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

enum class KeyName { Enter, Tab, Escape, AcBack, Backspace };

inline constexpr std::array<std::pair<std::string_view, KeyName>, 5> KeyNames{{
    {"Enter", KeyName::Enter},
    {"Tab", KeyName::Tab},
    {"Escape", KeyName::Escape},
    {"AC_BACK", KeyName::AcBack},
    {"Backspace", KeyName::Backspace},
}};

// The key of that name, spelt as above; empty for any other name.
constexpr std::optional<KeyName> KeyNamed(std::string_view name) {
    for (const auto& [spelt, key] : KeyNames) {
        if (spelt == name) {
            return key;
        }
    }
    return std::nullopt;
}
