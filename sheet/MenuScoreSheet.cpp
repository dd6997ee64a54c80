// The grid is that of the in-game sheet. Empty boxes are laid first and the names, scores and
// totals over them, so every cell has its box whatever the records hold.
#include "sheet/MenuScoreSheet.h"

#include <cstddef>
#include <optional>
#include <string>

#include "menu/PanelPause.h"
#include "platform/SceneObject.h"
#include "platform/Store.h"
#include "platform/TextLabel.h"
#include "rules/Coach.h"
#include "rules/PlayerCount.h"
#include "rules/ScoreRecord.h"
#include "rules/Seat.h"
#include "sheet/ScoreBox.h"

namespace {

constexpr float LeftColumnX = -388.0f;
// The player area starts where the left column ends.
constexpr float PlayerAreaLeft = -291.0f;

// The score text of a player's record; empty for a player or a key without one.
std::string ScoreText(const DataManager::ScoresData& records, int player, const std::string& key) {
    const auto& record = records[static_cast<std::size_t>(player)];
    const std::string* text = record ? record->Find(key) : nullptr;
    return text != nullptr ? *text : std::string();
}

}  // namespace

void MenuScoreSheet::OnBegin() {
    _dm = FindComponentOnObjectNamed<DataManager>("DataManager");
    // The menu repairs a count outside 1 to 4 only as it starts; the sheet may be built first.
    _nbPlayers = StoredPlayerCount(GetHost().GetStore());
    _width = static_cast<float>(TotalWidth) - RoundWidth;
    _boxW = _width / static_cast<float>(_nbPlayers);
    if (_dm != nullptr) {
        _scoreSheet = _dm->GetScoresData();
    }
    _nbLines = static_cast<int>(_scores.size());
    std::vector<int> totals(static_cast<std::size_t>(_nbPlayers), 0);

    for (int line = 0; line <= _nbLines; ++line) {
        CreateNewScoreLine(line);
    }
    const float yTotal = static_cast<float>(_nbLines + 1) * -BoxH + TitleLine;
    CreateBox(LeftColumnX, yTotal, RoundWidth, BoxH, "Total", nullptr);
    // Under the totals, what each player's banks gave away against best play, as in the match.
    const float yLost = yTotal - BoxH;
    CreateBox(LeftColumnX, yLost, RoundWidth, BoxH, "lost", nullptr);

    _nameBoxes.clear();
    for (int i = 0; i < _nbPlayers; ++i) {
        _nameBoxes.push_back(&CreateBox(PosX(i), TitleLine, _boxW, BoxH, "", nullptr));
    }
    ShowStoredNames();
    for (int d = 1; d <= _nbLines; ++d) {
        const std::string& key = _scores[static_cast<std::size_t>(d - 1)];
        for (int i = 0; i < _nbPlayers; ++i) {
            const std::string text = ScoreText(_scoreSheet, i, key);
            CreateBox(PosX(i), static_cast<float>(d) * -BoxH + TitleLine, _boxW, BoxH, text,
                      nullptr);
            totals[static_cast<std::size_t>(i)] += ScoreTextValue(text);
        }
    }
    for (int i = 0; i < _nbPlayers; ++i) {
        CreateBox(PosX(i), yTotal, _boxW, BoxH, std::to_string(totals[static_cast<std::size_t>(i)]),
                  nullptr);
        const std::optional<double> lost =
            _dm != nullptr ? _dm->GetGivenAway(i) : std::optional<double>();
        CreateBox(PosX(i), yLost, _boxW, BoxH, lost ? coach::PointsText(*lost) : "", nullptr);
    }
}

void MenuScoreSheet::Pause() {
    // The players may have been renamed since the menu began.
    ShowStoredNames();
    OpenPanel(GetHost(), rulesBlocker, scoreSheetOverlay);
}

void MenuScoreSheet::Resume() {
    ClosePanel(GetHost(), rulesBlocker, scoreSheetOverlay);
}

void MenuScoreSheet::CreateNewScoreLine(int line) {
    const float y = static_cast<float>(line) * -BoxH + TitleLine;
    const Sprite* icon = nullptr;
    if (_dm != nullptr && line >= 1 &&
        _dm->scoreSheetIcon.size() >= static_cast<std::size_t>(line)) {
        icon = &_dm->scoreSheetIcon[static_cast<std::size_t>(line - 1)];
    }
    CreateBox(LeftColumnX, y, RoundWidth, BoxH, "", icon);
    for (int i = 0; i < _nbPlayers; ++i) {
        CreateBox(PosX(i), y, _boxW, BoxH, "", nullptr);
    }
}

void MenuScoreSheet::ShowStoredNames() {
    const Store& store = GetHost().GetStore();
    for (std::size_t i = 0; i < _nameBoxes.size(); ++i) {
        _nameBoxes[i]->GetComponentInChildren<TextLabel>()->text =
            Seat::ShownName(store, static_cast<int>(i));
    }
}

SceneObject& MenuScoreSheet::CreateBox(float x, float y, float w, float h, std::string_view text,
                                       const Sprite* icon) {
    return PlaceScoreBox(GetHost(), scoreBox, container, x, y, w, h, text, icon);
}

float MenuScoreSheet::PosX(int i) const {
    return _boxW * static_cast<float>(i) + (_boxW * 0.5f + PlayerAreaLeft);
}
