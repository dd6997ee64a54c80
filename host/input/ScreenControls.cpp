// Controls are hit-tested against the rectangles the renderer draws them in, topmost first:
// later objects of the scene are drawn over earlier ones, and a shown blocker stops the search. A
// control scrolled out of its viewport is not drawn there, so it takes no tap there either.
#include "host/input/ScreenControls.h"

#include "host/input/ButtonPress.h"
#include "host/scene/SceneRunner.h"
#include "host/view/ScreenRectResolver.h"
#include "host/view/ScrollViewport.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Switch.h"

namespace {

// A shown blocker takes every tap on it, so the controls it covers cannot be reached through it.
bool IsBlockerAt(const SceneObject& object, Vec2 pixel, ScreenSize screen) {
    const Image* image = object.GetComponent<Image>();
    return image != nullptr && image->blocksTaps && image->IsEnabled() && object.IsActive() &&
           object.GetComponent<ScreenRect>() != nullptr &&
           ResolveScreenRect(object, screen.width, screen.height).Contains(pixel);
}

}  // namespace

bool ScreenControls::TapAt(Vec2 pixel, ScreenSize screen) {
    std::vector<SceneObject*> objects = _runner.GetObjects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        SceneObject& object = **it;
        if (IsBlockerAt(object, pixel, screen)) {
            return true;
        }
        auto* button = object.GetComponent<Button>();
        auto* toggle = object.GetComponent<Switch>();
        if ((button == nullptr && toggle == nullptr) || !object.IsActive() ||
            object.GetComponent<ScreenRect>() == nullptr) {
            continue;
        }
        PixelRect rect = ResolveScreenRect(object, screen.width, screen.height);
        std::optional<PixelRect> clip = ScrollClip(object, screen.width, screen.height);
        if (!rect.Contains(pixel) || (clip && !clip->Contains(pixel))) {
            continue;
        }
        bool taken = button != nullptr ? button->Press() : toggle->Flip(!toggle->GetIsOn());
        if (taken) {
            ButtonPress::Mark(object);
        }
        return true;
    }
    return false;
}

bool ScreenControls::IsCovered(const SceneObject& control, ScreenSize screen) const {
    if (control.GetComponent<ScreenRect>() == nullptr) {
        return false;
    }
    const Vec2 centre = ResolveScreenRect(control, screen.width, screen.height).Center();
    std::vector<SceneObject*> objects = _runner.GetObjects();
    for (auto it = objects.rbegin(); it != objects.rend() && *it != &control; ++it) {
        if (IsBlockerAt(**it, centre, screen)) {
            return true;
        }
    }
    return false;
}
