// OverlayPass: one pass of the immediate-mode overlay. It gives the behaviours the window's size,
// runs their OnOverlay hooks and keeps the labels they draw for the renderer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Overlay.h"

class SceneRunner;

struct OverlayLabel {
    OverlayRect rect;
    std::string text;
    TextStyle style;
};

class OverlayPass final : public Overlay {
public:
    // Forgets the last pass's labels, then runs the hooks for a window of that many pixels.
    void Run(SceneRunner& runner, int width, int height);

    int GetScreenWidth() const override { return _width; }
    int GetScreenHeight() const override { return _height; }
    void Label(OverlayRect rect, std::string_view text, const TextStyle& style) override;

    // The labels of the last pass, in the order they were drawn.
    const std::vector<OverlayLabel>& GetLabels() const { return _labels; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<OverlayLabel> _labels;
};
