// WorldPass: the 3D world of a frame through the active camera: shadow depth from the key light,
// the lit meshes, then the world's images and labels blended from the farthest to the nearest.
// World images and labels lie in their object's x-y plane, read along its +x with +y up and face
// its -z: they turn with their object (the authored labels carry the camera's tilt).
#pragma once

#include <optional>
#include <vector>

#include "host/render/ChangedArea.h"
#include "host/render/FrameStats.h"
#include "host/render/GlProgram.h"
#include "host/render/LightRig.h"
#include "host/render/ShadowMap.h"
#include "host/render/SkinTextures.h"
#include "host/render/WorldScene.h"
#include "host/view/CameraRay.h"

class FlatDrawer;
class FontFace;
class MeshLibrary;
class SceneObject;
class SpriteAtlas;

class WorldPass {
public:
    WorldPass(MeshLibrary& meshes, SpriteAtlas& sprites, FontFace& font, FlatDrawer& flats);

    // What the objects put in the world through that view: the camera's part, the lights, the
    // meshes and the flats (the window's size and the background are the caller's).
    WorldScene Resolve(const std::vector<SceneObject*>& objects, const CameraRay& view,
                       Vec3 cameraPosition) const;
    // Starts making the skins and surfaces that the scene shows and lack textures, on threads.
    void StartSkins(const WorldScene& scene);
    // Compiles the world's programs now, if they are not yet.
    void CompilePrograms();
    // Links the world's programs from that cache's binaries, and keeps theirs there.
    void UseProgramCache(ProgramCache& cache) {
        _meshProgram.UseCache(cache);
        _depthProgram.UseCache(cache);
    }
    // Draws a resolved scene's camera part into the current framebuffer; given boxes, only the
    // pixels inside them, each cleared to the clear colour first (the shadow map is always
    // brought up to date whole).
    void Draw(const WorldScene& scene, FrameStats& stats,
              const std::vector<PixelBox>* boxes = nullptr);
    // The skins and surfaces of patterned materials, for keeping them between runs and making
    // them ahead of the scenes that show them.
    SkinTextures& GetSkins() { return _skins; }
    const SkinTextures& GetSkins() const { return _skins; }
    // Makes the next Draw draw the shadow map whole.
    void ForgetShadows() { _shadowContent.reset(); }
    // The key light's view and projection, fitted around the shadow casters.
    static glm::mat4 FitShadow(const std::vector<WorldMesh>& meshes, const KeyLight& key);

private:
    std::vector<WorldMesh> GatherMeshes(const std::vector<SceneObject*>& objects) const;
    std::vector<WorldFlat> GatherFlats(const std::vector<SceneObject*>& objects,
                                       Vec3 cameraPosition) const;
    void DrawShadows(const std::vector<WorldMesh>& meshes, const glm::mat4& light,
                     FrameStats& stats);
    // Given a box and each mesh's area on the screen, only the meshes that reach into the box.
    void DrawMeshes(const WorldScene& scene, const glm::mat4& light, FrameStats& stats,
                    const PixelBox* box = nullptr,
                    const std::vector<std::optional<PixelBox>>* areas = nullptr);
    void DrawFlats(const WorldScene& scene, FrameStats& stats);

    MeshLibrary& _meshes;
    SpriteAtlas& _sprites;
    FontFace& _font;
    FlatDrawer& _flats;
    GlProgram _meshProgram;
    GlProgram _depthProgram;
    ShadowMap _shadowMap;
    // What the shadow map holds: the casters drawn into it, through that light frame. A frame
    // through the same frame draws again only the texels where its casters differ.
    struct ShadowContent {
        glm::mat4 light{1.0f};
        std::vector<WorldMesh> casters;
    };
    std::optional<ShadowContent> _shadowContent;
    SkinTextures _skins;
};
