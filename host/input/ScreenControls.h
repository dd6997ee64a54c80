// ScreenControls: what a finger does on the screen layer: the topmost shown button or switch under
// it takes the tap (a greyed button takes it too, and does nothing), before anything in the world.
#pragma once

#include "host/view/CameraRay.h"
#include "platform/ScreenRect.h"

class SceneRunner;

class ScreenControls {
public:
    explicit ScreenControls(SceneRunner& runner) : _runner(runner) {}

    // True when a control was under the pixel (pixels from the top left, y down).
    bool TapAt(Vec2 pixel, ScreenSize screen);
    // Whether a shown blocker drawn over the control covers its centre, so that a finger there
    // reaches the blocker instead.
    bool IsCovered(const SceneObject& control, ScreenSize screen) const;

private:
    SceneRunner& _runner;
};
