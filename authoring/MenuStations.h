// MenuStations: what the four stations of the menu's room hold: the high score, the players
// count and the names board, the rules, privacy and more-games boards, and the dice display with
// its arrows and the carpet swatch. Every tappable object is a collider on its own object.
#pragma once

#include <string>

class MenuCarpetColor;
class MenuDicesColor;
class MenuManager;
class MenuPlayerKind;
class MenuPlayersNbr;
class MoreGames;
class Privacy;
class Rules;
class SceneHost;
struct MenuRoomObjects;

// The behaviours of the stations whose fields the screen layer's panels fill in.
struct StationLogic {
    MenuPlayersNbr& playersNbr;
    MenuPlayerKind& playerKind;
    Rules& rules;
    Privacy& privacy;
    MoreGames& moreGames;
    MenuDicesColor& dices;
    MenuCarpetColor& carpet;
};

// The high score's label goes to the manager.
StationLogic AddStationContents(SceneHost& host, MenuRoomObjects& room, MenuManager& manager);
