// OverlayDrawer: the labels of an overlay pass, each placed in its pixel rectangle by its style's
// alignment at its font size in pixels, over everything else in the frame.
#pragma once

#include <vector>

#include "host/overlay/OverlayPass.h"
#include "host/render/ScreenScene.h"

class FontFace;

class OverlayDrawer {
public:
    explicit OverlayDrawer(const FontFace& font) : _font(font) {}

    // Adds the labels' draws to the scene.
    void Resolve(const std::vector<OverlayLabel>& labels, ScreenScene& scene) const;

private:
    const FontFace& _font;
};
