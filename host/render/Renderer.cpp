// One frame: the camera's clear, the world and its particles, the screen layer, the overlay; the
// counters cover all of it.
#include "host/render/Renderer.h"

#include <chrono>
#include <optional>
#include <utility>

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

}  // namespace

Renderer::Renderer()
    : _font(FontFace::GameFonts()),
      _sprites(_font),
      _flats(_sprites, _font),
      _world(_meshes, _sprites, _font, _flats),
      _particles(_flats),
      _screen(_font, _flats),
      _overlay(_font, _flats),
      _advertPanel(_font, _flats) {}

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
    // One skin painted ahead a frame: its upload costs a few milliseconds.
    _world.GetSkins().UploadAhead(1);
    _font.StartFrame();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, widthPixels, heightPixels);
    glDepthMask(GL_TRUE);
    const Camera* camera = FindCamera(objects);
    const bool drawable = widthPixels > 0 && heightPixels > 0;
    std::optional<CameraRay> view;
    WorldScene scene;
    if (camera != nullptr && drawable) {
        view = CameraRay::Of(*camera, {widthPixels, heightPixels});
        scene = _world.Resolve(objects, *view, camera->GetObject().GetPosition());
        // The new skins are read or painted on threads while the GL compiles what the frame
        // draws with (all of it, the first time).
        _world.StartSkins(scene);
    }
    _world.CompilePrograms();
    _flats.CompileProgram();
    scene.widthPixels = widthPixels;
    scene.heightPixels = heightPixels;
    if (camera != nullptr) {
        scene.background = camera->background;
    }

    if (particles.empty() && _kept.Shows(scene)) {
        _kept.Restore();
        ++_stats.worldPassesReused;
    } else {
        // Where only a few things moved, the rest of the kept picture stands as it is.
        std::optional<std::vector<PixelBox>> clip;
        if (particles.empty() && _kept.GetScene() != nullptr) {
            clip = FindChangedArea(*_kept.GetScene(), scene, _meshes);
        }
        const Color background = scene.background;
        glClearColor(background.r / 255.0f, background.g / 255.0f, background.b / 255.0f, 1.0f);
        if (clip.has_value()) {
            // The world pass clears each box as it draws it.
            _kept.Restore();
            ++_stats.worldPassesClipped;
        } else {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        if (view.has_value()) {
            _world.Draw(scene, _stats, clip ? &*clip : nullptr);
            _particles.Draw(particles, *view, scene.eye, _stats);
        }
        // A picture with particles in is not the world's alone; the one kept before them still is.
        if (particles.empty() && _keepWorld) {
            _kept.Keep(std::move(scene), clip ? &*clip : nullptr);
        } else if (!_keepWorld) {
            _kept.Forget();
        }
    }
    if (drawable) {
        _screen.Draw(objects, widthPixels, heightPixels, _stats);
    }
    _keepWorld = true;
    _stats.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::DrawOverlay(const std::vector<OverlayLabel>& labels, int widthPixels,
                           int heightPixels) {
    auto start = std::chrono::steady_clock::now();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, widthPixels, heightPixels);
    _overlay.Draw(labels, widthPixels, heightPixels, _stats);
    _stats.cpuMilliseconds +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::DrawAdvertPanel(int countdown, int widthPixels, int heightPixels) {
    _advertPanel.Draw(countdown, widthPixels, heightPixels, _stats);
}

Outcome Renderer::SaveScreenshot(const std::filesystem::path& path, int widthPixels,
                                 int heightPixels) const {
    return WritePng(ReadBackBuffer(widthPixels, heightPixels), path);
}
