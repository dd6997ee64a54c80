// Frames driven by the browser's requestAnimationFrame through Emscripten's main loop, and the
// page's calls into the game. No ASYNCIFY: each frame returns to the browser.
#include "app/web/BrowserLoop.h"

#include <emscripten.h>

#include <exception>
#include <optional>
#include <utility>

#include "app/observers/StateDump.h"
#include "host/scene/SceneRunner.h"
#include "host/window/FramePresenter.h"
#include "host/window/SdlWindow.h"

// EM_ASM names its arguments $0, $1... in the JavaScript it carries.
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

// The page calls this with the loop that Run gave it (Module.quinboLoop).
extern "C" EMSCRIPTEN_KEEPALIVE const char* QuinboDumpState(void* loop) {
    return static_cast<BrowserLoop*>(loop)->DumpState();
}

BrowserLoop::BrowserLoop(Parts parts)
    : _parts(std::move(parts)),
      _fixedSteps(EM_ASM_INT({ return Module.quinboFixedSteps | 0; })),
      _timer(_fixedSteps > 0) {}

void BrowserLoop::Run() {
    EM_ASM({ Module.quinboStarted($0); }, this);
    // Frame rate 0: the browser's animation frames; simulated infinite loop: this never returns.
    emscripten_set_main_loop_arg(&BrowserLoop::FrameOf, this, 0, 1);
    std::terminate();
}

const char* BrowserLoop::DumpState() {
    _dumped = _parts.dump.ToJson();
    return _dumped.c_str();
}

void BrowserLoop::FrameOf(void* loop) {
    static_cast<BrowserLoop*>(loop)->Frame();
}

void BrowserLoop::Frame() {
    const FrameInput events = _parts.window.PollEvents();
    const ScreenSize screen{_parts.window.GetDrawableWidth(), _parts.window.GetDrawableHeight()};
    const int steps = _fixedSteps > 0 ? _fixedSteps : 1;
    for (int i = 0; i < steps; ++i) {
        if (std::optional<int> end = _parts.step.Step(i == 0 ? events : FrameInput{}, screen,
                                                      _timer.NextFrame(), _parts.drive)) {
            End(*end);
            return;
        }
    }
    _parts.presenter.Present(_parts.runner);
    EM_ASM({ Module.quinboFrame(); });
}

void BrowserLoop::End(int status) {
    emscripten_cancel_main_loop();
    EM_ASM({ Module.quinboEnded($0); }, status);
}
