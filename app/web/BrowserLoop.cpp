// Frames driven by the browser's requestAnimationFrame through Emscripten's main loop, and the
// page's calls into the game. No ASYNCIFY: each frame returns to the browser.
#include "app/web/BrowserLoop.h"

#include <emscripten.h>

#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "app/loop/PlayerInput.h"
#include "app/observers/StateDump.h"
#include "host/scene/FrameClock.h"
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
      _timer(_fixedSteps > 0) {
    if (_parts.maySleep && _fixedSteps == 0) {
        _idle.emplace(_parts.runner);
    }
}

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
    if (Sleeping(events, screen)) {
        return;
    }
    std::vector<float> frames;
    if (_asleep) {
        // The time slept, in frames no longer than the clock takes, as the desktop catches up;
        // a scene that waited for input alone has nothing to catch up on.
        _asleep = false;
        const float slept = _timer.NextFrame();
        frames = _wakeAt ? FrameTimer::Split(slept, FrameClock::MaxDeltaSeconds)
                         : std::vector<float>{slept};
    } else {
        frames.assign(static_cast<std::size_t>(_fixedSteps > 0 ? _fixedSteps : 1), 0.0f);
        for (float& frame : frames) {
            frame = _timer.NextFrame();
        }
    }
    if (!StepFrames(events, screen, frames)) {
        return;
    }
    _parts.presenter.Present(_parts.runner);
    _shownSize = screen;
    EM_ASM({ Module.quinboFrame(); });
    // Asked after every frame, so that it compares the scene with the frame before; a focused
    // field keeps frames coming for its caret.
    if (_idle) {
        const double wait = _idle->NextWait();
        if (wait > 0.0 && _parts.input.GetTextEntry().GetFocused() == nullptr) {
            _asleep = true;
            _wakeAt.reset();
            if (wait != IdleWatch::Forever) {
                _wakeAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(wait));
            }
        }
    }
}

bool BrowserLoop::Sleeping(const FrameInput& events, ScreenSize screen) {
    const bool woken = std::exchange(_wakeAsked, false);
    if (!_asleep) {
        return false;
    }
    const bool due = woken || (_wakeAt && Clock::now() >= *_wakeAt);
    const bool resized = screen.width != _shownSize.width || screen.height != _shownSize.height;
    return !events.HasActions() && !events.quit && !due && !resized;
}

bool BrowserLoop::StepFrames(const FrameInput& events, ScreenSize screen,
                             const std::vector<float>& frames) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (std::optional<int> end =
                _parts.step.Step(i == 0 ? events : FrameInput{}, screen, frames[i], _parts.drive)) {
            End(*end);
            return false;
        }
    }
    return true;
}

void BrowserLoop::End(int status) {
    emscripten_cancel_main_loop();
    EM_ASM({ Module.quinboEnded($0); }, status);
}
