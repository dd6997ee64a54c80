// Only a strictly greater total replaces the high score; an absent key reads as 0, so the first
// win with any points sets it.
#include "scenes/WinnerInfo.h"

#include <string>

#include "platform/PreferenceKeys.h"
#include "platform/Store.h"
#include "platform/TextLabel.h"

void WinnerInfo::OnBegin() {
    Store& store = GetHost().GetStore();
    const int score = store.GetInt(PrefKey::WinnerScore);
    if (store.GetInt(PrefKey::HighScore) < score) {
        store.SetInt(PrefKey::HighScore, score);
    }
    playerTxt->text = store.GetString(PrefKey::WinnerName);
    scoreTxt->text = std::to_string(score);
}
