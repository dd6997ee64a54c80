// Banking a score: valuation with the repeated five-of-a-kind rules, records, bonus and totals.
#include "rules/PlayersLogic.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "dice/DicesLogic.h"
#include "match/GameManager.h"
#include "match/PlayerLabelStyle.h"
#include "match/WallIcons.h"
#include "platform/Store.h"
#include "platform/TextLabel.h"
#include "rules/DataManager.h"
#include "rules/PlayerCount.h"
#include "rules/ScoreRecord.h"
#include "sheet/ScoreSheet.h"

namespace {

constexpr int QuinboScore = 50;
constexpr int QuinboRaise = 100;
constexpr int FullHouseScore = 25;
constexpr int SmallScore = 30;
constexpr int LargeScore = 40;
constexpr int BonusThreshold = 63;
constexpr std::string_view BonusWon = "35";
constexpr std::size_t BonusLabel = 13;
constexpr Color BonusWonColor{255, 255, 255, 255};
constexpr Color BonusPendingColor{0, 86, 122, 255};

// The face of an upper key ("one" is 1, "six" is 6); 0 for any other key.
int UpperFace(std::span<const std::string> upperIcons, std::string_view key) {
    const auto found = std::ranges::find(upperIcons, key);
    return found == upperIcons.end() ? 0 : static_cast<int>(found - upperIcons.begin()) + 1;
}

}  // namespace

void PlayersLogic::OnBegin() {
    _gm = GetObject().GetComponent<GameManager>();
    _dl = GetObject().GetComponent<DicesLogic>();
    _ss = GetObject().GetComponent<ScoreSheet>();
    _dm = _gm->dm;
    _pScore.assign(static_cast<std::size_t>(StoredPlayerCount(GetHost().GetStore())), 0);
}

void PlayersLogic::BankScore() {
    // The button's state is a frame old: a second press in the frame of a bank or of a Roll
    // would bank with nothing selected.
    if (!_gm->CanBank()) {
        return;
    }
    const int p = _gm->GetActivePlayer();
    const std::string key = _gm->GetSelectedWallIconName();
    SceneObject* icon = _gm->GetSelectedWallIcon();

    const int s = CalculateScore(key, p, false);
    _dm->EnterNewScore(p, key, std::to_string(s));
    icon->GetComponent<WallIcons>()->SetAchieved(true);
    UpdateBonusScore(p);
    _gm->PlaySound(_gm->xyBankFileId, 1.0f, 1.0f);

    const int total = CalculatePlayerScore(p);
    _pScore[static_cast<std::size_t>(p)] = total;
    const std::string name =
        GetHost().GetStore().GetString(DataManager::prefName[static_cast<std::size_t>(p)]);
    _gm->GetPlayersScore()[static_cast<std::size_t>(p)]->text =
        PlayerLabelText(name, std::to_string(total));

    _ss->EnterNewScore(p, key, std::to_string(s));
    _ss->EnterNewScore(p, "total", std::to_string(total));
    _gm->ReInitDicesAndStands();
    _gm->EndQuinboCelebrations();
    NextPlayerTurn();
}

int PlayersLogic::CalculateScore(std::string_view iconName, int activePlayer, bool displayOnly) {
    const std::array<int, 5> faces = DicesLogic::SetValueOfDices(_gm->GetDices());
    const int q = ScoreTextValue(_dm->GetScoreForOnePlayerForOneKey(activePlayer, "quinbo"));
    if (q <= 0 || !_dl->GetHasQuinbo(faces)) {
        return CalculateSimpleScore(iconName, faces);
    }

    // A further five of a kind: the five-of-a-kind entry rises, and it may fill any box.
    const std::string raised = std::to_string(q + QuinboRaise);
    if (displayOnly) {
        quinboTxt->text = raised;
    } else {
        _dm->EnterNewScore(activePlayer, "quinbo", raised);
        _ss->EnterNewScore(activePlayer, "quinbo", raised);
        _ss->EnterNewScore(activePlayer, "total",
                           std::to_string(CalculatePlayerScore(activePlayer)));
    }

    if (const int k = UpperFace(_upperIcons, iconName); k > 0) {
        return DicesLogic::GetOneToSixScore(k, faces);
    }
    // A lower box takes the throw only once the upper box of its face is filled. Dice that have
    // not landed read 0 (or 99 before their first throw), which has no upper box.
    const int f = faces.front();
    if (f < 1 || f > static_cast<int>(_upperIcons.size())) {
        return 0;
    }
    const std::string& upperKey = _upperIcons[static_cast<std::size_t>(f - 1)];
    if (ScoreTextValue(_dm->GetScoreForOnePlayerForOneKey(activePlayer, upperKey)) == 0) {
        return 0;
    }
    if (iconName == "fullhouse") {
        return FullHouseScore;
    }
    if (iconName == "small") {
        return SmallScore;
    }
    if (iconName == "large") {
        return LargeScore;
    }
    return CalculateSimpleScore(iconName, faces);
}

int PlayersLogic::CalculateSimpleScore(std::string_view iconName, std::span<const int> values) {
    if (const int k = UpperFace(_upperIcons, iconName); k > 0) {
        return DicesLogic::GetOneToSixScore(k, values);
    }
    if (iconName == "brelan") {
        return DicesLogic::GetBrelanAndCarreScore(values, 3);
    }
    if (iconName == "carre") {
        return DicesLogic::GetBrelanAndCarreScore(values, 4);
    }
    if (iconName == "fullhouse") {
        return DicesLogic::GetFullHouseScore(values);
    }
    if (iconName == "small" || iconName == "large") {
        // The straights sort the dice they are given; the controller's array keeps spawn order.
        std::array<Dice*, 5> dices = _gm->GetDices();
        return iconName == "small" ? DicesLogic::GetSmallScore(dices)
                                   : DicesLogic::GetLargeScore(dices);
    }
    if (iconName == "chance") {
        return DicesLogic::GetChanceScore(values);
    }
    if (iconName == "quinbo") {
        return _dl->GetHasQuinbo(values) ? QuinboScore : 0;
    }
    return 0;
}

void PlayersLogic::UpdateBonusScore(int activePlayer) {
    WallIcons* bonusIcon = _gm->GetBonusWallIcon();
    int sum = 0;
    for (const std::string& key : _upperIcons) {
        sum += ScoreTextValue(_dm->GetScoreForOnePlayerForOneKey(activePlayer, key));
    }
    const bool won = sum >= BonusThreshold;
    const std::string text = won ? std::string(BonusWon) : std::to_string(sum) + "/63";
    _dm->EnterNewScore(activePlayer, "bonus", text);
    _ss->EnterNewScore(activePlayer, "bonus", text);
    bonusIcon->SetAchieved(won);
    SetBonusScoreColor(activePlayer);
}

void PlayersLogic::SetBonusScoreColor(int activePlayer) {
    TextLabel& label = *_gm->wallIconsTxt[BonusLabel];
    label.text = _dm->GetScoreForOnePlayerForOneKey(activePlayer, "bonus");
    label.color = label.text == BonusWon ? BonusWonColor : BonusPendingColor;
}

int PlayersLogic::CalculatePlayerScore(int activePlayer) {
    int total = 0;
    for (const auto& [key, score] : _dm->GetScoreForOnePlayer(activePlayer)) {
        total += ScoreTextValue(score);
    }
    return total;
}

int PlayersLogic::GetIndexOfHighestScore() const {
    int best = 0;
    int index = 0;
    for (std::size_t i = 0; i < _pScore.size(); ++i) {
        if (_pScore[i] > best) {
            best = _pScore[i];
            index = static_cast<int>(i);
        }
    }
    return index;
}

int PlayersLogic::GetOneScore(int index) const {
    return _pScore[static_cast<std::size_t>(index)];
}
