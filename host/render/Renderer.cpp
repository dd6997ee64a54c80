// One frame: the camera's clear, the world and its particles, the screen layer, the overlay; the
// counters cover all of it. Everything over the world is resolved before anything is drawn, so
// that a frame can be found unchanged before it costs any drawing.
#include "host/render/Renderer.h"

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "host/render/ScreenChanges.h"
#include "host/render/Screenshot.h"
#include "host/view/CameraRay.h"
#include "host/view/ScreenRectResolver.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"

namespace {

// The first active camera in scene order, as the taps aim with.
const Camera* FindCamera(const std::vector<SceneObject*>& objects) {
    for (const SceneObject* object : objects) {
        const Camera* camera = object->GetComponent<Camera>();
        if (camera != nullptr && camera->IsEnabled() && object->IsActive()) {
            return camera;
        }
    }
    return nullptr;
}

// Whether the window's back buffer keeps what was drawn into it once shown: in a browser, a canvas
// whose page asked for its drawing buffer to be preserved (app/web/page/quinbo-page.js), as the
// browser itself says; never on the desktop.
bool BackBufferKept() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({
               const gl = Module.canvas && Module.canvas.getContext('webgl2');
               return gl && gl.getContextAttributes().preserveDrawingBuffer ? 1 : 0;
           }) != 0;
#else
    return false;
#endif
}

// The renderer's own CPU time for a frame, from its start until now.
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

Renderer::Renderer()
    : _font(FontFace::GameFonts()),
      _sprites(_font),
      _flats(_sprites, _font),
      _world(_meshes, _sprites, _font, _flats),
      _particles(_flats),
      _screen(_font),
      _overlay(_font),
      _advertPanel(_font),
      _backBufferKept(BackBufferKept()) {}

void Renderer::UseProgramCache(const std::filesystem::path& file) {
    _programCache = std::make_unique<ProgramCache>(file);
    _world.UseProgramCache(*_programCache);
    _flats.UseProgramCache(*_programCache);
}

void Renderer::Draw(const std::vector<SceneObject*>& objects, int widthPixels, int heightPixels) {
    Draw(objects, {}, widthPixels, heightPixels);
}

void Renderer::Draw(const std::vector<SceneObject*>& objects,
                    const std::vector<LiveParticle>& particles, int widthPixels, int heightPixels) {
    auto start = std::chrono::steady_clock::now();
    _stats = {};
    _shown.reset();
    WorldFrame frame = BeginFrame(objects, widthPixels, heightPixels);
    const bool drawable = frame.drawable;
    ScreenScene screen{widthPixels, heightPixels, {}};
    _screen.Resolve(objects, screen);
    DrawWorld(std::move(frame), particles);
    if (drawable) {
        _flats.Draw(screen, _stats);
    }
    _stats.cpuMilliseconds = MillisecondsSince(start);
}

bool Renderer::DrawFrame(const std::vector<SceneObject*>& objects,
                         const std::vector<LiveParticle>& particles,
                         const std::vector<OverlayLabel>& labels,
                         std::optional<int> advertCountdown, int widthPixels, int heightPixels) {
    auto start = std::chrono::steady_clock::now();
    _stats = {};
    const std::size_t glyphs = _font.GetGlyphCount();
    WorldFrame frame = BeginFrame(objects, widthPixels, heightPixels);
    const bool drawable = frame.drawable;
    ScreenScene screen{widthPixels, heightPixels, {}};
    if (drawable) {
        _screen.Resolve(objects, screen);
        _overlay.Resolve(labels, screen);
        if (advertCountdown.has_value()) {
            _advertPanel.Resolve(*advertCountdown, screen);
        }
    }
    if (std::exchange(_leaveOutWorld, false) && drawable) {
        UseClearColor(frame.scene.background);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        _flats.Draw(screen, _stats);
        _composed.Forget();
        _shown.reset();
        _stats.cpuMilliseconds = MillisecondsSince(start);
        return true;
    }
    // Particles are never kept, so a frame with them is always drawn.
    const bool plain = particles.empty();
    const bool screenAsShown = plain && _shown == screen;
    const bool unchanged = screenAsShown && _composed.Shows(frame.scene);
    if (!unchanged) {
        // Where the world changes only in boxes, the last frame's whole picture stands outside
        // them and the screen layer is drawn again only inside; the world's own picture is left
        // as it was, true to the scene it holds. The boxes also hold those of the screen layer's
        // draws that changed, if any.
        std::optional<std::vector<PixelBox>> boxes;
        // Where only the screen layer changed over a world as both kept pictures show it, the
        // last whole picture stands outside the boxes of what changed.
        std::optional<std::vector<PixelBox>> screenBoxes;
        if (screenAsShown) {
            boxes = FindChangedArea(*_composed.GetScene(), frame.scene, _meshes);
        } else if (plain && _shown.has_value() && _composed.GetScene() != nullptr) {
            screenBoxes = FindChangedScreenArea(*_shown, screen, [&](const ScreenDraw& draw) {
                return _flats.Bounds(draw, widthPixels, heightPixels);
            });
            if (screenBoxes.has_value() &&
                !(_composed.Shows(frame.scene) && _kept.Shows(frame.scene))) {
                boxes = FindChangedArea(*_composed.GetScene(), frame.scene, _meshes);
                if (boxes.has_value()) {
                    boxes->insert(boxes->end(), screenBoxes->begin(), screenBoxes->end());
                    boxes =
                        DisjointBoxes(MergeBoxes(std::move(*boxes), widthPixels * heightPixels));
                }
                screenBoxes.reset();
            }
        }
        if (boxes.has_value()) {
            DrawWorldOver(frame, particles, &*boxes, _backBufferKept ? nullptr : &_composed);
            _stats.screenPassesClipped = 1;
            _flats.Draw(screen, _stats, &*boxes);
            _composed.Keep(std::move(frame.scene), &*boxes);
        } else if (screenBoxes.has_value()) {
            DrawScreenChanges(std::move(frame), screen, *screenBoxes);
        } else {
            DrawWorld(std::move(frame), particles);
            if (drawable) {
                _flats.Draw(screen, _stats);
            }
            if (plain && _kept.GetScene() != nullptr) {
                _composed.Keep(*_kept.GetScene());
            } else {
                _composed.Forget();
            }
        }
        // What the window now shows is the last whole picture under this screen scene, if it was
        // kept; a frame that drew new glyphs is drawn once more as later frames would draw it.
        _shown.reset();
        if (_composed.GetScene() != nullptr && _font.GetGlyphCount() == glyphs) {
            _shown = std::move(screen);
        }
    }
    _stats.framesUnchanged = unchanged ? 1 : 0;
    _stats.cpuMilliseconds = MillisecondsSince(start);
    return !unchanged;
}

Renderer::WorldFrame Renderer::BeginFrame(const std::vector<SceneObject*>& objects, int widthPixels,
                                          int heightPixels) {
    // One skin painted ahead a frame: its upload costs a few milliseconds.
    _world.GetSkins().UploadAhead(1);
    _font.StartFrame();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, widthPixels, heightPixels);
    glDepthMask(GL_TRUE);
    const Camera* camera = FindCamera(objects);
    WorldFrame frame;
    frame.drawable = widthPixels > 0 && heightPixels > 0;
    if (camera != nullptr && frame.drawable) {
        frame.view = CameraRay::Of(*camera, {widthPixels, heightPixels});
        frame.scene = _world.Resolve(objects, *frame.view, camera->GetObject().GetPosition());
        // The new skins are read or painted on threads while the GL compiles what the frame
        // draws with (all of it, the first time).
        _world.StartSkins(frame.scene);
    }
    // A frame that leaves out the world waits for none of its programs: the next one builds them.
    if (!_leaveOutWorld) {
        _world.CompilePrograms();
    }
    _flats.CompileProgram();
    frame.scene.widthPixels = widthPixels;
    frame.scene.heightPixels = heightPixels;
    if (camera != nullptr) {
        frame.scene.background = camera->background;
    }
    return frame;
}

void Renderer::DrawWorld(WorldFrame&& frame, const std::vector<LiveParticle>& particles) {
    // Asked for one frame only, whichever way this one is drawn.
    const bool keep = std::exchange(_keepWorld, true);
    if (particles.empty() && _kept.Shows(frame.scene)) {
        _kept.Restore();
        ++_stats.worldPassesReused;
        return;
    }
    // Where only a few things moved, the rest of the kept picture stands as it is.
    std::optional<std::vector<PixelBox>> clip;
    if (particles.empty() && _kept.GetScene() != nullptr) {
        clip = FindChangedArea(*_kept.GetScene(), frame.scene, _meshes);
    }
    DrawWorldOver(frame, particles, clip ? &*clip : nullptr, &_kept);
    // A picture with particles in is not the world's alone; the one kept before them still is.
    if (!keep) {
        _kept.Forget();
    } else if (particles.empty()) {
        _kept.Keep(std::move(frame.scene), clip ? &*clip : nullptr);
    }
}

void Renderer::DrawScreenChanges(WorldFrame&& frame, const ScreenScene& screen,
                                 const std::vector<PixelBox>& boxes) {
    // The world is not drawn, so a request to keep none of it is taken here too.
    _keepWorld = true;
    if (!_backBufferKept) {
        _composed.Restore();
    }
    _kept.Restore(&boxes);
    ++_stats.worldPassesReused;
    _stats.screenChangesClipped = 1;
    _flats.Draw(screen, _stats, &boxes);
    _composed.Keep(std::move(frame.scene), &boxes);
}

void Renderer::DrawWorldOver(const WorldFrame& frame, const std::vector<LiveParticle>& particles,
                             const std::vector<PixelBox>* boxes, const KeptPicture* under) {
    UseClearColor(frame.scene.background);
    if (boxes != nullptr) {
        // The world pass clears each box as it draws it.
        if (under != nullptr) {
            under->Restore();
        }
        ++_stats.worldPassesClipped;
    } else {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (frame.view.has_value()) {
        _world.Draw(frame.scene, _stats, boxes);
        _particles.Draw(particles, *frame.view, frame.scene.eye, _stats);
    }
}

void Renderer::UseClearColor(Color background) {
    glClearColor(background.r / 255.0f, background.g / 255.0f, background.b / 255.0f, 1.0f);
}

void Renderer::DrawOverlay(const std::vector<OverlayLabel>& labels, int widthPixels,
                           int heightPixels) {
    auto start = std::chrono::steady_clock::now();
    _shown.reset();
    DrawOver(widthPixels, heightPixels,
             [&](ScreenScene& screen) { _overlay.Resolve(labels, screen); });
    _stats.cpuMilliseconds += MillisecondsSince(start);
}

void Renderer::DrawAdvertPanel(int countdown, int widthPixels, int heightPixels) {
    _shown.reset();
    DrawOver(widthPixels, heightPixels,
             [&](ScreenScene& screen) { _advertPanel.Resolve(countdown, screen); });
}

void Renderer::DrawOver(int widthPixels, int heightPixels,
                        const std::function<void(ScreenScene&)>& resolve) {
    ScreenScene screen{widthPixels, heightPixels, {}};
    resolve(screen);
    if (screen.draws.empty()) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, widthPixels, heightPixels);
    _flats.Draw(screen, _stats);
}

Outcome Renderer::SaveScreenshot(const std::filesystem::path& path, int widthPixels,
                                 int heightPixels) const {
    return WritePng(ReadBackBuffer(widthPixels, heightPixels), path);
}
