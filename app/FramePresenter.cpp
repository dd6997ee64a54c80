// Drawing and presenting frames, and keeping one as a PNG.
#include "app/FramePresenter.h"

#include "host/scene/SceneRunner.h"
#include "host/window/SdlWindow.h"

// Draws the runner's objects at the window's current drawable size, then shows or saves the
// picture; a headless run skips the showing.
FramePresenter::FramePresenter(SdlWindow& window, bool headless)
    : _window(window), _headless(headless) {}

void FramePresenter::Draw(const SceneRunner& runner) {
    _renderer.Draw(runner.GetObjects(), _window.GetDrawableWidth(), _window.GetDrawableHeight());
}

void FramePresenter::Present(const SceneRunner& runner) {
    if (_headless) {
        return;
    }
    Draw(runner);
    _window.Present();
}

std::string FramePresenter::Screenshot(const SceneRunner& runner,
                                       const std::filesystem::path& path) {
    // Draws afresh, since Present draws nothing in a headless run. The result is empty on success
    // and otherwise says which file failed.
    Draw(runner);
    if (!_renderer.SaveScreenshot(path, _window.GetDrawableWidth(), _window.GetDrawableHeight())) {
        return "cannot write " + path.string();
    }
    return "";
}
