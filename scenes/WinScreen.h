// WinScreen: the win scene's timer: it returns to the menu by itself after a few seconds.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Sequence.h"

class LevelLoader;

class WinScreen : public Behaviour {
public:
    static constexpr double ShowSeconds = 8.0;

    void OnBegin() override;
    // Waits ShowSeconds of game time, then loads the menu.
    Sequence SplashFunc();

private:
    LevelLoader* _ll = nullptr;
};
