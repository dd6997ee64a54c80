// ScreenPass: the screen layer over the world: every shown object with a ScreenRect, parents
// before their children and top-level objects in scene order, each drawing its Image (sprite ×
// tint) and then its TextLabel inside its rectangle. Under a Button that is not interactable
// everything is drawn greyed; a Switch that is off is drawn dimmed and struck through; a control
// just pressed (see ButtonPress) is drawn darker and a little smaller for a moment. A TextField is
// drawn as its box (see TextFieldDrawer) under its label, with a caret while it is edited. The
// children of a ScrollView are drawn only inside its rectangle. It resolves all this into the
// frame's screen scene, which FlatDrawer draws.
#pragma once

#include <optional>
#include <vector>

#include "host/render/ScreenScene.h"
#include "host/view/PixelRect.h"

class FontFace;
class SceneObject;

class ScreenPass {
public:
    explicit ScreenPass(const FontFace& font) : _font(font) {}

    // Adds the screen layer's draws to the scene.
    void Resolve(const std::vector<SceneObject*>& objects, ScreenScene& scene) const;

private:
    void ResolveTree(const SceneObject& object, const std::optional<PixelRect>& clip,
                     ScreenScene& scene) const;
    // The scissor box of the clip, or none to let draws cover the window.
    static std::optional<PixelBox> Clip(const std::optional<PixelRect>& clip, int heightPixels);
    void ResolveObject(const SceneObject& object, const std::optional<PixelBox>& clip,
                       ScreenScene& scene) const;
    // The bar across an off switch.
    static void StrikeThrough(const PixelRect& rect, const std::optional<PixelBox>& clip,
                              ScreenScene& scene);

    const FontFace& _font;
};
