// KeptPicture: the world picture of the last frame that drew one, copied out of the back buffer
// before the screen layer went on top, with the world scene it shows. A later frame with an equal
// world scene puts the copy back instead of drawing the world again. The copy lives in a
// framebuffer of its own because the back buffer's content after a swap is undefined. The
// renderer keeps a second one of the whole frame, screen layer and all, keyed by its world.
#pragma once

#include <optional>

#include "host/render/ChangedArea.h"
#include "host/render/GlFramebuffer.h"
#include "host/render/WorldScene.h"

class KeptPicture {
public:
    // True when it holds the picture of a scene equal to that one.
    bool Shows(const WorldScene& scene) const { return _scene.has_value() && *_scene == scene; }
    // Copies the back buffer, as large as the scene's window, as that scene's picture; forgets
    // the old one either way. Given the boxes outside which the back buffer still shows the
    // picture held, only the boxes are copied.
    void Keep(WorldScene scene, const std::vector<PixelBox>* changed = nullptr);
    // Copies the picture into the back buffer, whose size must be that of its scene; given
    // boxes, only those, over what the frame has drawn so far.
    void Restore(const std::vector<PixelBox>* within = nullptr) const;
    void Forget() { _scene.reset(); }
    // The scene whose picture it holds, if any.
    const WorldScene* GetScene() const { return _scene ? &*_scene : nullptr; }

private:
    // Storage for a picture of that size; false when the GL cannot give it.
    bool Fit(int widthPixels, int heightPixels);
    PixelBox Whole() const { return {0, 0, _widthPixels, _heightPixels}; }

    GlFramebuffer _framebuffer;
    GlRenderbuffer _color;
    int _widthPixels = 0;
    int _heightPixels = 0;
    std::optional<WorldScene> _scene;
};
