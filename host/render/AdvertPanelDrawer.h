// AdvertPanelDrawer: the house advert's full-screen panel as art/AdvertContent has it, drawn over
// everything else in the frame: a card with the title, a line, the countdown and the close control.
#pragma once

#include <string_view>

#include "host/adverts/AdvertPanelLayout.h"
#include "host/render/ScreenScene.h"
#include "platform/Color.h"

class FontFace;

class AdvertPanelDrawer {
public:
    explicit AdvertPanelDrawer(const FontFace& font) : _font(font) {}

    // Adds the panel's draws to the scene; countdown: the whole seconds left until the reward, as
    // the panel shows them.
    void Resolve(int countdown, ScreenScene& scene) const;

private:
    static void Fill(const PixelRect& rect, Color color, ScreenScene& scene);
    void Write(const PixelRect& rect, std::string_view text, float fontSize, Color color,
               ScreenScene& scene) const;

    const FontFace& _font;
};
