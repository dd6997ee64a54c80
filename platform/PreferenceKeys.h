// PreferenceKeys: the keys of the stored preferences, their kinds and first-run values.
// Every reader and writer names a key through PrefKey so that its text is spelled once.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace PrefKey {
inline constexpr std::string_view VibrateOn{"VibrateOn"};
inline constexpr std::string_view MusicOn{"MusicOn"};
inline constexpr std::string_view SfxOn{"SfxOn"};
inline constexpr std::string_view CurrentDice{"currentDice"};
inline constexpr std::string_view CurrentCarpet{"currentCarpet"};
inline constexpr std::string_view PlayerOneName{"PlayerOneName"};
inline constexpr std::string_view PlayerTwoName{"PlayerTwoName"};
inline constexpr std::string_view PlayerThreeName{"PlayerThreeName"};
inline constexpr std::string_view PlayerFourName{"PlayerFourName"};
inline constexpr std::string_view NbPlayers{"nbPlayers"};
inline constexpr std::string_view NbLives{"nbLives"};
inline constexpr std::string_view SavedDate{"SavedDate"};
inline constexpr std::string_view WinnerName{"WinnerName"};
inline constexpr std::string_view WinnerScore{"WinnerScore"};
inline constexpr std::string_view HighScore{"HighScore"};
// 1 while the match shows best play after each throw; absent (off) until the player turns it on.
inline constexpr std::string_view HintOn{"HintOn"};
// Who sits at each seat: 0 a person, 1 the computer; and the computer's level there: 0 Easy,
// 1 Good, 2 Expert. A store from before seats holds neither, and reads as four people.
inline constexpr std::string_view PlayerOneKind{"PlayerOneKind"};
inline constexpr std::string_view PlayerTwoKind{"PlayerTwoKind"};
inline constexpr std::string_view PlayerThreeKind{"PlayerThreeKind"};
inline constexpr std::string_view PlayerFourKind{"PlayerFourKind"};
inline constexpr std::string_view PlayerOneLevel{"PlayerOneLevel"};
inline constexpr std::string_view PlayerTwoLevel{"PlayerTwoLevel"};
inline constexpr std::string_view PlayerThreeLevel{"PlayerThreeLevel"};
inline constexpr std::string_view PlayerFourLevel{"PlayerFourLevel"};
}  // namespace PrefKey

enum class PreferenceKind { Integer, Text };

struct Preference {
    std::string_view key;
    PreferenceKind kind;
    // Whether a DataManager brings this key to a first-run value when it is created.
    bool hasFirstRun;
    std::int32_t firstRunInteger;
    std::string_view firstRunText;
};

// In the order in which the first-run values are written.
inline constexpr std::array<Preference, 24> AllPreferences{{
    {PrefKey::VibrateOn, PreferenceKind::Integer, true, 1, {}},
    {PrefKey::MusicOn, PreferenceKind::Integer, true, 1, {}},
    {PrefKey::SfxOn, PreferenceKind::Integer, true, 1, {}},
    {PrefKey::CurrentDice, PreferenceKind::Integer, true, 7, {}},
    {PrefKey::CurrentCarpet, PreferenceKind::Integer, true, 2, {}},
    {PrefKey::PlayerOneName, PreferenceKind::Text, true, 0, "Name 1"},
    {PrefKey::PlayerTwoName, PreferenceKind::Text, true, 0, "Name 2"},
    {PrefKey::PlayerThreeName, PreferenceKind::Text, true, 0, "Name 3"},
    {PrefKey::PlayerFourName, PreferenceKind::Text, true, 0, "Name 4"},
    {PrefKey::NbPlayers, PreferenceKind::Integer, true, 2, {}},
    {PrefKey::NbLives, PreferenceKind::Integer, true, 2, {}},
    {PrefKey::SavedDate, PreferenceKind::Text, false, 0, {}},
    {PrefKey::WinnerName, PreferenceKind::Text, false, 0, {}},
    {PrefKey::WinnerScore, PreferenceKind::Integer, false, 0, {}},
    {PrefKey::HighScore, PreferenceKind::Integer, false, 0, {}},
    {PrefKey::HintOn, PreferenceKind::Integer, false, 0, {}},
    {PrefKey::PlayerOneKind, PreferenceKind::Integer, true, 0, {}},
    {PrefKey::PlayerTwoKind, PreferenceKind::Integer, true, 0, {}},
    {PrefKey::PlayerThreeKind, PreferenceKind::Integer, true, 0, {}},
    {PrefKey::PlayerFourKind, PreferenceKind::Integer, true, 0, {}},
    {PrefKey::PlayerOneLevel, PreferenceKind::Integer, true, 1, {}},
    {PrefKey::PlayerTwoLevel, PreferenceKind::Integer, true, 1, {}},
    {PrefKey::PlayerThreeLevel, PreferenceKind::Integer, true, 1, {}},
    {PrefKey::PlayerFourLevel, PreferenceKind::Integer, true, 1, {}},
}};

// The preference of that exact (case-sensitive) key, or null.
constexpr const Preference* FindPreference(std::string_view key) {
    for (const Preference& preference : AllPreferences) {
        if (preference.key == key) {
            return &preference;
        }
    }
    return nullptr;
}
