// BrowserLoop: the game's frames in a browser page, one FrameStep per animation frame (the
// browser paces them to the display and runs none while the tab is hidden), and the page's hook
// that reads the state dump (window.quinbo.dumpState()).
#pragma once

#include <string>

#include "app/loop/FrameStep.h"
#include "host/window/FrameTimer.h"

class FramePresenter;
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
        FrameStep::Drive drive;
    };

    explicit BrowserLoop(Parts parts);

    // Hands the frames to the browser and never returns: the page keeps main's stack, and with it
    // everything the game is made of, for as long as it is open.
    [[noreturn]] void Run();

    // The state dump's JSON, kept until the next call.
    const char* DumpState();

private:
    static void FrameOf(void* loop);
    void Frame();
    void End(int status);

    Parts _parts;
    // Frames the page asks for in each animation frame (?steps=N), each a fixed 1/60 s, so that a
    // test plays through a game faster than the display shows it; 0 is one frame of real time.
    int _fixedSteps;
    FrameTimer _timer;
    std::string _dumped;
};
