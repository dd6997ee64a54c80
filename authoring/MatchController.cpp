// The controller object; its fields are authored by the builders of what they refer to.
#include "authoring/MatchController.h"

#include "authoring/GameTable.h"
#include "dice/DiceImpacts.h"
#include "dice/DicesLogic.h"
#include "dice/StandLogic.h"
#include "match/BestPlayHint.h"
#include "match/ComputerPlayer.h"
#include "match/GameManager.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"
#include "rules/PlayersLogic.h"
#include "scenes/LevelLoader.h"
#include "sheet/ScoreSheet.h"

MatchLogic AddMatchController(SceneHost& host) {
    SceneObject& object = host.CreateObject("GameManager");
    GameManager& gm = object.AddComponent<GameManager>();
    DicesLogic& dl = object.AddComponent<DicesLogic>();
    PlayersLogic& pl = object.AddComponent<PlayersLogic>();
    StandLogic& sl = object.AddComponent<StandLogic>();
    ScoreSheet& ss = object.AddComponent<ScoreSheet>();
    LevelLoader& ll = object.AddComponent<LevelLoader>();
    BestPlayHint& hint = object.AddComponent<BestPlayHint>();
    object.AddComponent<DiceImpacts>().halfWidth = BoardRight;
    // Last: it begins once the match is set up.
    object.AddComponent<ComputerPlayer>();
    return {gm, dl, pl, sl, ss, ll, hint};
}
