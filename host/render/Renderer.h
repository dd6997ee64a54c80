// Renderer: draws each frame from the scene as it is, with OpenGL ES 3.0: the world through the
// first active camera (lit meshes with shadows, world images and labels, particles), then the
// screen layer on top, and last the overlay's labels. A frame whose world is resolved the same as
// the last drawn one's, with no live particles, puts back the kept world picture and draws only
// the screen layer and overlay over it (a ticking countdown on a still menu); one in which only
// some meshes or world images changed puts it back and draws the world again only in the box
// where they and their shadows were or are (dice rolling on a board that stands still). Make it
// once the window's GL context is current, and keep it while the context lives.
#pragma once

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "host/Fault.h"
#include "host/render/AdvertPanelDrawer.h"
#include "host/render/FlatDrawer.h"
#include "host/render/FontFace.h"
#include "host/render/FrameStats.h"
#include "host/render/KeptPicture.h"
#include "host/render/MeshLibrary.h"
#include "host/render/OverlayDrawer.h"
#include "host/render/ParticlePass.h"
#include "host/render/ProgramCache.h"
#include "host/render/ScreenPass.h"
#include "host/render/SpriteAtlas.h"
#include "host/render/WorldPass.h"
#include "host/view/PixelRect.h"
#include "platform/Material.h"

class SceneObject;

class Renderer {
public:
    Renderer();

    // Clears to the camera's background (black without a camera) and draws the objects into the
    // window's back buffer of that size.
    void Draw(const std::vector<SceneObject*>& objects, int widthPixels, int heightPixels);
    // The same with the live particles drawn in the world.
    void Draw(const std::vector<SceneObject*>& objects, const std::vector<LiveParticle>& particles,
              int widthPixels, int heightPixels);
    // Draws the labels over the frame that Draw left; its draws count in the frame's stats.
    void DrawOverlay(const std::vector<OverlayLabel>& labels, int widthPixels, int heightPixels);
    // Draws the house advert's panel over the whole frame, with that many seconds left.
    void DrawAdvertPanel(int countdown, int widthPixels, int heightPixels);
    // Writes the back buffer as a PNG; call it after Draw and before the window presents.
    [[nodiscard]] Outcome SaveScreenshot(const std::filesystem::path& path, int widthPixels,
                                         int heightPixels) const;
    const FrameStats& GetLastFrameStats() const { return _stats; }
    // Keeps the painted skins and surfaces in that file between runs (none is kept without it).
    void UseArtCache(const std::filesystem::path& file) { _world.GetSkins().UseCache(file); }
    // Keeps the GL's binaries of its programs in that file between runs, so that a start links
    // them without compiling; call it before the first frame.
    void UseProgramCache(const std::filesystem::path& file);
    // Paints the skins of those dice on a thread, for scenes to come; each frame drawn from now on
    // makes the texture of one that is ready.
    void PaintAhead(std::vector<Material> dice) { _world.GetSkins().PaintAhead(std::move(dice)); }
    bool IsPaintingAhead() const { return _world.GetSkins().IsPaintingAhead(); }
    // Waits for those skins and makes all their textures now.
    void FinishPaintingAhead() { _world.GetSkins().FinishPaintingAhead(); }
    // The next frame keeps no copy of its world picture: the window's first frame, which would
    // otherwise wait for the driver to make its copying code, lets the second frame keep it.
    void KeepNoWorldNextFrame() { _keepWorld = false; }
    // Makes the next frame draw its world in full, shadow map and all, for measuring what that
    // costs.
    void ForgetWorld() {
        _kept.Forget();
        _world.ForgetShadows();
    }

private:
    // Before the programs, which use it while they compile.
    std::unique_ptr<ProgramCache> _programCache;
    FontFace _font;
    SpriteAtlas _sprites;
    MeshLibrary _meshes;
    FlatDrawer _flats;
    WorldPass _world;
    ParticlePass _particles;
    ScreenPass _screen;
    OverlayDrawer _overlay;
    AdvertPanelDrawer _advertPanel;
    KeptPicture _kept;
    bool _keepWorld = true;
    FrameStats _stats;
};
