// MenuPanels: the menu's full-screen blocker and the panels it shares: the rules, the privacy
// notice with its two links, the quit confirmation, the players' names screen and the score sheet
// of the last match. Every panel starts hidden; its behaviour opens and closes it.
#pragma once

class MenuManager;
class MenuScoreSheet;
class QuitGame;
class SceneHost;
struct StationLogic;

struct MenuPanelOwners {
    MenuManager& manager;
    const StationLogic& stations;
    QuitGame& quit;
    MenuScoreSheet& sheet;
};

void AddMenuPanels(SceneHost& host, const MenuPanelOwners& owners);
