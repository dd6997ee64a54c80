// Drawing and presenting frames, and keeping one as a PNG.
#include "host/window/FramePresenter.h"

#include <GLES3/gl3.h>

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

void FramePresenter::Present(SceneRunner& runner) {
    if (_headless) {
        return;
    }
    if (!_presented) {
        _renderer.KeepNoWorldNextFrame();
        _presented = true;
    }
    Draw(runner);
    _window.Present();
#ifndef __EMSCRIPTEN__
    // The browser paces its animation frames itself, and a sleep there would only spin.
    std::this_thread::sleep_for(_pacer.AfterSwap(FramePacer::Clock::now()));
#endif
}

Outcome FramePresenter::Screenshot(SceneRunner& runner, const std::filesystem::path& path) {
    Draw(runner);
    return _renderer.SaveScreenshot(path, _window.GetDrawableWidth(), _window.GetDrawableHeight());
}

void FramePresenter::WaitUntilDrawn() const {
    glFinish();
}
