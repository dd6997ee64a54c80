// BrowserLoop: the game's frames in a browser page, one FrameStep per animation frame (the
// browser paces them to the display and runs none while the tab is hidden), and the page's hook
// that reads the state dump (window.quinbo.dumpState()). A scene left standing still draws
// nothing until input comes or its next timed change is due: the main loop is paused, the page
// keeps showing the last picture and wakes the loop for an input event or at the time due, as the
// desktop's window sleeps.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/loop/FrameStep.h"
#include "host/scene/IdleWatch.h"
#include "host/window/FrameTimer.h"

class FramePresenter;
class PlayerInput;
class SceneRunner;
class SdlWindow;
class StateDump;

class BrowserLoop {
public:
    struct Parts {
        SdlWindow& window;
        FrameStep& step;
        FramePresenter& presenter;
        SceneRunner& runner;
        const StateDump& dump;
        PlayerInput& input;
        FrameStep::Drive drive;
        // Whether frames may stop while the scene stands still (a person plays; no driver).
        bool maySleep;
    };

    explicit BrowserLoop(Parts parts);

    // Hands the frames to the browser and never returns: the page keeps main's stack, and with it
    // everything the game is made of, for as long as it is open.
    [[noreturn]] void Run();

    // The state dump's JSON, kept until the next call.
    const char* DumpState();
    SceneRunner& GetRunner() { return _parts.runner; }
    // Something from outside the scene changed what it may show (best play's table came): the
    // next animation frame steps and draws even if the scene stands still, and a paused loop
    // runs again for it.
    void Wake();

private:
    using Clock = std::chrono::steady_clock;

    static void FrameOf(void* loop);
    void Frame();
    // True while the scene stands still with nothing due and no input has come.
    bool Sleeping(const FrameInput& events, ScreenSize screen);
    // Pauses the main loop until the page wakes it: at the time due, or at an input event.
    void Sleep();
    // The frames of the time slept, stepped; false once the run has ended.
    bool StepWake(const FrameInput& events, ScreenSize screen);
    // Steps these frames, the first with the input; false once the run has ended.
    bool StepFrames(const FrameInput& events, ScreenSize screen, const std::vector<float>& frames);
    void End(int status);

    Parts _parts;
    // Frames the page asks for in each animation frame (?steps=N), each a fixed 1/60 s, so that a
    // test plays through a game faster than the display shows it; 0 is one frame of real time.
    int _fixedSteps;
    FrameTimer _timer;
    std::optional<IdleWatch> _idle;
    // While asleep: when the scene's next timed change is due (empty: only input wakes it), and
    // the size of the picture left showing.
    bool _asleep = false;
    bool _wakeAsked = false;
    std::optional<Clock::time_point> _wakeAt;
    ScreenSize _shownSize{};
    // Whether a frame has been presented yet: the page's timeline marks the first one's parts.
    bool _presented = false;
    std::string _dumped;
};
