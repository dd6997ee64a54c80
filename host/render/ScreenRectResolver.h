// ScreenRectResolver: where a rectangle of the screen layer lies in the window. The 1080 × 1920
// reference is scaled uniformly to fit the window (the smaller of the two ratios); a top-level
// rectangle anchors to the whole window, a child to its nearest parent rectangle. The centre is the
// anchor point plus (offset + the object's local x and y) × scale; the size is the authored size
// × the object's local scale × scale. The children of a ScrollView are raised by its scrollY.
#pragma once

#include "host/render/PixelRect.h"

class SceneObject;

inline constexpr float ScreenReferenceWidth = 1080.0f;
inline constexpr float ScreenReferenceHeight = 1920.0f;

// Pixels per reference unit for a window of that size.
float ScreenScale(int widthPixels, int heightPixels);
// The object's rectangle; the whole window for an object without a ScreenRect.
PixelRect ResolveScreenRect(const SceneObject& object, int widthPixels, int heightPixels);
