// The upper bonus is written by every bank and is never chosen, so it is never a bank of its own;
// a raised five-of-a-kind entry was already filled, so it is not one either.
#include "app/observers/BankLog.h"

#include <cstddef>
#include <optional>

#include "app/observers/MatchView.h"
#include "platform/Clock.h"
#include "platform/SceneHost.h"

namespace {

constexpr std::string_view BonusKey = "bonus";

}  // namespace

void BankLog::NoteFaces(SceneHost& host) {
    if (std::optional<MatchView> match = MatchView::Find(host)) {
        _faces = match->GetFaces();
    }
}

void BankLog::Update(SceneHost& host) {
    const DataManager::ScoresData* records = MatchView::FindRecords(host);
    if (records == nullptr) {
        return;
    }
    const Clock& clock = host.GetClock();
    for (std::size_t player = 0; player < records->size(); ++player) {
        std::vector<std::string>& seen = _seen[player];
        const std::optional<ScoreRecord>& record = (*records)[player];
        if (!record) {
            seen.clear();
            continue;
        }
        std::vector<std::string> now;
        for (const auto& [key, score] : *record) {
            std::size_t i = now.size();
            bool wasEmpty = i >= seen.size() || seen[i].empty();
            if (wasEmpty && !score.empty() && key != BonusKey) {
                _banks.Add(Bank{clock.GetFrameCount(), clock.GetTime(), static_cast<int>(player),
                                key, _faces, score});
            }
            now.push_back(score);
        }
        seen = std::move(now);
    }
}
