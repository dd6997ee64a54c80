// ScreenScroll: what a wheel or a dragging finger does to the screen layer: the topmost shown
// viewport under it scrolls by the movement.
#pragma once

#include "host/view/CameraRay.h"
#include "platform/ScreenRect.h"

class SceneRunner;

class ScreenScroll {
public:
    explicit ScreenScroll(SceneRunner& runner) : _runner(runner) {}

    // A movement of deltaPixels over the pixel (positive shows what lies further down); true when
    // a viewport was under it.
    bool ScrollAt(Vec2 pixel, float deltaPixels, ScreenSize screen);

private:
    SceneRunner& _runner;
};
