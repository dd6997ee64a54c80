// Renderer: draws each frame from the scene as it is, with OpenGL ES 3.0: the world through the
// first active camera (lit meshes with shadows, world images and labels, particles), then the
// screen layer on top, and last the overlay's labels. A frame whose world is resolved the same as
// the last drawn one's, with no live particles, puts back the kept world picture and draws only
// the screen layer and overlay over it, and where the window shows that world under the last
// screen layer, only inside the boxes of the draws that changed (a ticking countdown on a still
// menu); one in which only some meshes or world images changed puts it back and draws the world
// again only in the box where they and their shadows were or are (dice rolling on a board that
// stands still), and in the boxes of the screen layer's draws that changed with them. A whole
// frame whose world and screen scenes are both the last drawn one's is not drawn at all (the
// window still shows it). Make it once the window's GL context is current, and keep it while the
// context lives.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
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
#include "host/view/CameraRay.h"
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
    // A window's whole frame: the world with its particles, the screen layer, the overlay's
    // labels and, with a countdown, the advert's panel. When all of it is what the last frame
    // that this drew showed, it draws nothing and returns false: the window, not presented
    // again, still shows that picture. Any other drawing in between makes the next one draw.
    [[nodiscard]] bool DrawFrame(const std::vector<SceneObject*>& objects,
                                 const std::vector<LiveParticle>& particles,
                                 const std::vector<OverlayLabel>& labels,
                                 std::optional<int> advertCountdown, int widthPixels,
                                 int heightPixels);
    // Makes the next DrawFrame draw even a picture unchanged: the window has lost what it showed.
    void ForgetFrame() { _shown.reset(); }
    // Whether the window's back buffer still holds the last frame drawn into it once that frame
    // is shown (a browser's canvas made to preserve its drawing buffer; a desktop window's is
    // undefined after a swap): a frame drawn in boxes then leaves the last whole picture in
    // place instead of putting it back. The renderer asks the window itself when it is made.
    void TrustBackBuffer(bool kept) { _backBufferKept = kept; }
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
    // The next DrawFrame shows the screen layer on the world's background alone and the frame
    // after it the world: the window's first frame then waits for no program of the world's,
    // which a software rasterizer builds at its first draw (hundreds of milliseconds when its
    // cache is cold), and the skins that the world shows have that frame to be painted in.
    void LeaveOutWorldNextFrame() { _leaveOutWorld = true; }
    // Makes the next frame draw its world in full, shadow map and all, for measuring what that
    // costs.
    void ForgetWorld() {
        _kept.Forget();
        _world.ForgetShadows();
        _shown.reset();
    }

private:
    // Before the programs, which use it while they compile.
    std::unique_ptr<ProgramCache> _programCache;
    // A frame's world as resolved before drawing it.
    struct WorldFrame {
        WorldScene scene;
        std::optional<CameraRay> view;
        bool drawable = false;
    };

    // The work of every frame up to its resolved world: the skins painted ahead, the font's
    // atlas, the window's framebuffer bound.
    WorldFrame BeginFrame(const std::vector<SceneObject*>& objects, int widthPixels,
                          int heightPixels);
    // The camera's clear, the world and the particles, from the kept world picture where it
    // can, which then holds this frame's world.
    void DrawWorld(WorldFrame&& frame, const std::vector<LiveParticle>& particles);
    // The colour that the next clear fills with.
    static void UseClearColor(Color background);
    // The same drawn whole, or given boxes only inside them over the picture under, which must
    // differ from this frame's world only there (and is put back first, unless it is null: the
    // back buffer holds it).
    void DrawWorldOver(const WorldFrame& frame, const std::vector<LiveParticle>& particles,
                       const std::vector<PixelBox>* boxes, const KeptPicture* under);
    // Puts the last whole picture back, the world's own picture in the boxes, and draws the
    // screen layer again only there: the boxes hold every draw of it that changed, old and new.
    void DrawScreenChanges(WorldFrame&& frame, const ScreenScene& screen,
                           const std::vector<PixelBox>& boxes);
    // Draws over the frame what resolve adds to a screen scene of that size, if anything.
    void DrawOver(int widthPixels, int heightPixels,
                  const std::function<void(ScreenScene&)>& resolve);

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
    bool _leaveOutWorld = false;
    // The last whole picture that DrawFrame drew, world and screen layer, keyed by its world; and
    // its screen scene, while the window shows just that picture.
    KeptPicture _composed;
    std::optional<ScreenScene> _shown;
    bool _backBufferKept = false;
    FrameStats _stats;
};
