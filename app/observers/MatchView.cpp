// Reads the match through the controller's accessors and its authored fields, the same objects
// that the game itself draws from.
#include "app/observers/MatchView.h"

#include <cstddef>

#include "dice/Dice.h"
#include "dice/DicesLogic.h"
#include "dice/Stand.h"
#include "match/BestPlayHint.h"
#include "match/GameManager.h"
#include "match/WallIcons.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "rules/PlayersLogic.h"
#include "rules/Scoring.h"

namespace {

// The sprite now drawn is compared with the icon's own three sprites in the order blue, white,
// grey, and the first match decides. If two of those fields held the same sprite, the earlier name
// would be reported.
std::string LookOf(const WallIcons& icon) {
    const Image* image = icon.GetObject().GetComponent<Image>();
    if (image == nullptr) {
        // An icon without an Image still gets its entry in GetWallIcons, with an empty look, so
        // the list stays in step with the wall.
        return "";
    }
    if (image->sprite == icon.blue) {
        return "blue";
    }
    if (image->sprite == icon.white) {
        return "white";
    }
    if (image->sprite == icon.grey) {
        return "grey";
    }
    return image->sprite.name;
}

// A missing label reads the same as a blank one here, so callers can pass a label pointer without
// checking it.
std::string TextOf(const TextLabel* label) {
    return label == nullptr ? "" : label->text;
}

}  // namespace

// The constructor is private, so a view of a match starts here, after every behaviour it needs has
// been found. The view keeps plain pointers to them and owns nothing, so it must not be used after
// the scene's objects are gone; StateDump finds a new one for each dump.
std::optional<MatchView> MatchView::Find(SceneHost& host) {
    SceneObject* object = host.FindObject("GameManager");
    if (object == nullptr) {
        return std::nullopt;
    }
    auto* gm = object->GetComponent<GameManager>();
    auto* dl = object->GetComponent<DicesLogic>();
    auto* pl = object->GetComponent<PlayersLogic>();
    // Before the controller's first frame the dice do not exist yet.
    if (gm == nullptr || dl == nullptr || pl == nullptr || gm->GetDices()[0] == nullptr) {
        // GetDice and GetDieObject follow the dice pointers without a check, so they depend on
        // this early exit. Die 0 stands for all five in the test.
        return std::nullopt;
    }
    return MatchView(*gm, *dl, *pl);
}

// Null has two causes: no object of that name, or an object that does not carry the component.
const DataManager* MatchView::FindDataManager(SceneHost& host) {
    SceneObject* object = host.FindObject("DataManager");
    return object == nullptr ? nullptr : object->GetComponent<DataManager>();
}

// The result points into the records keeper, so it is valid only as long as that object lives.
const DataManager::ScoresData* MatchView::FindRecords(SceneHost& host) {
    const DataManager* records = FindDataManager(host);
    return records == nullptr ? nullptr : &records->GetScoresData();
}

int MatchView::GetActivePlayer() const {
    return _gm->GetActivePlayer();
}

int MatchView::GetNbPlayers() const {
    return _gm->GetNbPlayers();
}

int MatchView::GetTurnCount() const {
    return _gm->GetTurnCount();
}

// This count comes from the controller and GetThrowCount's from the dice coordinator. They are two
// separate counters, and the dump writes both.
int MatchView::GetAnnouncedRollCount() const {
    return _gm->GetRollCount();
}

int MatchView::GetThrowCount() const {
    return _dl->GetRollCount();
}

bool MatchView::IsThrowInProgress() const {
    return _gm->GetActiveRoll();
}

const std::string& MatchView::GetSelectedKey() const {
    return _gm->GetSelectedWallIconName();
}

bool MatchView::IsRollPressable() const {
    return GetRollButton().IsInteractable();
}

bool MatchView::IsBankPressable() const {
    return GetBankButton().IsInteractable();
}

bool MatchView::AreDiceTapsIgnored() const {
    return _gm->GetDisableDiceClick();
}

bool MatchView::IsComputerOnTurn() const {
    return _gm->IsComputerOnTurn();
}

// The result is a copy taken at the moment of the call. Index i follows the controller's dice
// order, which is also the order GetFaces passes on and GetDieObject indexes.
std::array<DieView, 5> MatchView::GetDice() const {
    std::array<DieView, 5> dice;
    for (std::size_t i = 0; i < dice.size(); ++i) {
        const Dice& die = *_gm->GetDices()[i];
        // Designated initialisers must follow the order in which DieView declares its fields, so
        // reordering the struct means reordering this too.
        dice[i] = {.value = die.GetDiceValue(),
                   .stopped = die.IsStopped(),
                   .onStand = die.GetIsOnStand(),
                   .standNumber = die.GetStandNumber(),
                   .travelling = die.GetMovingToStand() || die.GetMovingToBoard(),
                   .position = die.GetObject().GetPosition()};
    }
    return dice;
}

std::array<int, 5> MatchView::GetFaces() const {
    return DicesLogic::SetValueOfDices(_gm->GetDices());
}

std::array<StandView, 5> MatchView::GetStands() const {
    std::array<StandView, 5> stands;
    for (std::size_t i = 0; i < stands.size(); ++i) {
        const Stand& stand = *_gm->GetStands()[i];
        // A stand without a light reports the same as a stand whose light is off.
        stands[i] = {.taken = stand.GetHasDiceOn(),
                     .lightActive = stand.pointLight != nullptr && stand.pointLight->IsActive()};
    }
    return stands;
}

std::vector<WallIconView> MatchView::GetWallIcons() const {
    std::vector<WallIconView> icons;
    for (const WallIcons* icon : _gm->wallIcons) {
        icons.push_back({.key = icon->GetObject().GetName(),
                         .look = LookOf(*icon),
                         .label = TextOf(icon->text),
                         .achieved = icon->GetAchieved()});
    }
    return icons;
}

// The hint counts as present only with its component, its glow object and its total label all set.
// Single keep marks may be missing; such a die simply reads as not marked.
std::optional<HintView> MatchView::GetHint() const {
    const BestPlayHint* hint = _gm->GetObject().GetComponent<BestPlayHint>();
    if (hint == nullptr || hint->bankGlow == nullptr || hint->expectedTotal == nullptr) {
        return std::nullopt;
    }
    HintView view;
    for (std::size_t i = 0; i < view.keepMarks.size(); ++i) {
        const TextLabel* mark = hint->keepMarks[i];
        view.keepMarks[i] = mark != nullptr && mark->GetObject().IsActive();
    }
    view.bankGlow = hint->bankGlow->IsActive();
    // The text is taken only while the label is active. A label still holding "231" but switched
    // off leaves the total empty, so old text is not reported as showing.
    if (hint->expectedTotal->GetObject().IsActive()) {
        view.total = hint->expectedTotal->text;
    }
    return view;
}

// A missing label gives an empty string instead of being skipped, so positions match the
// controller's label list. That list need not be as long as GetTotals, which stops at the number
// of players.
std::vector<std::string> MatchView::GetPlayerLabels() const {
    std::vector<std::string> labels;
    for (const TextLabel* label : _gm->GetPlayersScore()) {
        labels.push_back(TextOf(label));
    }
    return labels;
}

std::string MatchView::GetRollLabel() const {
    return TextOf(_gm->rollTxt);
}

std::vector<int> MatchView::GetTotals() const {
    std::vector<int> totals;
    for (int player = 0; player < _gm->GetNbPlayers(); ++player) {
        totals.push_back(_pl->GetOneScore(player));
    }
    return totals;
}

bool MatchView::IsCategoryFree(std::string_view key) const {
    return scoring::IsFree(GetActiveRecord(), key);
}

// The faces and the record of the player on turn are both read anew at each call, so an answer
// kept across a throw or a change of player is out of date.
int MatchView::PreviewScore(std::string_view key) const {
    return scoring::ValueOfBank(key, GetFaces(), GetActiveRecord()).score;
}

const ScoreRecord& MatchView::GetActiveRecord() const {
    return _gm->dm->GetScoreForOnePlayer(_gm->GetActivePlayer());
}

Button& MatchView::GetRollButton() const {
    return *_gm->rollBtn;
}

Button& MatchView::GetBankButton() const {
    return *_gm->bankBtn;
}

// The index must be 0 to 4 and is not checked. The cast would turn -1 into a huge position.
SceneObject& MatchView::GetDieObject(int index) const {
    return _gm->GetDices()[static_cast<std::size_t>(index)]->GetObject();
}

// The name must equal the key exactly, and the first icon in wall order that does is returned.
SceneObject* MatchView::FindIcon(std::string_view key) const {
    for (WallIcons* icon : _gm->wallIcons) {
        if (icon->GetObject().GetName() == key) {
            return &icon->GetObject();
        }
    }
    return nullptr;
}
