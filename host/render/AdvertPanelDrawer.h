// AdvertPanelDrawer: the house advert's full-screen panel as art/AdvertContent has it, drawn over
// everything else in the frame: a card with the title, a line, the countdown and the close control.
#pragma once

#include <string_view>

#include "host/adverts/AdvertPanelLayout.h"
#include "host/render/FrameStats.h"
#include "platform/Color.h"

class FlatDrawer;
class FontFace;

class AdvertPanelDrawer {
public:
    AdvertPanelDrawer(FontFace& font, FlatDrawer& flats) : _font(font), _flats(flats) {}

    // countdown: the whole seconds left until the reward, as the panel shows them.
    void Draw(int countdown, int widthPixels, int heightPixels, FrameStats& stats);

private:
    void Fill(const PixelRect& rect, Color color, FrameStats& stats);
    void Write(const PixelRect& rect, std::string_view text, float fontSize, Color color,
               FrameStats& stats);

    FontFace& _font;
    FlatDrawer& _flats;
};
