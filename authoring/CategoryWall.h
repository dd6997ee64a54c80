// CategoryWall: the wall of category icons behind the table, in the wall's fixed order with the
// bonus icon last, their value labels, the selection highlight, the third-throw prompt (grid,
// particles and spotlights) and the wall's fade during a turn announcement.
#pragma once

struct MatchLogic;
class SceneHost;

// Authors the controller's wall fields and the player logic's quinboTxt and iconFade.
void AddCategoryWall(SceneHost& host, const MatchLogic& logic);
