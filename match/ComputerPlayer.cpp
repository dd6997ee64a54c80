// The computer seats' turns, one move at a time, each through the control a finger would use.
#include "match/ComputerPlayer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "dice/Dice.h"
#include "dice/DicesLogic.h"
#include "match/GameManager.h"
#include "match/WallIcons.h"
#include "platform/BestPlaySource.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/Store.h"
#include "rules/DataManager.h"

namespace {

constexpr int MaxThrows = 3;

// Best play's choices as the rules' levels weigh them: the dice kept as face counts.
std::vector<PlayChoice> AsPlayChoices(const std::vector<BestPlayChoice>& answers,
                                      const scoring::Faces& faces) {
    std::vector<PlayChoice> choices;
    for (const BestPlayChoice& answer : answers) {
        PlayChoice choice;
        choice.banks = answer.banks;
        if (answer.banks) {
            const auto key =
                std::find(scoring::CategoryKeys.begin(), scoring::CategoryKeys.end(), answer.key);
            if (key == scoring::CategoryKeys.end()) {
                continue;
            }
            choice.key = *key;
        }
        choice.keptDice = answer.keptDice;
        for (std::size_t d = 0; d < faces.size(); ++d) {
            if (answer.keptDice[d] && faces[d] >= 1 && faces[d] <= 6) {
                ++choice.kept[static_cast<std::size_t>(faces[d] - 1)];
            }
        }
        choice.expectedTotal = answer.expectedTotal;
        choices.push_back(choice);
    }
    return choices;
}

}  // namespace

void ComputerPlayer::OnBegin() {
    _gm = GetObject().GetComponent<GameManager>();
    _dl = GetObject().GetComponent<DicesLogic>();
    _dm = _gm->dm;
    const Store& store = GetHost().GetStore();
    bool anyComputer = false;
    for (int p = 0; p < _gm->GetNbPlayers() && p < Seat::Places; ++p) {
        _seats[static_cast<std::size_t>(p)] = Seat::Stored(store, p);
        anyComputer = anyComputer || _seats[static_cast<std::size_t>(p)].computer;
    }
    // A match of people never wakes it, so that a still table lets the game sleep.
    if (anyComputer) {
        StartSequence(Play());
    }
}

bool ComputerPlayer::IsOnTurn() const {
    const int p = _gm->GetActivePlayer();
    return p >= 0 && p < _gm->GetNbPlayers() && _seats[static_cast<std::size_t>(p)].computer;
}

bool ComputerPlayer::LetsTapAct() {
    if (_acting || !IsOnTurn()) {
        return true;
    }
    Hurry();
    return false;
}

Sequence ComputerPlayer::Play() {
    const Clock& clock = GetHost().GetClock();
    for (;;) {
        if (IsOnTurn()) {
            co_await NextFrame{};
        } else {
            // A person's turn: a look now and then is enough to notice its end.
            co_await WaitSeconds{NotOnTurnLookSeconds};
        }
        const int turnId = _gm->GetTurnCount() * Seat::Places + _gm->GetActivePlayer();
        if (turnId != _turnId) {
            _turnId = turnId;
            _plannedThrow = -1;
            _pause = TurnStartSeconds;
            _hurried = false;
        }
        // Paused, the game stands still, and so does its computer.
        if (!IsOnTurn() || clock.GetDeltaTime() <= 0.0f || !IsMatchAtRest()) {
            continue;
        }
        _pause -= clock.GetDeltaTime();
        if (_pause > 0.0 && !_hurried) {
            continue;
        }
        if (const double next = Move(); next >= 0.0) {
            _pause = next;
            _hurried = false;
            // Moved after the controller's frame: the buttons show the move at once, as they
            // would after a finger's.
            _gm->UpdateButtons();
        }
    }
}

bool ComputerPlayer::IsMatchAtRest() const {
    return !_gm->GetActiveRoll() && _dl->IsDicesAllStopped() && !_dl->HasDicesOnMovement();
}

double ComputerPlayer::Move() {
    const int throws = _dl->GetRollCount();
    if (throws == 0) {
        return Press(*_gm->rollBtn) ? LookSeconds : -1.0;
    }
    // Good and Expert play from best play's table, which may still be on its way.
    if (throws != _plannedThrow &&
        _seats[static_cast<std::size_t>(_gm->GetActivePlayer())].level != ComputerLevel::Easy &&
        !GetHost().GetBestPlay().IsReady()) {
        return -1.0;
    }
    const computer_moves::Move& plan = PlanOf(throws);
    if (!plan.banks) {
        return TapDieOrRoll();
    }
    if (_gm->GetSelectedWallIconName() != plan.key) {
        for (WallIcons* icon : _gm->wallIcons) {
            if (icon != nullptr && icon->GetObject().GetName() == plan.key) {
                _acting = true;
                icon->OnTap();
                _acting = false;
                return MoveSeconds;
            }
        }
        return -1.0;
    }
    return Press(*_gm->bankBtn) ? 0.0 : -1.0;
}

const computer_moves::Move& ComputerPlayer::PlanOf(int throwId) {
    if (throwId == _plannedThrow) {
        return _plan;
    }
    _plannedThrow = throwId;
    _tapsThisThrow = 0;
    const int p = _gm->GetActivePlayer();
    const Seat& seat = _seats[static_cast<std::size_t>(p)];
    const scoring::Faces faces = DicesLogic::SetValueOfDices(_gm->GetDices());
    const ScoreRecord& record = _dm->GetScoreForOnePlayer(p);
    const std::vector<PlayChoice> choices =
        seat.level == ComputerLevel::Easy
            ? std::vector<PlayChoice>{}
            : AsPlayChoices(
                  GetHost().GetBestPlay().Choices(record.Entries(), faces, MaxThrows - throwId),
                  faces);
    // Only a noisy level draws, so that a match of people and steady players replays as before.
    const double draw =
        seat.level == ComputerLevel::Good ? GetHost().GetRandom().RangeFloat(0.0f, 1.0f) : 0.0;
    _plan = computer_moves::Choose(seat.level, faces, record, MaxThrows - throwId, choices, draw);
    return _plan;
}

double ComputerPlayer::TapDieOrRoll() {
    const std::array<Dice*, 5>& dice = _gm->GetDices();
    const scoring::Faces faces = DicesLogic::SetValueOfDices(dice);
    std::array<bool, 5> onStand{};
    for (std::size_t d = 0; d < dice.size(); ++d) {
        onStand[d] = dice[d]->GetIsOnStand();
    }
    const std::array<bool, 5> wanted = computer_moves::DiceToKeep(faces, onStand, _plan.kept);
    if (_tapsThisThrow < MaxTapsPerThrow) {
        for (std::size_t d = 0; d < dice.size(); ++d) {
            if (onStand[d] == wanted[d]) {
                continue;
            }
            // During a five of a kind's celebration the dice take no taps: it waits it out.
            if (_gm->GetDisableDiceClick()) {
                return -1.0;
            }
            ++_tapsThisThrow;
            _acting = true;
            dice[d]->OnTap();
            _acting = false;
            return TapSeconds;
        }
    }
    return Press(*_gm->rollBtn) ? LookSeconds : -1.0;
}

bool ComputerPlayer::Press(Button& button) {
    _acting = true;
    const bool pressed = button.Press();
    _acting = false;
    return pressed;
}
