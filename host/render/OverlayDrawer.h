// OverlayDrawer: the labels of an overlay pass, each placed in its pixel rectangle by its style's
// alignment at its font size in pixels, over everything else in the frame.
#pragma once

#include <vector>

#include "host/overlay/OverlayPass.h"
#include "host/render/FrameStats.h"

class FlatDrawer;
class FontFace;

class OverlayDrawer {
public:
    OverlayDrawer(FontFace& font, FlatDrawer& flats) : _font(font), _flats(flats) {}

    void Draw(const std::vector<OverlayLabel>& labels, int widthPixels, int heightPixels,
              FrameStats& stats);

private:
    FontFace& _font;
    FlatDrawer& _flats;
};
