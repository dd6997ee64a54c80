// SplashScreen: the start-up scene's only logic: it opens the menu after a few seconds.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Sequence.h"

class LevelLoader;

class SplashScreen : public Behaviour {
public:
    static constexpr double SplashSeconds = 4.0;

    void OnBegin() override;
    // Waits SplashSeconds of game time, then loads the menu.
    Sequence SplashFunc();

private:
    LevelLoader* _ll = nullptr;
};
