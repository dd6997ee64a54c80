// The table of stored-preference keys that the executable's --set validates against.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/PreferenceKeys.h"

namespace {

// Checks the preference table in both directions against a list of keys and kinds written out by
// hand. Each listed key must be found with its own name and kind, and a few near misses must give
// a null pointer. The sizes are compared at compile time, so a preference added to the table stops
// the build until it is listed here too.
TEST(PreferenceKeys, FindsEachKeyWithItsKindAndNothingElse) {
    struct Expected {
        std::string_view key;
        PreferenceKind kind;
    };
    const Expected expected[] = {
        {"VibrateOn", PreferenceKind::Integer},
        {"MusicOn", PreferenceKind::Integer},
        {"SfxOn", PreferenceKind::Integer},
        {"currentDice", PreferenceKind::Integer},
        {"currentCarpet", PreferenceKind::Integer},
        {"PlayerOneName", PreferenceKind::Text},
        {"PlayerTwoName", PreferenceKind::Text},
        {"PlayerThreeName", PreferenceKind::Text},
        {"PlayerFourName", PreferenceKind::Text},
        {"nbPlayers", PreferenceKind::Integer},
        {"nbLives", PreferenceKind::Integer},
        {"SavedDate", PreferenceKind::Text},
        {"WinnerName", PreferenceKind::Text},
        {"WinnerScore", PreferenceKind::Integer},
        {"HighScore", PreferenceKind::Integer},
        {"HintOn", PreferenceKind::Integer},
        {"PlayerOneKind", PreferenceKind::Integer},
        {"PlayerTwoKind", PreferenceKind::Integer},
        {"PlayerThreeKind", PreferenceKind::Integer},
        {"PlayerFourKind", PreferenceKind::Integer},
        {"PlayerOneLevel", PreferenceKind::Integer},
        {"PlayerTwoLevel", PreferenceKind::Integer},
        {"PlayerThreeLevel", PreferenceKind::Integer},
        {"PlayerFourLevel", PreferenceKind::Integer},
    };
    // The 24 listed keys are all different, so with equal sizes and every one found, the table has
    // no room for an unlisted key.
    static_assert(std::size(expected) == AllPreferences.size());
    for (const Expected& entry : expected) {
        const Preference* found = FindPreference(entry.key);
        ASSERT_NE(found, nullptr) << entry.key;
        EXPECT_EQ(found->key, entry.key);
        EXPECT_EQ(found->kind, entry.kind) << entry.key;
    }
    // The lookup has to match exactly: a change of case, a trailing space or an empty key finds
    // nothing.
    for (std::string_view unknown : {"nbplayers", "NbPlayers", "total", "", "VibrateOn "}) {
        EXPECT_EQ(FindPreference(unknown), nullptr) << '"' << unknown << '"';
    }
}

}  // namespace
