// Only a strictly greater total replaces the high score; an absent key reads as 0, so the first
// win with any points sets it. A computer seat's win is shown with its mark and never raises it.
#include "scenes/WinnerInfo.h"

#include <string>

#include "platform/PreferenceKeys.h"
#include "platform/Store.h"
#include "platform/TextLabel.h"
#include "rules/DataManager.h"
#include "rules/Seat.h"

void WinnerInfo::OnBegin() {
    Store& store = GetHost().GetStore();
    const int score = store.GetInt(PrefKey::WinnerScore);
    const bool computerWon = IsWinnerAComputer(store, score);
    if (!computerWon && store.GetInt(PrefKey::HighScore) < score) {
        store.SetInt(PrefKey::HighScore, score);
    }
    playerTxt->text = Seat::Marked(store.GetString(PrefKey::WinnerName), computerWon);
    scoreTxt->text = std::to_string(score);
}

bool WinnerInfo::IsWinnerAComputer(const Store& store, int score) const {
    // The match just played left its records: the winner is the first seat with the winning
    // name and total, as the match chose it.
    const auto* records = FindComponentOnObjectNamed<DataManager>("DataManager");
    if (records == nullptr) {
        return false;
    }
    const std::string name = store.GetString(PrefKey::WinnerName);
    for (int p = 0; p < Seat::Places; ++p) {
        const auto& record = records->GetScoresData()[static_cast<std::size_t>(p)];
        if (record && scoring::Total(*record) == score &&
            store.GetString(DataManager::prefName[static_cast<std::size_t>(p)]) == name) {
            return Seat::Stored(store, p).computer;
        }
    }
    return false;
}
