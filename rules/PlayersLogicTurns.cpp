// PlayersLogic, handing the turn to the next player: labels, announcement, the wall and the
// round counter.
#include <cstddef>
#include <string>

#include "dice/DicesLogic.h"
#include "match/GameManager.h"
#include "match/PlayerLabelStyle.h"
#include "match/WallIcons.h"
#include "platform/AnimationPlayer.h"
#include "platform/Store.h"
#include "platform/TextLabel.h"
#include "rules/DataManager.h"
#include "rules/PlayersLogic.h"
#include "rules/Seat.h"

namespace {

constexpr double WallResetDelay = 1.0;
constexpr double AnnouncementSeconds = 3.5;

}  // namespace

void PlayersLogic::NextPlayerTurn() {
    const std::vector<TextLabel*>& labels = _gm->GetPlayersScore();
    const int p = _gm->GetActivePlayer();
    StyleAsWaiting(*labels[static_cast<std::size_t>(p)]);
    const int n = p == _gm->GetNbPlayers() - 1 ? 0 : p + 1;
    _gm->SetActivePlayer(n);
    StyleAsOnTurn(*labels[static_cast<std::size_t>(n)]);

    if (_gm->GetNbPlayers() > 1) {
        const std::string name = Seat::ShownName(GetHost().GetStore(), n);
        nextPlayerName->text = TurnBannerText(name);
        StartSequence(PlayersTransition());
        // The wall changes under the announcement, once the old player's icons have faded.
        Invoke(&PlayersLogic::ResetWallIcon, WallResetDelay);
    } else {
        ResetWallIcon();
    }

    _gm->HideWallPreviews();
    _dl->SetRollCount(0);
    _gm->SetSelectedWallIconName("");
    _gm->SetSelectedWallIcon(nullptr);
    if (n == 0) {
        _gm->SetTurnCount();
    }
    _gm->CheckForGameEnding();
}

Sequence PlayersLogic::PlayersTransition() {
    nextPlayerName->GetObject().SetActive(true);
    iconFade->SetEnabled(true);
    nameFade->Play("PlayerNextTurn");
    iconFade->Play("WallgridFade");
    co_await WaitSeconds{AnnouncementSeconds};
    nextPlayerName->GetObject().SetActive(false);
    iconFade->SetEnabled(false);
}

void PlayersLogic::ResetWallIcon() {
    // Whoever is on turn when this runs, so a late reset still shows the right player's wall.
    const int p = _gm->GetActivePlayer();
    std::size_t i = 0;
    for (const auto& [key, score] : _dm->GetScoreForOnePlayer(p)) {
        if (key == "bonus") {
            continue;
        }
        const bool used = !score.empty();
        _gm->wallIcons[i]->SetAchieved(used);
        _gm->wallIconsTxt[i]->text = used ? score : "";
        ++i;
    }
    UpdateBonusScore(p);
}
