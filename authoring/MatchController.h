// MatchController: the game scene's object named "GameManager", which carries the match's logic in
// the order its OnBegins must run: the controller first, so that the others find it set up.
#pragma once

class BestPlayHint;
class DicesLogic;
class GameManager;
class LevelLoader;
class PlayersLogic;
class SceneHost;
class ScoreSheet;
class StandLogic;

// The behaviours of the object, for the builders that author their fields and bind controls.
struct MatchLogic {
    GameManager& gm;
    DicesLogic& dl;
    PlayersLogic& pl;
    StandLogic& sl;
    ScoreSheet& ss;
    LevelLoader& ll;
    BestPlayHint& hint;
};

MatchLogic AddMatchController(SceneHost& host);
