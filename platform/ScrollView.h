// ScrollView: a viewport of the screen layer. Its object's rectangle clips the children, and the
// content (one child, such as a score sheet's grid) slides up by scrollY to show what lies below.
#pragma once

#include <algorithm>

#include "platform/Component.h"

class SceneObject;

// A scroll kept between the content's top (0) and the point where its bottom meets the viewport's
// bottom; content shorter than the viewport does not scroll.
inline float ClampScroll(float scrollY, float contentHeight, float viewportHeight) {
    return std::clamp(scrollY, 0.0f, std::max(0.0f, contentHeight - viewportHeight));
}

class ScrollView : public Component {
public:
    // The child that scrolls; its extent below the viewport's top is the content height.
    SceneObject* content = nullptr;
    // How far the children have moved up, in reference units.
    float scrollY = 0.0f;

    // Positive deltas show what lies further down.
    void ScrollBy(float delta, float contentHeight, float viewportHeight) {
        scrollY = ClampScroll(scrollY + delta, contentHeight, viewportHeight);
    }
};
