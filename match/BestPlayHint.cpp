// The hint reads the best-play source once for each throw (and once at each turn's start), and
// places its marks every frame, so that a kept die's mark travels with it to its stand.
#include "match/BestPlayHint.h"

#include "dice/Dice.h"
#include "dice/DicesLogic.h"
#include "match/GameManager.h"
#include "match/WallIcons.h"
#include "platform/PreferenceKeys.h"
#include "platform/SceneHost.h"
#include "platform/Store.h"
#include "platform/Switch.h"
#include "platform/TextLabel.h"
#include "rules/Coach.h"
#include "rules/DataManager.h"

void BestPlayHint::OnBegin() {
    _gm = GetObject().GetComponent<GameManager>();
    _dl = GetObject().GetComponent<DicesLogic>();
    _on = GetHost().GetStore().GetInt(PrefKey::HintOn) == 1;
    hintToggle->SetIsOn(_on);
    GetHost().GetBestPlay().IsReady();
    Hide();
}

void BestPlayHint::HintBool(bool isOn) {
    _on = isOn;
    GetHost().GetStore().SetInt(PrefKey::HintOn, isOn ? 1 : 0);
}

void BestPlayHint::OnFrame() {
    // A throw that rolls has nothing to advise on yet; a computer seat's turn needs no advice.
    if (!_on || _gm->dm == nullptr || _gm->GetActiveRoll() || _gm->IsComputerOnTurn()) {
        _asked.reset();
        Hide();
        return;
    }
    Position position{_gm->GetActivePlayer(), _gm->GetTurnCount(), _dl->GetRollCount(), {}};
    if (position.throwsMade > 0) {
        position.faces = DicesLogic::SetValueOfDices(_gm->GetDices());
    }
    // Asked again until the table is there, which may be some frames into the throw.
    if (_asked != position || !_askedWithTable) {
        Ask(position);
    }
    Show();
}

void BestPlayHint::Ask(const Position& position) {
    _asked = position;
    _best.reset();
    _total.reset();
    BestPlaySource& source = GetHost().GetBestPlay();
    _askedWithTable = source.IsReady();
    if (!_askedWithTable) {
        return;
    }
    const ScoreRecord& record = _gm->dm->GetScoreForOnePlayer(position.player);
    if (position.throwsMade == 0) {
        _total = source.ExpectedFinalTotal(record.Entries());
        return;
    }
    const std::vector<BestPlayChoice> choices = source.Choices(
        record.Entries(), position.faces, GameManager::MaxRollsPerTurn - position.throwsMade);
    if (!choices.empty()) {
        _best = choices.front();
        _total = _best->expectedTotal;
    }
}

void BestPlayHint::Show() {
    const bool keeps = _best && !_best->banks;
    for (std::size_t i = 0; i < keepMarks.size(); ++i) {
        const bool marked = keeps && _best->keptDice[i];
        keepMarks[i]->GetObject().SetActive(marked);
        if (marked) {
            const Vec3 die = _gm->GetDices()[i]->GetObject().GetPosition();
            keepMarks[i]->GetObject().SetPosition({die.x, die.y + MarkHeight, die.z});
        }
    }
    WallIcons* icon = _best && _best->banks ? _gm->FindWallIcon(_best->key) : nullptr;
    if (icon != nullptr) {
        GameManager::PlaceHighlight(*bankGlow, icon->GetObject());
    } else {
        bankGlow->SetActive(false);
    }
    expectedTotal->GetObject().SetActive(_total.has_value());
    if (_total) {
        expectedTotal->text = coach::PointsText(*_total);
    }
}

void BestPlayHint::Hide() {
    for (TextLabel* mark : keepMarks) {
        mark->GetObject().SetActive(false);
    }
    bankGlow->SetActive(false);
    expectedTotal->GetObject().SetActive(false);
}
