// AdvertPanelLayout: where the parts of the house advert's panel sit in a window, in pixels from
// the top left; drawing and hit-testing share it so that the close control is where it is seen.
#pragma once

#include "host/view/CameraRay.h"
#include "host/view/PixelRect.h"

struct AdvertPanelLayout {
    PixelRect screen;
    PixelRect card;
    PixelRect title;
    PixelRect line;
    PixelRect countdown;
    PixelRect close;
    // Font sizes in pixels.
    float titleSize = 0.0f;
    float lineSize = 0.0f;
    float countdownSize = 0.0f;
    float closeSize = 0.0f;

    static AdvertPanelLayout Of(ScreenSize screen);
};
