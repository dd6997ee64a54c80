// MenuPlayerKind: the tappable object that opens the names screen, where the four players' names
// are typed; closing the screen stores every name that was typed.
#pragma once

#include "platform/Behaviour.h"

class TextLabel;

class MenuPlayerKind : public Behaviour {
public:
    void OnTap() override;
    // Bound to the screen's close control.
    void Resume();

    SceneObject* playerKindScreen = nullptr;
    SceneObject* rulesBlocker = nullptr;
    // The labels of the four name fields, for players 1 to 4.
    TextLabel* player1 = nullptr;
    TextLabel* player2 = nullptr;
    TextLabel* player3 = nullptr;
    TextLabel* player4 = nullptr;
};
