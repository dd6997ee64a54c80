// AutoPlayer: the built-in player for --autoplay. It goes through the game as a player would:
// waits out the splash, starts a match from the menu (watching the advert when no life is left),
// plays the match, waits out the win scene and stops once the menu is back. A run started in the
// game scene stops when the match asks for the win scene.
#pragma once

#include <optional>

#include "app/drivers/MatchPlayer.h"
#include "host/Fault.h"

class Life;
class PlayerInput;
class SceneRunner;

class AutoPlayer {
public:
    // The pause after a scene comes in, and between two presses in the menu, in real seconds.
    static constexpr double LookSeconds = 0.6;
    // A scene outside a match that neither moves on nor offers a way on in this time, in real
    // seconds, is taken as stuck.
    static constexpr double SceneLimitSeconds = 120.0;

    enum class Progress { Playing, Done };

    AutoPlayer(SceneRunner& runner, PlayerInput& input);

    // Makes the move that is due, if any; the fault says where the player is stuck.
    [[nodiscard]] Result<Progress> Act();

private:
    void NoteSceneChange(double now);
    bool IsWinRequested() const;
    [[nodiscard]] Outcome PlayMatch();
    // Presses the control that starts a match, or the advert's when no life is left.
    void MoveInMenu(double now);
    Life* FindLives() const;

    SceneRunner& _runner;
    PlayerInput& _input;
    int _startScene = -1;
    int _scene = -1;
    double _sceneStartedAt = 0.0;
    double _readyAt = 0.0;
    bool _matchOver = false;
    std::optional<MatchPlayer> _match;
};
