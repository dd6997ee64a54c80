// TapInput: what a finger on the screen does to the world. A shown tap blocker of the screen layer
// swallows the tap; otherwise a ray from the scene's active camera reaches the nearest tappable
// collider, and every enabled behaviour of that object gets OnTap. Screen controls are pressed
// before this, by the window and the scripts.
#pragma once

#include "host/view/CameraRay.h"
#include "platform/ScreenRect.h"

class Camera;
class SceneObject;
class SceneRunner;

struct TapResult {
    enum class Outcome {
        // The object's behaviours got OnTap.
        Tapped,
        // A shown blocker took the tap.
        Blocked,
        // The ray reached no tappable collider, or the point was off the screen.
        Missed,
        // The scene has no active camera to aim with.
        NoCamera,
    };
    Outcome outcome = Outcome::Missed;
    SceneObject* object = nullptr;
};

class TapInput {
public:
    explicit TapInput(SceneRunner& runner);

    // The drawable size of the window, in pixels; taps are given in the same pixels.
    void SetScreenSize(ScreenSize size) { _screen = size; }
    ScreenSize GetScreenSize() const { return _screen; }

    // A tap at that pixel, from the top left corner with y down.
    TapResult TapScreen(Vec2 pixel);
    // A finger on that object: a tap where the centre of its collider (or, without one, its
    // position) appears, so that whatever lies in front of it is what gets tapped.
    TapResult TapObject(const SceneObject& object);

private:
    // The first active camera of the scene in creation order, or null.
    Camera* FindActiveCamera() const;
    bool IsBlockerShown() const;

    SceneRunner& _runner;
    ScreenSize _screen;
};
