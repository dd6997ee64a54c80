// ScrollViewport: the window-pixel side of a ScrollView, shared by the drawing and the fingers so
// that both clip and move the scrolled children the same way.
#pragma once

#include <optional>

#include "host/view/PixelRect.h"

class SceneObject;
class ScrollView;

// The part of the window where the object can be seen through the viewports it lies in; empty for
// an object outside every viewport.
std::optional<PixelRect> ScrollClip(const SceneObject& object, int widthPixels, int heightPixels);
// In reference units, from the viewport's top down to the lowest shown rectangle of its content,
// whatever the scroll.
float ScrollContentHeight(const ScrollView& view, int widthPixels, int heightPixels);
// Scrolls by a finger's movement in window pixels (positive shows what lies further down).
void ScrollByPixels(ScrollView& view, float deltaPixels, int widthPixels, int heightPixels);
