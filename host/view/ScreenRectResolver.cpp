// Resolves anchors bottom-up (y up, as authored) and turns the result into window pixels (y down)
// only at the end.

#include <algorithm>
#include <cmath>

#include "host/view/ScreenRectResolver.h"
#include "platform/SceneObject.h"
#include "platform/ScreenRect.h"
#include "platform/ScrollView.h"

namespace {

// A rectangle with y up from the bottom of the window, the scale its contents are laid out at,
// and whether it is the whole window (as a top-level rectangle's parent is).
struct UpRect {
    float left;
    float bottom;
    float width;
    float height;
    float scale;
    bool wholeWindow;
};

// Tests the authored size, before the object's local scale, and needs both sides: 1080 × 400 does
// not count as covering.
bool CoversReference(const ScreenPlacement& place) {
    return place.size.x >= ScreenReferenceWidth && place.size.y >= ScreenReferenceHeight;
}

ScreenPlacement PlacementIn(const ScreenRect& rect, int widthPixels, int heightPixels) {
    if (widthPixels > heightPixels && rect.widePlacement) {
        return *rect.widePlacement;
    }
    return {rect.anchor, rect.offset, rect.size};
}

// Works outwards first: the nearest ancestor with a ScreenRect is resolved by recursion and this
// rectangle is placed inside the result. Ancestors without a ScreenRect are skipped, so their
// local positions and scales have no effect.
UpRect Resolve(const SceneObject& object, int widthPixels, int heightPixels) {
    const ScreenRect* rect = object.GetComponent<ScreenRect>();
    UpRect window{0.0f,
                  0.0f,
                  static_cast<float>(widthPixels),
                  static_cast<float>(heightPixels),
                  ScreenScale(widthPixels, heightPixels),
                  true};
    if (rect == nullptr) {
        return window;
    }
    const SceneObject* holder = object.GetParent();
    while (holder != nullptr && holder->GetComponent<ScreenRect>() == nullptr) {
        holder = holder->GetParent();
    }
    UpRect parent = holder != nullptr ? Resolve(*holder, widthPixels, heightPixels) : window;
    const ScreenPlacement place = PlacementIn(*rect, widthPixels, heightPixels);
    // The parent is passed on whole, wholeWindow included, so children of a full-size rectangle on
    // the window are still shrunk to fit as top-level ones are. Its own anchor, offset and local
    // transform are ignored.
    if (CoversReference(place)) {
        return parent;
    }
    Vec3 local = object.GetLocalPosition();
    Vec3 stretch = object.GetLocalScale();
    float scale = parent.scale;
    float width = place.size.x * stretch.x * scale;
    float height = place.size.y * stretch.y * scale;
    // In a 1080 × 1920 window a 1200 × 960 panel gets fit = min(0.9, 2) = 0.9 and becomes 1080 ×
    // 864. The scale shrinks too, since the offset below and the children use it.
    if (parent.wholeWindow && (width > parent.width || height > parent.height)) {
        float fit = std::min(parent.width / width, parent.height / height);
        scale *= fit;
        width *= fit;
        height *= fit;
    }
    float centerX =
        parent.left + place.anchor.x * parent.width + (place.offset.x + local.x) * scale;
    float scrolled = 0.0f;
    // Only the direct holder's scroll is added. Deeper descendants already move with their
    // parent's rectangle, so adding it again would shift them twice.
    if (const ScrollView* view = holder != nullptr ? holder->GetComponent<ScrollView>() : nullptr;
        view != nullptr && view->IsEnabled()) {
        scrolled = view->scrollY;
    }
    float centerY = parent.bottom + place.anchor.y * parent.height +
                    (place.offset.y + local.y + scrolled) * scale;
    return {centerX - width / 2, centerY - height / 2, width, height, scale, false};
}

}  // namespace

float ScreenScale(int widthPixels, int heightPixels) {
    float widthRatio = static_cast<float>(widthPixels) / ScreenReferenceWidth;
    float heightRatio = static_cast<float>(heightPixels) / ScreenReferenceHeight;
    // At 1920 × 1080 the ratios are about 1.78 and 0.5625, whose geometric mean is 1; at 540 ×
    // 1920 the width ratio 0.5 wins over about 0.71.
    return std::min(widthRatio, std::sqrt(widthRatio * heightRatio));
}

PixelRect ResolveScreenRect(const SceneObject& object, int widthPixels, int heightPixels) {
    UpRect up = Resolve(object, widthPixels, heightPixels);
    // The top edge is bottom + height when y points up, so that sum is what gets flipped.
    return {up.left, static_cast<float>(heightPixels) - (up.bottom + up.height), up.width,
            up.height};
}

float ResolveScreenScale(const SceneObject& object, int widthPixels, int heightPixels) {
    return Resolve(object, widthPixels, heightPixels).scale;
}
