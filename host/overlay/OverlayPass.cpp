// The overlay's labels are kept as plain data so that the renderer draws them after the scene.
#include "host/overlay/OverlayPass.h"

#include "host/scene/SceneRunner.h"

void OverlayPass::Run(SceneRunner& runner, int width, int height) {
    _labels.clear();
    _width = width;
    _height = height;
    runner.RunOverlay(*this);
}

void OverlayPass::Label(OverlayRect rect, std::string_view text, const TextStyle& style) {
    _labels.push_back({rect, std::string(text), style});
}
