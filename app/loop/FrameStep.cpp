// One frame of the game, in the order every caller shares.
#include "app/loop/FrameStep.h"

#include "app/loop/PlayerInput.h"
#include "app/observers/BankLog.h"
#include "host/adverts/HouseAdvert.h"
#include "host/scene/IdleWatch.h"
#include "host/scene/SceneRunner.h"
#include "host/window/FrameTimer.h"

std::optional<int> FrameStep::Step(const FrameInput& input, ScreenSize screen, float dt,
                                   const Drive& drive) {
    // A closed window ends the run before anything is touched, so the rest of this frame's input
    // is dropped.
    if (input.quit) {
        return 0;
    }
    _runner.BeginPendingBehaviours();
    _input.GetTextEntry().Update();
    // False only during the first Step: its scrolls, taps and typing are dropped, not kept for
    // later, and the drive is not called.
    if (_shown) {
        for (const FrameInput::Scroll& scroll : input.scrolls) {
            Scroll(scroll.at, scroll.deltaPixels, screen);
        }
        for (Vec2 tap : input.taps) {
            Tap(tap, screen);
        }
        for (const TextInputEvent& typed : input.typed) {
            _input.Key(typed);
        }
        // An empty std::function throws when called, and StepAfterSleep passes none.
        if (drive) {
            if (std::optional<int> end = drive()) {
                return end;
            }
        }
    }
    // A computer seat banks inside the frame: its faces are those at rest before it.
    _banks.NoteFaces(_runner);
    _runner.RunFrame(dt);
    _banks.Update(_runner);
    _shown = true;
    // Checked after the bank log's update, so a bank made in the frame that asks to quit is still
    // read.
    if (_runner.GetSdlDevice().IsQuitRequested()) {
        return 0;
    }
    return std::nullopt;
}

std::optional<int> FrameStep::StepAfterSleep(const std::vector<float>& slept, ScreenSize screen,
                                             FrameTimer& timer, IdleWatch& idle) {
    // A fallen timer may start motion; past these, the loop's own frames take over.
    constexpr std::size_t MostFramesAfterTheTimer = 2;
    // With three slept times, frames 0 to 2 use them and frames 3 and 4 use the timer, unless the
    // idle watch already grants a wait.
    for (std::size_t i = 0; i < slept.size() + MostFramesAfterTheTimer; ++i) {
        if (i >= slept.size() && idle.NextWait() > 0.0) {
            break;
        }
        if (std::optional<int> end =
                Step({}, screen, i < slept.size() ? slept[i] : timer.NextFrame())) {
            return end;
        }
    }
    return std::nullopt;
}

void FrameStep::Tap(Vec2 pixel, ScreenSize screen) {
    // TapAt reports whether the advert took the tap; only an untaken one goes on to the game.
    if (!_runner.GetHouseAdvert().TapAt(pixel, screen)) {
        _input.TapScreen(pixel, screen);
    }
}

void FrameStep::Scroll(Vec2 pixel, float deltaPixels, ScreenSize screen) {
    if (!_runner.GetHouseAdvert().IsShowing()) {
        _input.ScrollScreen(pixel, deltaPixels, screen);
    }
}
