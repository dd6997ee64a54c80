// Banking a score: valuation with the repeated five-of-a-kind rules, records, bonus and totals.
#include "rules/PlayersLogic.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "dice/DicesLogic.h"
#include "match/GameManager.h"
#include "match/PlayerLabelStyle.h"
#include "match/WallIcons.h"
#include "platform/SceneHost.h"
#include "platform/Store.h"
#include "platform/TextLabel.h"
#include "rules/Coach.h"
#include "rules/DataManager.h"
#include "rules/PlayerCount.h"
#include "rules/ScoreRecord.h"
#include "rules/Scoring.h"
#include "rules/Seat.h"
#include "sheet/ScoreSheet.h"

namespace {

// Banks the selected category for the player on turn and keeps the record, the score sheet, the
// wall and the player labels in step. The record held by the data manager is the source: scores,
// bonus and totals are worked out from it and then copied to the displays. BankScore runs the
// whole sequence and ends by handing over the turn, so whatever belongs to the old player must be
// done before that. CalculateScore also serves previews, where it writes nothing to the record.
constexpr std::size_t BonusLabel = 13;
constexpr Color BonusWonColor{255, 255, 255, 255};
constexpr Color BonusPendingColor{0, 86, 122, 255};

}  // namespace

// The data manager is taken from the game manager, so that must be found first. Totals get one
// place per stored player, all starting at 0.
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
    if (!_gm->AcceptsTap() || !_gm->CanBank()) {
        return;
    }
    const int p = _gm->GetActivePlayer();
    const std::string key = _gm->GetSelectedWallIconName();
    SceneObject* icon = _gm->GetSelectedWallIcon();

    // Valued on the record and the dice as they are before the bank changes either.
    const std::optional<double> givenAway =
        coach::PointsGivenAway(GetHost().GetBestPlay(), _dm->GetScoreForOnePlayer(p),
                               DicesLogic::SetValueOfDices(_gm->GetDices()),
                               GameManager::MaxRollsPerTurn - _dl->GetRollCount(), key);

    // May also raise the five-of-a-kind entry in the record, so it must run before the total is
    // taken.
    const int s = CalculateScore(key, p, false);
    _dm->EnterNewScore(p, key, std::to_string(s));
    icon->GetComponent<WallIcons>()->SetAchieved(true);
    // Comes after the new score is recorded, because the bonus is summed from the record, and
    // before the total, which reads the bonus entry too.
    UpdateBonusScore(p);
    _gm->PlaySound(_gm->xyBankFileId, 1.0f, 1.0f);

    const int total = CalculatePlayerScore(p);
    _pScore[static_cast<std::size_t>(p)] = total;
    const std::string name = Seat::ShownName(GetHost().GetStore(), p);
    _gm->GetPlayersScore()[static_cast<std::size_t>(p)]->text =
        PlayerLabelText(name, std::to_string(total));

    _ss->EnterNewScore(p, key, std::to_string(s));
    _ss->EnterNewScore(p, "total", std::to_string(total));
    // Without a value the "lost" entry stays as it was. The amount is added first, then the
    // player's running sum is read back for the sheet.
    if (givenAway) {
        _dm->AddGivenAway(p, *givenAway);
        _ss->EnterNewScore(p, "lost", coach::PointsText(*_dm->GetGivenAway(p)));
    }
    _gm->ReInitDicesAndStands();
    _gm->EndQuinboCelebrations();
    // Last, because it changes the active player and clears the selected category.
    NextPlayerTurn();
}

// The value is taken before anything is written, so raising the entry cannot alter the score
// returned. With a five-of-a-kind entry of 50, a further one shows 150 in a preview, or records it
// when banking.
int PlayersLogic::CalculateScore(std::string_view iconName, int activePlayer, bool displayOnly) {
    const scoring::Bank bank =
        scoring::ValueOfBank(iconName, DicesLogic::SetValueOfDices(_gm->GetDices()),
                             _dm->GetScoreForOnePlayer(activePlayer));
    if (bank.raisedQuinbo) {
        // A further five of a kind: the five-of-a-kind entry rises, and it may fill any box.
        const std::string raised = std::to_string(*bank.raisedQuinbo);
        if (displayOnly) {
            quinboTxt->text = raised;
        } else {
            _dm->EnterNewScore(activePlayer, "quinbo", raised);
            _ss->EnterNewScore(activePlayer, "quinbo", raised);
            // This total has the raise but not yet the score of the chosen category; BankScore
            // writes the final one over it.
            _ss->EnterNewScore(activePlayer, "total",
                               std::to_string(CalculatePlayerScore(activePlayer)));
        }
    }
    return bank.score;
}

// The record must be written first, since SetBonusScoreColor reads the text back from it.
// ResetWallIcon calls this as well, to show the bonus of the player whose wall appears.
void PlayersLogic::UpdateBonusScore(int activePlayer) {
    const std::string text = scoring::BonusText(_dm->GetScoreForOnePlayer(activePlayer));
    _dm->EnterNewScore(activePlayer, "bonus", text);
    _ss->EnterNewScore(activePlayer, "bonus", text);
    _gm->GetBonusWallIcon()->SetAchieved(text == scoring::BonusWon);
    SetBonusScoreColor(activePlayer);
}

void PlayersLogic::SetBonusScoreColor(int activePlayer) {
    TextLabel& label = *_gm->wallIconsTxt[BonusLabel];
    label.text = _dm->GetScoreForOnePlayerForOneKey(activePlayer, "bonus");
    label.color = label.text == scoring::BonusWon ? BonusWonColor : BonusPendingColor;
}

// Summed afresh from the record each time, so a raised five-of-a-kind entry is included without
// separate bookkeeping.
int PlayersLogic::CalculatePlayerScore(int activePlayer) {
    return scoring::Total(_dm->GetScoreForOnePlayer(activePlayer));
}

int PlayersLogic::GetIndexOfHighestScore() const {
    int best = 0;
    int index = 0;
    for (std::size_t i = 0; i < _pScore.size(); ++i) {
        // Strictly greater, so the earlier player wins a tie: totals 180, 210, 210 give index 1.
        if (_pScore[i] > best) {
            best = _pScore[i];
            index = static_cast<int>(i);
        }
    }
    return index;
}

// The index is not checked; it must be below the number of players.
int PlayersLogic::GetOneScore(int index) const {
    return _pScore[static_cast<std::size_t>(index)];
}
