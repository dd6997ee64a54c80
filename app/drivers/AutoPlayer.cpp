// The menu is played through its own controls: the play control inside the lives panel, or the
// advert control beside it, pressed like a finger would; nothing is written to the store behind
// the game's back.
#include "app/drivers/AutoPlayer.h"

#include <algorithm>

#include "app/loop/PlayerInput.h"
#include "app/observers/MatchView.h"
#include "host/scene/SceneRunner.h"
#include "lives/Life.h"
#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "scenes/LevelLoader.h"

namespace {

// The pressable button inside a shown panel object, or null.
Button* ShownButton(const SceneObject* panel) {
    if (panel == nullptr || !panel->IsActive()) {
        return nullptr;
    }
    Button* button = panel->GetComponentInChildren<Button>();
    return button != nullptr && button->IsInteractable() ? button : nullptr;
}

}  // namespace

AutoPlayer::AutoPlayer(SceneRunner& runner, PlayerInput& input) : _runner(runner), _input(input) {}

Result<AutoPlayer::Progress> AutoPlayer::Act() {
    double now = _runner.GetFrameClock().GetUnscaledTime();
    NoteSceneChange(now);
    // A computer's last bank asks for the win scene inside the frame, so the match scene may
    // still stand here: the wait for its load counts from now, not from the match's start.
    if (IsWinRequested() && !_matchOver) {
        _matchOver = true;
        _sceneStartedAt = now;
    }
    // Back at the menu, the player has a look round before stopping.
    if (_matchOver &&
        (_startScene == SceneIndex::Game || (_scene == SceneIndex::Menu && now >= _readyAt))) {
        return Progress::Done;
    }
    if (_scene == SceneIndex::Game && !_matchOver) {
        if (Outcome played = PlayMatch(); !played.IsOk()) {
            return played.GetFault();
        }
        // A run that began in the match ends with it, before the win scene replaces the match.
        if (_startScene == SceneIndex::Game && IsWinRequested()) {
            return Progress::Done;
        }
        if (_match) {
            return Progress::Playing;
        }
    } else if (_scene == SceneIndex::Menu && !_matchOver && now >= _readyAt) {
        MoveInMenu(now);
    }
    if (now - _sceneStartedAt > SceneLimitSeconds) {
        return Fault{"no way on from scene " + std::to_string(_scene) + " after " +
                     std::to_string(static_cast<int>(SceneLimitSeconds)) + " s"};
    }
    return Progress::Playing;
}

void AutoPlayer::NoteSceneChange(double now) {
    int active = _runner.GetActiveSceneIndex();
    if (_startScene < 0) {
        _startScene = active;
    }
    if (active == _scene) {
        return;
    }
    _scene = active;
    _sceneStartedAt = now;
    _readyAt = now + LookSeconds;
    _match.reset();
}

bool AutoPlayer::IsWinRequested() const {
    const std::vector<int>& loads = _runner.GetRequestedLoads();
    return std::find(loads.begin(), loads.end(), SceneIndex::Win) != loads.end();
}

Outcome AutoPlayer::PlayMatch() {
    std::optional<MatchView> match = MatchView::Find(_runner);
    if (!match) {
        return Outcome::Success();
    }
    if (!_match) {
        _match.emplace(_runner, _input);
    }
    return _match->Act(*match);
}

void AutoPlayer::MoveInMenu(double now) {
    // After an advert the player looks again before pressing anything: its reward comes a
    // frame after it closes.
    if (_runner.GetHouseAdvert().IsShowing()) {
        _readyAt = now + LookSeconds;
        return;
    }
    Life* lives = FindLives();
    if (lives == nullptr) {
        return;
    }
    // Once the play control has been pressed the menu is on its way out.
    const std::vector<int>& loads = _runner.GetRequestedLoads();
    if (!loads.empty() && loads.back() == SceneIndex::Game) {
        return;
    }
    if (Button* play = ShownButton(lives->playGame)) {
        _input.Press(*play);
    } else if (Button* advert = ShownButton(lives->playAds)) {
        _input.Press(*advert);
    }
    _readyAt = now + LookSeconds;
}

Life* AutoPlayer::FindLives() const {
    for (SceneObject* object : _runner.GetObjects()) {
        if (Life* lives = object->GetComponent<Life>()) {
            return lives;
        }
    }
    return nullptr;
}
