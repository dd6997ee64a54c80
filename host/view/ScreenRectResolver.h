// ScreenRectResolver: where a rectangle of the screen layer lies in the window. The layer is laid
// out on a 1080 × 1920 portrait reference. A window of that shape or narrower scales it to fit its
// width; a wider one (landscape) scales it by the geometric mean of the width and height ratios,
// so that controls keep a readable size instead of shrinking to the height. A top-level rectangle
// anchors to the whole window, a child to its nearest parent rectangle: the centre is the anchor
// point plus (offset + the object's local x and y) × scale, the size is the authored size × the
// object's local scale × scale. Two rules keep the layer whole at any shape: a rectangle authored
// at the whole reference size or larger covers its parent rectangle exactly (blockers, loading
// screens), and a rectangle placed on the whole window that would not fit in it shrinks, with
// everything inside it, until it does (panels). The children of a ScrollView are raised by its
// scrollY. In a window wider than it is tall, a rectangle with a wide placement is placed by it.
#pragma once

#include "host/view/PixelRect.h"

class SceneObject;

inline constexpr float ScreenReferenceWidth = 1080.0f;
inline constexpr float ScreenReferenceHeight = 1920.0f;

// Pixels per reference unit for a window of that size, before any panel shrinks.
float ScreenScale(int widthPixels, int heightPixels);
// The object's rectangle; the whole window for an object without a ScreenRect.
PixelRect ResolveScreenRect(const SceneObject& object, int widthPixels, int heightPixels);
// Pixels per reference unit inside the object's rectangle: less than ScreenScale inside a panel
// that shrank to fit the window.
float ResolveScreenScale(const SceneObject& object, int widthPixels, int heightPixels);
