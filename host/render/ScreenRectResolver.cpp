// Resolves anchors bottom-up (y up, as authored) and turns the result into window pixels (y down)
// only at the end.
#include "host/render/ScreenRectResolver.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/ScreenRect.h"
#include "platform/ScrollView.h"

namespace {

// A rectangle with y up from the bottom of the window.
struct UpRect {
    float left;
    float bottom;
    float width;
    float height;
};

// Works down from the window by recursion: each rectangle is placed in its parent's resolved one.
// The same scale goes to every level and is not multiplied along the way.
UpRect Resolve(const SceneObject& object, int widthPixels, int heightPixels, float scale) {
    const ScreenRect* rect = object.GetComponent<ScreenRect>();
    UpRect window{0.0f, 0.0f, static_cast<float>(widthPixels), static_cast<float>(heightPixels)};
    if (rect == nullptr) {
        return window;
    }
    const SceneObject* holder = object.GetParent();
    // Objects without a ScreenRect are passed over, so their own position and scale do not count.
    while (holder != nullptr && holder->GetComponent<ScreenRect>() == nullptr) {
        holder = holder->GetParent();
    }
    UpRect parent = holder != nullptr ? Resolve(*holder, widthPixels, heightPixels, scale) : window;
    Vec3 local = object.GetLocalPosition();
    Vec3 stretch = object.GetLocalScale();
    float width = rect->size.x * stretch.x * scale;
    float height = rect->size.y * stretch.y * scale;
    float centerX =
        parent.left + rect->anchor.x * parent.width + (rect->offset.x + local.x) * scale;
    // Only the direct holder's scroll is added; deeper descendants move because their parent's
    // rectangle already has.
    float scrolled = 0.0f;
    if (const ScrollView* view = holder != nullptr ? holder->GetComponent<ScrollView>() : nullptr;
        view != nullptr && view->IsEnabled()) {
        scrolled = view->scrollY;
    }
    // With a parent from 0 to 960, an anchor of 0.5, an offset of 100 and a scale of 0.5, the
    // centre is at 530; a scrollY of 40 raises it to 550.
    float centerY = parent.bottom + rect->anchor.y * parent.height +
                    (rect->offset.y + local.y + scrolled) * scale;
    return {centerX - width / 2, centerY - height / 2, width, height};
}

}  // namespace

float ScreenScale(int widthPixels, int heightPixels) {
    return std::min(static_cast<float>(widthPixels) / ScreenReferenceWidth,
                    static_cast<float>(heightPixels) / ScreenReferenceHeight);
}

PixelRect ResolveScreenRect(const SceneObject& object, int widthPixels, int heightPixels) {
    // The top edge becomes y: in a window 960 high, a bottom of 100 and a height of 50 give 810.
    UpRect up = Resolve(object, widthPixels, heightPixels, ScreenScale(widthPixels, heightPixels));
    return {up.left, static_cast<float>(heightPixels) - (up.bottom + up.height), up.width,
            up.height};
}
