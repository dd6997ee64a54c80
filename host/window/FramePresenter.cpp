// Drawing and presenting frames, and keeping one as a PNG.
#include "host/window/FramePresenter.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <optional>
#include <thread>

#include "host/scene/SceneRunner.h"
#include "host/window/SdlWindow.h"

FramePresenter::FramePresenter(SdlWindow& window, bool headless)
    : _window(window), _headless(headless), _pacer(window.GetRefreshRate()) {}

void FramePresenter::Draw(SceneRunner& runner) {
    const int width = _window.GetDrawableWidth();
    const int height = _window.GetDrawableHeight();
    _renderer.Draw(runner.GetObjects(), runner.GetAnimation().GetParticles(), width, height);
    _overlay.Run(runner, width, height);
    _renderer.DrawOverlay(_overlay.GetLabels(), width, height);
    if (const HouseAdvert& advert = runner.GetHouseAdvert(); advert.IsShowing()) {
        _renderer.DrawAdvertPanel(advert.GetCountdownNumber(), width, height);
    }
}

bool FramePresenter::Present(SceneRunner& runner) {
    if (_headless) {
        return false;
    }
    if (_window.TakeExposed()) {
        _renderer.ForgetFrame();
    }
    // The window's first frame waits for none of the world's drawing code, and its second for
    // none of the kept picture's copying code: each frame builds a part of it.
    if (_firstFrames == 0) {
        _renderer.LeaveOutWorldNextFrame();
    } else if (_firstFrames == 1) {
        _renderer.KeepNoWorldNextFrame();
    }
    _firstFrames = std::min(_firstFrames + 1, 2);
    const int width = _window.GetDrawableWidth();
    const int height = _window.GetDrawableHeight();
    _overlay.Run(runner, width, height);
    const HouseAdvert& advert = runner.GetHouseAdvert();
    const bool drawn = _renderer.DrawFrame(
        runner.GetObjects(), runner.GetAnimation().GetParticles(), _overlay.GetLabels(),
        advert.IsShowing() ? std::optional<int>(advert.GetCountdownNumber()) : std::nullopt, width,
        height);
    if (drawn) {
        _window.Present();
    }
#ifndef __EMSCRIPTEN__
    // The browser paces its animation frames itself, and a sleep there would only spin. A frame
    // not shown is paced as one shown, so that the game's time runs as it would.
    std::this_thread::sleep_for(_pacer.AfterSwap(FramePacer::Clock::now()));
#endif
    return drawn;
}

Outcome FramePresenter::Screenshot(SceneRunner& runner, const std::filesystem::path& path) {
    Draw(runner);
    return _renderer.SaveScreenshot(path, _window.GetDrawableWidth(), _window.GetDrawableHeight());
}

void FramePresenter::WaitUntilDrawn() const {
    glFinish();
}
