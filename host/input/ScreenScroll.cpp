// Viewports are searched topmost first, as the controls are, and a viewport seen only through
// another one counts only where it shows.
#include "host/input/ScreenScroll.h"

#include <vector>

#include "host/scene/SceneRunner.h"
#include "host/view/ScreenRectResolver.h"
#include "host/view/ScrollViewport.h"
#include "platform/SceneObject.h"
#include "platform/ScrollView.h"

bool ScreenScroll::ScrollAt(Vec2 pixel, float deltaPixels, ScreenSize screen) {
    std::vector<SceneObject*> objects = _runner.GetObjects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        SceneObject& object = **it;
        auto* view = object.GetComponent<ScrollView>();
        if (view == nullptr || !view->IsEnabled() || !object.IsActive()) {
            continue;
        }
        PixelRect rect = ResolveScreenRect(object, screen.width, screen.height);
        std::optional<PixelRect> clip = ScrollClip(object, screen.width, screen.height);
        if (!rect.Contains(pixel) || (clip && !clip->Contains(pixel))) {
            continue;
        }
        ScrollByPixels(*view, deltaPixels, screen.width, screen.height);
        return true;
    }
    return false;
}
