// The rule: throw, keep the dice that show the most frequent face (when it shows twice or more),
// throw again up to three times unless a fixed-value category already scores, then bank the free
// category worth most. Simple, legal and deterministic, so that a seeded run repeats exactly.
#include "app/MatchPlayer.h"

#include <algorithm>
#include <array>
#include <optional>

#include "app/MatchView.h"
#include "app/PlayerInput.h"
#include "host/scene/SceneRunner.h"
#include "platform/Button.h"

namespace {

// Plays a turn one input at a time. Once the last pause is over, Act asks Move for the next input,
// and Move works out its choice anew from the match view instead of following a stored plan. A
// turn thus grows out of many calls: roll, tap dice until the stands hold the wanted face, roll
// again, select a category, bank. Move answers with the pause to take, or a negative number when
// it did nothing, and then the next call tries again. Act also times the turn and reports one that
// goes on too long.
constexpr int MaxThrows = 3;

// The categories that score a fixed value once made, which one more throw can only lose.
constexpr std::array<std::string_view, 4> MadeHands{"fullhouse", "small", "large", "quinbo"};

bool IsMadeHand(const MatchView& match, std::string_view key) {
    // The score test matters because a category from the list can also be the best one left while
    // it is worth 0, and then another throw loses nothing.
    return std::ranges::find(MadeHands, key) != MadeHands.end() && match.PreviewScore(key) > 0;
}

// The face to keep: the most frequent, the higher on a tie; 0 (keep nothing) when no face shows
// twice.
int FaceToKeep(const std::array<int, 5>& faces) {
    int best = 0;
    // Starting at 1 means a face must show twice to count. Going down from 6 with a strict
    // comparison gives ties to the higher face: for 2, 2, 5, 5, 1 the 5 is taken first and the 2
    // cannot replace it.
    int bestCount = 1;
    for (int face = 6; face >= 1; --face) {
        int count = static_cast<int>(std::ranges::count(faces, face));
        if (count > bestCount) {
            best = face;
            bestCount = count;
        }
    }
    return best;
}

}  // namespace

MatchPlayer::MatchPlayer(SceneRunner& runner, PlayerInput& input)
    : _runner(runner), _input(input) {}

MatchPlayer::Status MatchPlayer::Act(const MatchView& match) {
    double now = _runner.GetFrameClock().GetUnscaledTime();
    if (!_started) {
        _started = true;
        _turnStartedAt = now;
    }
    if (now >= _readyAt) {
        if (double pause = Move(match); pause >= 0.0) {
            _readyAt = now + pause;
        }
    }
    // Checked whether or not a move was made. A bank has just reset the start time in Move, so it
    // cannot trip this limit.
    if (now - _turnStartedAt > TurnLimitSeconds) {
        _error = "round " + std::to_string(match.GetTurnCount()) + ", player " +
                 std::to_string(match.GetActivePlayer() + 1) + " still on turn after " +
                 std::to_string(static_cast<int>(TurnLimitSeconds)) + " s (throw " +
                 std::to_string(match.GetThrowCount()) + ")";
        return Status::Stuck;
    }
    return Status::Playing;
}

double MatchPlayer::Move(const MatchView& match) {
    if (match.IsThrowInProgress()) {
        return -1.0;
    }
    // The choice below depends on the faces and on which dice are on stands, so it waits until the
    // dice have come to rest.
    for (const DieView& die : match.GetDice()) {
        if (die.travelling || !die.stopped) {
            return -1.0;
        }
    }
    if (match.GetThrowCount() == 0) {
        return PressWhenPressable(match.GetRollButton(), ThinkSeconds);
    }

    std::string best = BestCategory(match);
    if (match.GetThrowCount() < MaxThrows && !IsMadeHand(match, best)) {
        if (TapDieToKeep(match)) {
            return ThinkSeconds;
        }
        std::array<DieView, 5> dice = match.GetDice();
        // With all five dice on stands there is nothing left to throw, so the turn goes on to
        // banking even though throws remain.
        if (!std::ranges::all_of(dice, [](const DieView& die) { return die.onStand; })) {
            return PressWhenPressable(match.GetRollButton(), ThinkSeconds);
        }
    }

    // Selecting and banking take two calls: the tap is made now, and a later call finds the
    // category selected and presses the bank button.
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

bool MatchPlayer::TapDieToKeep(const MatchView& match) {
    CountTapsOfThisThrow(match);
    // False means no tap was made, be it because the dice are as wanted, taps are ignored or the
    // cap is reached. Move then throws with whatever is kept.
    if (match.AreDiceTapsIgnored() || _tapsThisThrow >= MaxTapsPerThrow) {
        return false;
    }
    std::array<DieView, 5> dice = match.GetDice();
    int keep = FaceToKeep(match.GetFaces());
    for (std::size_t i = 0; i < dice.size(); ++i) {
        // With no face to keep, no die is wanted, so dice still on stands are tapped back one by
        // one.
        bool wanted = keep != 0 && dice[i].value == keep;
        if (dice[i].onStand != wanted) {
            ++_tapsThisThrow;
            _input.Tap(match.GetDieObject(static_cast<int>(i)));
            return true;
        }
    }
    return false;
}

std::string MatchPlayer::BestCategory(const MatchView& match) const {
    std::string best;
    // Starting below 0 lets a free category worth 0 be chosen when nothing scores. The strict
    // comparison keeps the first icon on a tie.
    int bestScore = -1;
    for (const WallIconView& icon : match.GetWallIcons()) {
        if (icon.key == "bonus" || !match.IsCategoryFree(icon.key)) {
            continue;
        }
        int score = match.PreviewScore(icon.key);
        if (score > bestScore) {
            best = icon.key;
            bestScore = score;
        }
    }
    return best;
}

void MatchPlayer::CountTapsOfThisThrow(const MatchView& match) {
    // Packs round, player and throw into one number: round 3, player index 1, throw 2 gives 312.
    // Player index and throw must stay below 10 to keep the numbers distinct.
    int throwId =
        (match.GetTurnCount() * 10 + match.GetActivePlayer()) * 10 + match.GetThrowCount();
    if (throwId != _throwId) {
        _throwId = throwId;
        _tapsThisThrow = 0;
    }
}
