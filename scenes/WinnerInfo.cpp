// Only a strictly greater total replaces the high score; an absent key reads as 0, so the first
// win with any points sets it. The match raises it as it ends (and says so in the records); the
// scene raises it itself when it is shown alone. Players with the same total keep their seat order.
// A computer seat's win is shown with its mark and never raises it.
#include "scenes/WinnerInfo.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/PreferenceKeys.h"
#include "platform/SceneObject.h"
#include "platform/ScreenRect.h"
#include "platform/Store.h"
#include "platform/TextLabel.h"
#include "rules/Coach.h"
#include "rules/DataManager.h"
#include "rules/PlayerCount.h"
#include "rules/Scoring.h"
#include "rules/Seat.h"

namespace {

struct Standing {
    int player = 0;
    int total = 0;
    std::optional<double> givenAway;
};

// Every player's standing, best first; empty when no record holds a score.
std::vector<Standing> Ranking(const DataManager& dm, int players) {
    std::vector<Standing> standings;
    bool played = false;
    for (int p = 0; p < players; ++p) {
        const ScoreRecord& record = dm.GetScoreForOnePlayer(p);
        for (const auto& [key, score] : record) {
            played = played || (key != "bonus" && !score.empty());
        }
        standings.push_back({p, scoring::Total(record), dm.GetGivenAway(p)});
    }
    if (!played) {
        return {};
    }
    std::stable_sort(standings.begin(), standings.end(),
                     [](const Standing& a, const Standing& b) { return a.total > b.total; });
    return standings;
}

}  // namespace

void WinnerInfo::OnBegin() {
    Store& store = GetHost().GetStore();
    DataManager* dm = FindComponentOnObjectNamed<DataManager>("DataManager");
    const int score = store.GetInt(PrefKey::WinnerScore);
    const bool computerWon = dm != nullptr && IsWinnerAComputer(*dm, store, score);
    bool raised = dm != nullptr && dm->IsNewHighScore();
    if (!computerWon && store.GetInt(PrefKey::HighScore) < score) {
        store.SetInt(PrefKey::HighScore, score);
        raised = true;
    }
    playerTxt->text = Seat::Marked(store.GetString(PrefKey::WinnerName), computerWon);
    scoreTxt->text = std::to_string(score);
    newHighScore->SetActive(raised);
    // A person's total raised it, not the computer's shown above: the banner says which it is.
    if (raised && computerWon) {
        if (TextLabel* banner = newHighScore->GetComponent<TextLabel>()) {
            banner->text =
                "<smallcaps>New high score: " + std::to_string(store.GetInt(PrefKey::HighScore)) +
                "</smallcaps>";
        }
    }

    ShowRanking(dm, store);
}

void WinnerInfo::ShowRanking(const DataManager* records, const Store& store) {
    const std::vector<Standing> standings =
        records != nullptr ? Ranking(*records, StoredPlayerCount(store)) : std::vector<Standing>();
    for (std::size_t place = 0; place < ranking.size(); ++place) {
        const RankLine& rank = ranking[place];
        const bool shown = place < standings.size();
        rank.line->SetActive(shown);
        if (!shown) {
            continue;
        }
        const Standing& standing = standings[place];
        rank.name->text =
            std::to_string(place + 1) + ". " + Seat::ShownName(store, standing.player);
        std::string figures = std::to_string(standing.total);
        if (standing.givenAway) {
            figures += "  (gave away " + coach::PointsText(*standing.givenAway) + ")";
        }
        rank.figures->text = figures;
    }
    // A wide window ranks in two columns; a last line alone in its row stands in the middle.
    if (standings.size() % 2 == 1) {
        if (ScreenRect* rect = ranking[standings.size() - 1].line->GetComponent<ScreenRect>();
            rect != nullptr && rect->widePlacement) {
            rect->widePlacement->anchor.x = 0.5f;
        }
    }
}

bool WinnerInfo::IsWinnerAComputer(const DataManager& records, const Store& store, int score) {
    // The match just played left its records: the winner is the first seat with the winning
    // name and total, as the match chose it.
    const std::string name = store.GetString(PrefKey::WinnerName);
    for (int p = 0; p < Seat::Places; ++p) {
        const auto& record = records.GetScoresData()[static_cast<std::size_t>(p)];
        if (record && scoring::Total(*record) == score &&
            store.GetString(DataManager::prefName[static_cast<std::size_t>(p)]) == name) {
            return Seat::Stored(store, p).computer;
        }
    }
    return false;
}
