// WorldPass: the 3D world of a frame through the active camera: shadow depth from the key light,
// the lit meshes, then the world's images and labels blended from the farthest to the nearest.
// World images and labels lie in their object's x-y plane, read along its +x with +y up and face
// its -z: they turn with their object (the authored labels carry the camera's tilt).
#pragma once

#include <vector>

#include "host/input/CameraRay.h"
#include "host/render/FrameStats.h"
#include "host/render/GlProgram.h"
#include "host/render/LightRig.h"
#include "host/render/ShadowMap.h"
#include "host/render/SkinTextures.h"

class FlatDrawer;
class FontFace;
class MeshLibrary;
class SceneObject;
class SpriteAtlas;

class WorldPass {
public:
    WorldPass(MeshLibrary& meshes, SpriteAtlas& sprites, const FontFace& font, FlatDrawer& flats);

    void Draw(const std::vector<SceneObject*>& objects, const CameraRay& view, Vec3 cameraPosition,
              FrameStats& stats);

private:
    struct MeshDraw;

    std::vector<MeshDraw> GatherMeshes(const std::vector<SceneObject*>& objects) const;
    // The key light's view and projection, fitted around the shadow casters.
    glm::mat4 FitShadow(const std::vector<MeshDraw>& draws, const KeyLight& key) const;
    void DrawShadows(const std::vector<MeshDraw>& draws, const glm::mat4& light, FrameStats& stats);
    void DrawMeshes(const std::vector<MeshDraw>& draws, const CameraRay& view, Vec3 cameraPosition,
                    const LightSet& lights, const glm::mat4& light, FrameStats& stats);
    void DrawFlats(const std::vector<SceneObject*>& objects, const CameraRay& view,
                   Vec3 cameraPosition, FrameStats& stats);

    MeshLibrary& _meshes;
    SpriteAtlas& _sprites;
    const FontFace& _font;
    FlatDrawer& _flats;
    GlProgram _meshProgram;
    GlProgram _depthProgram;
    ShadowMap _shadowMap;
    SkinTextures _skins;
};
