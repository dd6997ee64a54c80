// FrameStep: the order of one frame of the game, written in one place. The desktop loop, the
// browser's animation frame and the tests all call Step, so that none of them can drift from what
// the others do: a scene that has just come in has its behaviours set up, the text fields show
// their entries, then the player's input is handled (a shown advert takes every finger first, then
// the screen's controls, then the world), then whatever drives the game besides the player (a
// script, the built-in player, a test) acts, and last the frame runs and the bank log reads it.
// Nothing is touched before the first frame has shown the scene.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "host/input/FrameInput.h"
#include "host/view/CameraRay.h"

class BankLog;
class FrameTimer;
class IdleWatch;
class PlayerInput;
class SceneRunner;

class FrameStep {
public:
    // Acts between the player's input and the frame; an exit status ends the run there.
    using Drive = std::function<std::optional<int>()>;

    FrameStep(SceneRunner& runner, PlayerInput& input, BankLog& banks)
        : _runner(runner), _input(input), _banks(banks) {}

    // One frame of dt seconds with the input of a window of that size; an exit status when the
    // run ends here (the window closed, a drive ended it, or the game asked to quit), else empty.
    std::optional<int> Step(const FrameInput& input, ScreenSize screen, float dt,
                            const Drive& drive = {});

    // After a sleep without input: the frames of the time slept, then the frames that the idle
    // rule grants after activity (at most two, the later ones measured by the timer), none of them
    // drawn, so that the one frame a timed wake draws shows where they led. An exit status as
    // Step's.
    std::optional<int> StepAfterSleep(const std::vector<float>& slept, ScreenSize screen,
                                      FrameTimer& timer, IdleWatch& idle);

    // A finger at a pixel: the shown advert first, then the screen's controls, then the world.
    void Tap(Vec2 pixel, ScreenSize screen);
    // A wheel or a drag over a pixel; a shown advert takes it.
    void Scroll(Vec2 pixel, float deltaPixels, ScreenSize screen);

private:
    SceneRunner& _runner;
    PlayerInput& _input;
    BankLog& _banks;
    bool _shown = false;
};
