// Frames driven by the browser's requestAnimationFrame through Emscripten's main loop, and the
// page's calls into the game. No ASYNCIFY: each frame returns to the browser.
#include "app/web/BrowserLoop.h"

#include <emscripten.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "app/loop/PlayerInput.h"
#include "app/observers/StateDump.h"
#include "host/scene/FrameClock.h"
#include "host/scene/SceneRunner.h"
#include "host/web/PageMark.h"
#include "host/window/FramePresenter.h"
#include "host/window/SdlWindow.h"

// EM_ASM names its arguments $0, $1... in the JavaScript it carries.
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

// The page calls this with the loop that Run gave it (Module.quinboLoop).
extern "C" EMSCRIPTEN_KEEPALIVE const char* QuinboDumpState(void* loop) {
    return static_cast<BrowserLoop*>(loop)->DumpState();
}

// The page calls this once, at the first input event or the time due, after the loop slept.
extern "C" EMSCRIPTEN_KEEPALIVE void QuinboWake() {
    emscripten_resume_main_loop();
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
        // Woken too early, or by an event that is no input for the game (a pointer's move).
        Sleep();
        return;
    }
    if (_asleep) {
        _asleep = false;
        if (!StepWake(events, screen)) {
            return;
        }
    } else {
        std::vector<float> frames(static_cast<std::size_t>(_fixedSteps > 0 ? _fixedSteps : 1));
        for (float& frame : frames) {
            frame = _timer.NextFrame();
        }
        if (!StepFrames(events, screen, frames)) {
            return;
        }
    }
    const bool first = !_presented;
    if (first) {
        PageMark("first-step");
    }
    _parts.presenter.Present(_parts.runner);
    _presented = true;
    if (first) {
        PageMark("first-drawn");
    }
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
            Sleep();
        }
    }
}

void BrowserLoop::Wake() {
    _wakeAsked = true;
    if (_asleep) {
        emscripten_resume_main_loop();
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

void BrowserLoop::Sleep() {
    int milliseconds = -1;
    if (_wakeAt) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*_wakeAt - Clock::now());
        milliseconds = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }
    // No animation frames at all while asleep: even empty ones keep the browser's frame
    // machinery busy at the display's rate.
    emscripten_pause_main_loop();
    EM_ASM({ Module.quinboSleep($0); }, milliseconds);
}

bool BrowserLoop::StepWake(const FrameInput& events, ScreenSize screen) {
    // The time slept, in frames no longer than the clock takes, as the desktop catches up; a
    // scene that waited for input alone has nothing to catch up on.
    const float slept = _timer.NextFrame();
    if (!_wakeAt) {
        return StepFrames(events, screen, {slept});
    }
    const std::vector<float> frames = FrameTimer::Split(slept, FrameClock::MaxDeltaSeconds);
    if (events.HasActions() || events.quit) {
        return StepFrames(events, screen, frames);
    }
    // A timed wake draws once, after the frames that react to it, as the desktop's does.
    if (std::optional<int> end = _parts.step.StepAfterSleep(frames, screen, _timer, *_idle)) {
        End(*end);
        return false;
    }
    return true;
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
