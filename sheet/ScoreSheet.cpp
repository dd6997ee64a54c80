// The in-game score sheet: a grid of copies of one authored box, one row per scoring line and one
// column per player, and the pause it holds the match in while open.
#include "sheet/ScoreSheet.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "match/GameManager.h"
#include "platform/Clock.h"
#include "platform/SoundPlayer.h"
#include "platform/TextLabel.h"
#include "rules/DataManager.h"
#include "rules/PlayerCount.h"
#include "rules/Seat.h"
#include "sheet/ScoreBox.h"

namespace {

constexpr float LeftColumnX = -388.0f;
// The player area starts where the left column ends.
constexpr float PlayerAreaLeft = -291.0f;
constexpr float PausedVolumeFactor = 0.25f;
constexpr float ResumedVolumeFactor = 4.0f;

}  // namespace

void ScoreSheet::OnBegin() {
    _nbPlayers = StoredPlayerCount(GetHost().GetStore());
    _gm = GetObject().GetComponent<GameManager>();
    _dm = FindComponentOnObjectNamed<DataManager>("DataManager");
    _dm->InitScoreData(_nbPlayers);
    _width = static_cast<float>(TotalWidth) - RoundWidth;
    _boxW = _width / static_cast<float>(_nbPlayers);

    CreateBox(LeftColumnX, TitleLine, RoundWidth, BoxH, "", nullptr);
    for (int i = 0; i < _nbPlayers; ++i) {
        const std::string name = Seat::ShownName(GetHost().GetStore(), i);
        CreateBox(PosX(i), TitleLine, _boxW, BoxH, name, nullptr);
    }
    for (std::size_t k = 0; k < _scores.size(); ++k) {
        CreateNewScoreLine(_scores[k], static_cast<int>(k) + 1);
    }
}

void ScoreSheet::EnterNewScore(int playerId, std::string_view key, std::string_view score) {
    const auto line = std::find_if(_scores.begin(), _scores.end(), [key](const std::string& entry) {
        return entry.starts_with(key);
    });
    if (line == _scores.end()) {
        return;
    }
    const int idx = static_cast<int>(line - _scores.begin());
    const int box = playerId + _nbPlayers + idx * (_nbPlayers + 1) + 2;
    _allBoxes[static_cast<std::size_t>(box)]->GetComponentInChildren<TextLabel>()->text = score;
}

void ScoreSheet::Pause() {
    SetPaused(true);
}

void ScoreSheet::Resume() {
    SetPaused(false);
}

void ScoreSheet::SetPaused(bool paused) {
    // A second press of the open control must not lower the volume again.
    if (_gm->scoreSheetOverlay->IsActiveSelf() == paused) {
        return;
    }
    _gm->scoreSheetBlocker->SetActive(paused);
    _gm->scoreSheetOverlay->SetActive(paused);
    GetHost().GetClock().SetTimeScale(paused ? 0.0f : 1.0f);
    // The volume is scaled, not saved: each close undoes exactly one open.
    SoundPlayer& sound = GetHost().GetSound();
    sound.SetMasterVolume(sound.GetMasterVolume() *
                          (paused ? PausedVolumeFactor : ResumedVolumeFactor));
}

void ScoreSheet::CreateNewScoreLine(std::string_view score, int line) {
    const float y = static_cast<float>(line) * -BoxH + TitleLine;
    const std::vector<Sprite>& icons = _dm->scoreSheetIcon;
    const Sprite* icon = icons.size() >= static_cast<std::size_t>(line)
                             ? &icons[static_cast<std::size_t>(line - 1)]
                             : nullptr;
    // The lines that are no category name themselves in words; "lost" holds what the coach
    // counts against best play.
    const bool named = score == "total" || score == "lost";
    CreateBox(LeftColumnX, y, RoundWidth, BoxH, named ? score : "", icon);
    for (int i = 0; i < _nbPlayers; ++i) {
        CreateBox(PosX(i), y, _boxW, BoxH, score == "bonus" ? "0/63" : "", nullptr);
    }
}

void ScoreSheet::CreateBox(float x, float y, float w, float h, std::string_view text,
                           const Sprite* icon) {
    _allBoxes.push_back(&PlaceScoreBox(GetHost(), scoreBox, container, x, y, w, h, text, icon));
}

float ScoreSheet::PosX(int i) const {
    return _boxW * static_cast<float>(i) + (_boxW * 0.5f + PlayerAreaLeft);
}
