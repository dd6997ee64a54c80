// ScreenPass: the screen layer over the world: every shown object with a ScreenRect, parents
// before their children and top-level objects in scene order, each drawing its Image (sprite ×
// tint) and then its TextLabel inside its rectangle. Under a Button that is not interactable
// everything is drawn greyed; a Switch that is off is drawn dimmed.
#pragma once

#include <vector>

#include "host/render/FrameStats.h"

class FlatDrawer;
class FontFace;
class SceneObject;

class ScreenPass {
public:
    ScreenPass(const FontFace& font, FlatDrawer& flats) : _font(font), _flats(flats) {}

    void Draw(const std::vector<SceneObject*>& objects, int widthPixels, int heightPixels,
              FrameStats& stats);

private:
    void DrawTree(const SceneObject& object, int widthPixels, int heightPixels, FrameStats& stats);
    void DrawObject(const SceneObject& object, int widthPixels, int heightPixels,
                    FrameStats& stats);

    const FontFace& _font;
    FlatDrawer& _flats;
};
