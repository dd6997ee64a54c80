// Content height is measured on the rectangles as drawn and the scroll taken back out, so it holds
// for any anchors the content's rows use.
#include "host/view/ScrollViewport.h"

#include <algorithm>

#include "host/view/ScreenRectResolver.h"
#include "platform/SceneObject.h"
#include "platform/ScreenRect.h"
#include "platform/ScrollView.h"

namespace {

// The lowest pixel row (y down) of the shown rectangles of that hierarchy.
float LowestBottom(const SceneObject& object, int widthPixels, int heightPixels, float lowest) {
    // An inactive object hides its whole subtree, so the children are not visited either. An
    // active one without a ScreenRect adds nothing itself, but its children still count.
    if (!object.IsActiveSelf()) {
        return lowest;
    }
    if (object.GetComponent<ScreenRect>() != nullptr) {
        PixelRect rect = ResolveScreenRect(object, widthPixels, heightPixels);
        lowest = std::max(lowest, rect.y + rect.height);
    }
    for (const SceneObject* child : object.GetChildren()) {
        lowest = LowestBottom(*child, widthPixels, heightPixels, lowest);
    }
    return lowest;
}

}  // namespace

std::optional<PixelRect> ScrollClip(const SceneObject& object, int widthPixels, int heightPixels) {
    std::optional<PixelRect> clip;
    // Starts at the parent, so a viewport is not clipped by its own rectangle. Disabled views are
    // passed over, matching the resolver, which does not apply their scroll.
    for (const SceneObject* holder = object.GetParent(); holder != nullptr;
         holder = holder->GetParent()) {
        const ScrollView* view = holder->GetComponent<ScrollView>();
        if (view == nullptr || !view->IsEnabled()) {
            continue;
        }
        PixelRect rect = ResolveScreenRect(*holder, widthPixels, heightPixels);
        // Nested viewports narrow the clip step by step. Where they do not meet the result is a
        // zero-size rectangle, not an empty optional, which would mean no clipping.
        clip = clip ? Intersect(*clip, rect) : rect;
    }
    return clip;
}

float ScrollContentHeight(const ScrollView& view, int widthPixels, int heightPixels) {
    if (view.content == nullptr) {
        return 0.0f;
    }
    PixelRect viewport = ResolveScreenRect(view.GetObject(), widthPixels, heightPixels);
    // Seeding with the viewport's top keeps the distance below from going negative when all
    // content lies above it.
    float lowest = LowestBottom(*view.content, widthPixels, heightPixels, viewport.y);
    // At scale 0.5, with the top at 100, the lowest edge at 900 and scrollY 200, this gives 800 /
    // 0.5 + 200 = 1800. Scrolling 100 further lifts the edge to 850, and 1500 + 300 is 1800 again.
    return (lowest - viewport.y) / ResolveScreenScale(view.GetObject(), widthPixels, heightPixels) +
           view.scrollY;
}

void ScrollByPixels(ScrollView& view, float deltaPixels, int widthPixels, int heightPixels) {
    float scale = ResolveScreenScale(view.GetObject(), widthPixels, heightPixels);
    // A window of zero width gives scale 0, which the divisions below could not take.
    if (scale <= 0.0f) {
        return;
    }
    float viewportHeight = ResolveScreenRect(view.GetObject(), widthPixels, heightPixels).height;
    // All three values go in as reference units: 30 pixels at scale 0.5 are 60 units.
    view.ScrollBy(deltaPixels / scale, ScrollContentHeight(view, widthPixels, heightPixels),
                  viewportHeight / scale);
}
