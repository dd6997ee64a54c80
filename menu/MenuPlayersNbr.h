// MenuPlayersNbr: the tappable players count of the menu, cycling 1, 2, 3, 4 and shown by one of
// four displays.
#pragma once

#include "platform/Behaviour.h"

class MenuPlayersNbr : public Behaviour {
public:
    void OnBegin() override;
    void OnTap() override;

    // The display of each count; only the chosen one is active.
    SceneObject* onePlayers = nullptr;
    SceneObject* twoPlayers = nullptr;
    SceneObject* threePlayers = nullptr;
    SceneObject* fourPlayers = nullptr;

private:
    void ShowCount();

    int _nbPlayers = 1;
};
