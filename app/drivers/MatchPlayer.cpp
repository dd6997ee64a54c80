// The built-in player plays best play's moves (or the casual player's, until the engine's table is
// there) through a finger's inputs.
#include "app/drivers/MatchPlayer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "app/loop/PlayerInput.h"
#include "app/observers/MatchView.h"
#include "host/scene/SceneRunner.h"
#include "platform/BestPlaySource.h"
#include "platform/Button.h"
#include "rules/EasyStrategy.h"

namespace {

// The casual player keeps every die of its face to keep.
std::array<bool, 5> EasyKeep(const MatchView& match) {
    const int keep = easy_strategy::FaceToKeep(match.GetFaces());
    std::array<bool, 5> kept{};
    const std::array<DieView, 5> dice = match.GetDice();
    for (std::size_t i = 0; i < dice.size(); ++i) {
        kept[i] = keep != 0 && dice[i].value == keep;
    }
    return kept;
}

}  // namespace

MatchPlayer::MatchPlayer(SceneRunner& runner, PlayerInput& input)
    : _runner(runner), _input(input) {}

Outcome MatchPlayer::Act(const MatchView& match) {
    double now = _runner.GetFrameClock().GetUnscaledTime();
    const int turnId = match.GetTurnCount() * 10 + match.GetActivePlayer();
    if (!_started || turnId != _turnId) {
        _started = true;
        _turnId = turnId;
        _turnStartedAt = now;
    }
    if (now >= _readyAt) {
        if (double pause = Move(match); pause >= 0.0) {
            _readyAt = now + pause;
        }
    }
    if (now - _turnStartedAt > TurnLimitSeconds) {
        return Fault{"round " + std::to_string(match.GetTurnCount()) + ", player " +
                     std::to_string(match.GetActivePlayer() + 1) + " still on turn after " +
                     std::to_string(static_cast<int>(TurnLimitSeconds)) + " s (throw " +
                     std::to_string(match.GetThrowCount()) + ")"};
    }
    return Outcome::Success();
}

double MatchPlayer::Move(const MatchView& match) {
    // A computer seat plays its own turn; a finger's taps would only hurry it.
    if (match.IsComputerOnTurn() || match.IsThrowInProgress()) {
        return -1.0;
    }
    for (const DieView& die : match.GetDice()) {
        if (die.travelling || !die.stopped) {
            return -1.0;
        }
    }
    if (match.GetThrowCount() == 0) {
        return PressWhenPressable(match.GetRollButton(), ThinkSeconds);
    }

    const std::vector<BestPlayChoice> choices =
        _runner.GetBestPlay().Choices(match.GetActiveRecord().Entries(), match.GetFaces(),
                                      easy_strategy::MaxThrows - match.GetThrowCount());
    std::string best;
    std::optional<std::array<bool, 5>> kept;
    if (!choices.empty()) {
        best = choices.front().key;
        if (!choices.front().banks) {
            kept = choices.front().keptDice;
        }
    } else {
        best = easy_strategy::BestCategory(match.GetFaces(), match.GetActiveRecord());
        if (easy_strategy::ThrowsAgain(match.GetFaces(), match.GetActiveRecord(),
                                       match.GetThrowCount())) {
            kept = EasyKeep(match);
        }
    }
    if (kept) {
        if (TapDieToKeep(match, *kept)) {
            return ThinkSeconds;
        }
        std::array<DieView, 5> dice = match.GetDice();
        if (!std::all_of(dice.begin(), dice.end(),
                         [](const DieView& die) { return die.onStand; })) {
            return PressWhenPressable(match.GetRollButton(), ThinkSeconds);
        }
    }

    if (match.GetSelectedKey() != best) {
        if (SceneObject* icon = match.FindIcon(best)) {
            _input.Tap(*icon);
            return ThinkSeconds;
        }
        return -1.0;
    }
    double pause = PressWhenPressable(match.GetBankButton(), HandOverSeconds);
    if (pause >= 0.0) {
        _turnStartedAt = _runner.GetFrameClock().GetUnscaledTime();
    }
    return pause;
}

double MatchPlayer::PressWhenPressable(Button& button, double pause) {
    return button.IsInteractable() && _input.Press(button) ? pause : -1.0;
}

bool MatchPlayer::TapDieToKeep(const MatchView& match, const std::array<bool, 5>& kept) {
    CountTapsOfThisThrow(match);
    if (match.AreDiceTapsIgnored() || _tapsThisThrow >= MaxTapsPerThrow) {
        return false;
    }
    // A finger on a die hidden behind another one moves the one in front. Sending the kept dice
    // to their stands first uncovers the others, and the dice that come back to the board come
    // last, when no die that is still to be kept lies there for them to hide.
    std::array<DieView, 5> dice = match.GetDice();
    for (bool toStand : {true, false}) {
        for (std::size_t i = 0; i < dice.size(); ++i) {
            if (kept[i] == toStand && dice[i].onStand != toStand) {
                ++_tapsThisThrow;
                _input.Tap(match.GetDieObject(static_cast<int>(i)));
                return true;
            }
        }
    }
    return false;
}

void MatchPlayer::CountTapsOfThisThrow(const MatchView& match) {
    int throwId =
        (match.GetTurnCount() * 10 + match.GetActivePlayer()) * 10 + match.GetThrowCount();
    if (throwId != _throwId) {
        _throwId = throwId;
        _tapsThisThrow = 0;
    }
}
