// FramePresenter: puts the scene on the window. A window shows every frame that differs from the
// one it shows; a headless run draws only the frames somebody asks to keep, since nobody sees the
// others. Each frame is the scene, its particles and then the labels of one overlay pass.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "host/Fault.h"
#include "host/overlay/OverlayPass.h"
#include "host/render/Renderer.h"
#include "host/window/FramePacer.h"

class SceneRunner;
class SdlWindow;

class FramePresenter {
public:
    // Needs the window's GL context to be current.
    FramePresenter(SdlWindow& window, bool headless);

    // Draws and shows the frame as the scene is now (windowed runs only), never sooner than one
    // refresh of the display after the last; a frame whose picture is the one the window shows
    // is neither drawn nor shown again, but waits its turn all the same. True when it showed one.
    bool Present(SceneRunner& runner);
    // Keeps the painted skins and surfaces in that file between runs.
    void UseArtCache(const std::filesystem::path& file) { _renderer.UseArtCache(file); }
    // Keeps the GL's binaries of the programs in that file between runs.
    void UseProgramCache(const std::filesystem::path& file) { _renderer.UseProgramCache(file); }
    // Paints those dice's skins on a thread for the scenes to come (see Renderer::PaintAhead).
    void PaintAhead(std::vector<Material> dice) { _renderer.PaintAhead(std::move(dice)); }
    // Returns once the GL has finished drawing the frames given to it.
    void WaitUntilDrawn() const;
    // Draws the frame as the scene is now and writes it as a PNG.
    [[nodiscard]] Outcome Screenshot(SceneRunner& runner, const std::filesystem::path& path);

private:
    // The overlay pass runs the behaviours' hooks, so it needs the runner itself.
    void Draw(SceneRunner& runner);

    SdlWindow& _window;
    bool _headless;
    // How many of the window's first two frames have been presented.
    int _firstFrames = 0;
    FramePacer _pacer;
    Renderer _renderer;
    OverlayPass _overlay;
};
