// ScreenPass: the screen layer over the world: every shown object with a ScreenRect, parents
// before their children and top-level objects in scene order, each drawing its Image (sprite ×
// tint) and then its TextLabel inside its rectangle. Under a Button that is not interactable
// everything is drawn greyed; a Switch that is off is drawn dimmed and struck through; a control
// just pressed (see ButtonPress) is drawn darker and a little smaller for a moment. A TextField is
// drawn as its box (see TextFieldDrawer) under its label, with a caret while it is edited. The
// children of a ScrollView are drawn only inside its rectangle.
#pragma once

#include <optional>
#include <vector>

#include "host/render/FrameStats.h"
#include "host/view/PixelRect.h"

class FlatDrawer;
class FontFace;
class SceneObject;

class ScreenPass {
public:
    ScreenPass(FontFace& font, FlatDrawer& flats) : _font(font), _flats(flats) {}

    void Draw(const std::vector<SceneObject*>& objects, int widthPixels, int heightPixels,
              FrameStats& stats);

private:
    void DrawTree(const SceneObject& object, const std::optional<PixelRect>& clip, int widthPixels,
                  int heightPixels, FrameStats& stats);
    // Limits the next draws to the clip, or lets them cover the window without one.
    static void Clip(const std::optional<PixelRect>& clip, int heightPixels);
    void DrawObject(const SceneObject& object, int widthPixels, int heightPixels,
                    FrameStats& stats);
    // The bar across an off switch.
    void StrikeThrough(const PixelRect& rect, FrameStats& stats);

    FontFace& _font;
    FlatDrawer& _flats;
};
