// Meshes are drawn opaque with back faces culled (the camera's mirrored matrices make front faces
// clockwise); flats are drawn two-sided with depth test but no depth writes, so that overlapping
// labels and icons blend over each other.
#include "host/render/WorldPass.h"
#include "host/render/ColorVector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "art/SkinPainter.h"
#include "host/render/FlatDrawer.h"
#include "host/render/FontFace.h"
#include "host/render/MeshLibrary.h"
#include "host/render/ShaderSources.h"
#include "host/render/SpriteAtlas.h"
#include "host/render/TextLayout.h"
#include "host/render/WorldTransform.h"
#include "platform/BoxCollider.h"
#include "platform/Image.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneObject.h"
#include "platform/ScreenRect.h"
#include "platform/TextLabel.h"

namespace {

// Turns scene objects into a WorldScene and draws that scene with OpenGL. Resolve gathers the
// lights, meshes and flats; Draw then prepares the skins, fits the key light's matrix around the
// casters, refreshes the shadow map and draws the meshes, then the flats. One light matrix serves
// both the shadow pass and the mesh pass, so the two agree on where a caster's depth lies. Flats
// come last because they test against the depth the meshes wrote. Between frames, _shadowContent
// remembers what the shadow map holds.
constexpr glm::vec3 Sky{0.46f, 0.47f, 0.52f};
constexpr glm::vec3 Ground{0.22f, 0.2f, 0.19f};
// A textured plane repeats its texture every this many world units.
constexpr float TextureTile = 2.0f;

glm::vec3 ToVec3(Vec3 v) {
    return {v.x, v.y, v.z};
}

// The patterned materials of the scene's meshes: those of dice, and the others.
struct PatternedMaterials {
    // Both lists point into the scene's own meshes, so the scene must outlive this struct and its
    // mesh list must not change meanwhile.
    std::vector<const Material*> dice;
    std::vector<const Material*> surfaces;

    explicit PatternedMaterials(const WorldScene& scene) {
        for (const WorldMesh& draw : scene.meshes) {
            if (draw.material.pattern != SurfacePattern::None) {
                (draw.mesh == "die" ? dice : surfaces).push_back(&draw.material);
            }
        }
    }
};

bool IsShown(const SceneObject& object, const Component& component) {
    return component.IsEnabled() && object.IsActive();
}

// Asked for flats only: GatherMeshes takes meshes without regard to a ScreenRect above them.
bool OnScreenLayer(const SceneObject& object) {
    return object.GetComponentInParent<ScreenRect>() != nullptr;
}

// How the mesh program reads a material's texture (its uSurface).
enum class SurfaceKind { Multiply = 0, PipMask = 1, PaintedDie = 2, WorldPattern = 3 };

}  // namespace

WorldPass::WorldPass(MeshLibrary& meshes, SpriteAtlas& sprites, FontFace& font, FlatDrawer& flats)
    : _meshes(meshes),
      _sprites(sprites),
      _font(font),
      _flats(flats),
      _meshProgram("mesh", MeshVertexShader, MeshFragmentShader),
      _depthProgram("shadow depth", DepthVertexShader, DepthFragmentShader) {}

// Keeps the order of the objects, which DrawMeshes relies on to settle equal depths.
std::vector<WorldMesh> WorldPass::GatherMeshes(const std::vector<SceneObject*>& objects) const {
    std::vector<WorldMesh> draws;
    for (const SceneObject* object : objects) {
        const MeshRenderer* renderer = object->GetComponent<MeshRenderer>();
        if (renderer == nullptr || !IsShown(*object, *renderer)) {
            continue;
        }
        glm::mat4 model = WorldTransform(*object);
        // A die is drawn at the size of its body, whatever its object's scale.
        if (renderer->mesh == "die") {
            // Multiplied on the right, so center and size count in the object's local space: under
            // an object scale of 2, a body size of 0.5 gives a unit edge 1 world unit long. A die
            // without a collider keeps the plain transform.
            if (const BoxCollider* body = object->GetComponent<BoxCollider>()) {
                model = glm::scale(glm::translate(model, ToVec3(body->center)), ToVec3(body->size));
            }
        }
        draws.push_back({renderer->mesh, renderer->material, renderer->castsShadow, model});
    }
    return draws;
}

// Boxes the casters in world space, then fits an orthographic view around the sphere that encloses
// the box. The sphere's radius does not depend on the light's direction, so turning the light
// leaves the covered size unchanged.
glm::mat4 WorldPass::FitShadow(const std::vector<WorldMesh>& draws, const KeyLight& key) {
    // Started inside out, so that the first corner replaces both limits.
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (const WorldMesh& draw : draws) {
        if (!draw.castsShadow) {
            continue;
        }
        // Each bit of corner picks the side on one axis: 5 is binary 101 and gives (0.5, -0.5,
        // 0.5). Every mesh is taken to fill the unit cube around its origin.
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                            (corner & 4) ? 0.5f : -0.5f);
            glm::vec3 world(draw.model * glm::vec4(local, 1.0f));
            low = glm::min(low, world);
            high = glm::max(high, world);
        }
    }
    // Still inside out means that no mesh casts a shadow, so there is nothing to fit.
    if (low.x > high.x) {
        return glm::mat4(1.0f);
    }
    glm::vec3 center = (low + high) * 0.5f;
    // Half the box's diagonal: a box of 6 x 2 x 3 has a diagonal of 7 and a radius of 3.5. The
    // floor of 0.5 keeps the projection from collapsing around a tiny caster.
    float radius = std::max(glm::length(high - low) * 0.5f, 0.5f);
    // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
    // light takes z instead of y.
    glm::vec3 up = std::abs(key.toward.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // With toward of unit length the eye stands 1 unit outside the sphere. For a radius of 3.5 it
    // is 4.5 from the center, the sphere spans depths 1 to 8, and the far plane at 9 leaves a unit
    // of room at each end.
    glm::mat4 view = glm::lookAt(center + key.toward * (radius + 1.0f), center, up);
    glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + 2.0f);
    return projection * view;
}

void WorldPass::DrawShadows(const std::vector<WorldMesh>& draws, const glm::mat4& light,
                            FrameStats& stats) {
    if (!_shadowMap.IsReady() || !_depthProgram.Use()) {
        return;
    }
    // Copied by value, because the list is kept for comparison with a later frame, when this scene
    // may be gone.
    std::vector<WorldMesh> casters;
    std::copy_if(draws.begin(), draws.end(), std::back_inserter(casters),
                 [](const WorldMesh& draw) { return draw.castsShadow; });
    // Stays empty when nothing is remembered or the light matrix differs, and then the whole map
    // is drawn. Even a slight change of the casters' bounds alters that matrix.
    std::optional<PixelBox> box;
    if (_shadowContent.has_value() && _shadowContent->light == light) {
        box = FindChangedShadowArea(_shadowContent->casters, casters, light, _meshes);
    }
    _shadowMap.Begin(box);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more on steep slopes, so that lit surfaces do
    // not shadow themselves.
    glPolygonOffset(2.0f, 4.0f);
    // All casters are drawn even when only a box changed, since one that stayed put may also cover
    // texels in it.
    for (const WorldMesh& draw : draws) {
        if (!draw.castsShadow) {
            continue;
        }
        _depthProgram.Set("uLightModelViewProjection", light * draw.model);
        _meshes.Draw(draw.mesh);
        ++stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    _shadowMap.End();
    // Recorded only after the drawing, so that the record matches the map; the early return above
    // leaves both as they were.
    _shadowContent = ShadowContent{light, std::move(casters)};
}

// box and areas are given together or not at all; areas runs parallel to scene.meshes.
void WorldPass::DrawMeshes(const WorldScene& scene, const glm::mat4& light, FrameStats& stats,
                           const PixelBox* box, const std::vector<std::optional<PixelBox>>* areas) {
    if (!_meshProgram.Use()) {
        return;
    }
    // Drawn from the last in scene order to the first, which puts the dice and the things that
    // stand on the table before the floor and the board they hide: a software rasterizer tests
    // depth before lighting a pixel, and lit pixels are most of a frame's cost. Passing equal
    // depths keeps what the scene order gave: where two meshes meet at one depth, the one earlier
    // in the scene shows, drawn last now where before the first was kept (nothing lies at the
    // far plane itself, the clear's depth).
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    GlProgram& p = _meshProgram;
    const LightSet& lights = scene.lights;
    p.Set("uViewProjection", scene.projection * scene.view);
    p.Set("uLightViewProjection", light);
    p.Set("uCameraPosition", ToVec3(scene.eye));
    p.Set("uKeyToward", lights.key.toward);
    p.Set("uKeyColor", lights.key.color * 0.85f);
    p.Set("uSky", Sky);
    p.Set("uGround", Ground);
    // Sized to the shader's arrays, which the scene's point lights must fit; slots past
    // uPointCount stay zero.
    std::array<glm::vec3, MaxPointLights> positions{};
    std::array<glm::vec4, MaxPointLights> colors{};
    for (std::size_t i = 0; i < lights.points.size(); ++i) {
        positions[i] = lights.points[i].position;
        // The range travels in w, held at 0.01 or more so that it is never zero.
        colors[i] = glm::vec4(lights.points[i].color, std::max(lights.points[i].range, 0.01f));
    }
    p.Set("uPointCount", static_cast<int>(lights.points.size()));
    p.Set("uPointPositions", positions.data(), MaxPointLights);
    p.Set("uPointColors", colors.data(), MaxPointLights);
    p.Set("uTexture", 0);
    p.Set("uShadowMap", 1);
    p.Set("uShadowTexel", 1.0f / ShadowMap::Size);
    // Without a key light the shadow pass is skipped and the map may hold an earlier frame's
    // depths, so it must not be read.
    p.Set("uShadowsOn", _shadowMap.IsReady() && lights.key.found ? 1 : 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadowMap.GetDepthTexture());

    // The test comes before the decrement, so the unsigned index never wraps within the body: 3
    // meshes give 2, 1, 0, and an empty list gives no pass.
    for (std::size_t i = scene.meshes.size(); i-- > 0;) {
        // Outside the box a mesh adds no pixel, but its vertices would still all be shaded.
        if (box != nullptr && (*areas)[i].has_value() && !Overlaps(*(*areas)[i], *box)) {
            // A mesh without a known area is never skipped.
            continue;
        }
        const WorldMesh& draw = scene.meshes[i];
        const Material& material = draw.material;
        const bool die = draw.mesh == "die";
        p.Set("uModel", draw.model);
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a
        // model scale of (2, 1, 1) scales normals by (0.5, 1, 1).
        p.Set("uNormalMatrix", glm::inverseTranspose(draw.model));
        p.Set("uColor", ToVec4(material.color));
        glm::vec4 emission = ToVec4(material.emission);
        // Alpha acts as the strength: (1, 0.5, 0) with alpha 0.5 emits (0.5, 0.25, 0).
        p.Set("uEmission", glm::vec3(emission) * emission.a);
        p.Set("uGloss", std::clamp(material.gloss, 0.0f, 1.0f));
        // A texture painted now is uploaded through unit 0, leaving the shadow map bound.
        glActiveTexture(GL_TEXTURE0);
        SurfaceKind kind = SurfaceKind::Multiply;
        GLuint texture = 0;
        // The split by die and pattern must match PatternedMaterials, which decides the skins that
        // Draw has prepared. A pattern takes precedence over the material's named texture, and a
        // die without one ignores that name as well.
        if (die) {
            const bool painted = material.pattern != SurfacePattern::None;
            kind = painted ? SurfaceKind::PaintedDie : SurfaceKind::PipMask;
            texture = painted ? _skins.Die(material) : _sprites.Get("die-faces");
        } else if (material.pattern != SurfacePattern::None) {
            kind = SurfaceKind::WorldPattern;
            texture = _skins.Surface(material);
        } else {
            texture = _sprites.Get(material.texture.name);
        }
        p.Set("uSurface", static_cast<int>(kind));
        p.Set("uPipInk", ToVec4(PipInk(material)));
        p.Set("uPatternTile", std::max(material.patternTile, 0.01f));
        glm::vec2 tiles(1.0f);
        // The lengths of the model's x and z columns are the plane's scale along its own axes,
        // whatever its rotation: a scale of 10 by 6 gives 5 by 3 repeats. Other meshes show their
        // texture once.
        if (!material.texture.IsEmpty() && draw.mesh == "plane") {
            tiles = glm::vec2(glm::length(glm::vec3(draw.model[0])),
                              glm::length(glm::vec3(draw.model[2]))) /
                    TextureTile;
        }
        p.Set("uUvScale", tiles);
        glBindTexture(GL_TEXTURE_2D, texture);
        _meshes.Draw(draw.mesh);
        ++stats.drawCalls;
        ++stats.meshes;
    }
    // Back to GL's default comparison, which the flats then use. Unit 1 lets go of the shadow map,
    // which the next shadow pass draws into.
    glDepthFunc(GL_LESS);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

// One object may yield both an image and a label. Distance is measured to the object's position,
// not to the nearest point of its plane.
std::vector<WorldFlat> WorldPass::GatherFlats(const std::vector<SceneObject*>& objects,
                                              Vec3 cameraPosition) const {
    struct Placed {
        WorldFlat flat;
        float distance;
    };
    std::vector<Placed> placed;
    for (const SceneObject* object : objects) {
        if (!object->IsActive() || OnScreenLayer(*object)) {
            continue;
        }
        float distance = Vec3::Distance(object->GetPosition(), cameraPosition);
        const Image* image = object->GetComponent<Image>();
        if (image != nullptr && image->IsEnabled()) {
            WorldFlat flat;
            flat.model = WorldTransform(*object);
            flat.sprite = image->sprite.name;
            flat.color = image->tint;
            placed.push_back({std::move(flat), distance});
        }
        const TextLabel* label = object->GetComponent<TextLabel>();
        // Empty text must be left out here, because WorldFlat::IsLabel tells labels from images by
        // their text alone.
        if (label != nullptr && label->IsEnabled() && !label->onScreen && !label->text.empty() &&
            _font.IsLoaded()) {
            WorldFlat flat;
            flat.model = WorldTransform(*object);
            flat.text = label->text;
            flat.color = label->color;
            flat.alignment = label->alignment;
            // A fontSize of 0.5 with a line height of 50 pixels gives 0.01 world units per pixel.
            flat.unitsPerPixel = label->fontSize / _font.GetLineHeight();
            flat.wrap = LabelWrap(*label, label->wrapWidth, flat.unitsPerPixel);
            // A label sits on its own plane just in front of an image on the same object.
            placed.push_back({std::move(flat), distance - 1e-3f});
        }
    }
    // Stable, so flats at equal distance keep the objects' order and do not swap from frame to
    // frame.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.distance > b.distance; });
    std::vector<WorldFlat> flats;
    flats.reserve(placed.size());
    for (Placed& p : placed) {
        flats.push_back(std::move(p.flat));
    }
    return flats;
}

void WorldPass::DrawFlats(const WorldScene& scene, FrameStats& stats) {
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    _flats.Begin(scene.projection * scene.view);
    for (const WorldFlat& flat : scene.flats) {
        if (!flat.IsLabel()) {
            _flats.Image(flat.model, flat.sprite, ToVec4(flat.color), 0.0f, stats);
        } else {
            TextBlock block = LayoutText(_font, flat.text, flat.alignment, flat.wrap);
            // The text is laid out in font pixels, and this scale brings it to world units within
            // the label's plane.
            _flats.Text(glm::scale(flat.model, {flat.unitsPerPixel, flat.unitsPerPixel, 1.0f}),
                        block, ToVec4(flat.color), 0.0f, stats);
        }
    }
    // Depth writes go back on, as a later depth clear obeys this mask. Blending stays on and
    // culling off until DrawMeshes sets both anew.
    glDepthMask(GL_TRUE);
}

WorldScene WorldPass::Resolve(const std::vector<SceneObject*>& objects, const CameraRay& view,
                              Vec3 cameraPosition) const {
    WorldScene scene;
    scene.hasCamera = true;
    scene.view = view.GetView();
    scene.projection = view.GetProjection();
    scene.eye = cameraPosition;
    scene.lights = CollectLights(objects);
    scene.meshes = GatherMeshes(objects);
    scene.flats = GatherFlats(objects, cameraPosition);
    return scene;
}

void WorldPass::StartSkins(const WorldScene& scene) {
    const PatternedMaterials patterned(scene);
    _skins.Start(patterned.dice, patterned.surfaces);
}

void WorldPass::CompilePrograms() {
    _meshProgram.Compile();
    _depthProgram.Compile();
}

void WorldPass::Draw(const WorldScene& scene, FrameStats& stats,
                     const std::vector<PixelBox>* boxes) {
    const PatternedMaterials patterned(scene);
    _skins.Prepare(patterned.dice, patterned.surfaces);

    glm::mat4 light = FitShadow(scene.meshes, scene.lights.key);
    // Saved because the shadow pass may leave another viewport set, while the world must fill the
    // caller's.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (scene.lights.key.found) {
        DrawShadows(scene.meshes, light, stats);
    }
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    // Without boxes nothing is cleared here: the caller's framebuffer is drawn over as it stands.
    if (boxes == nullptr) {
        DrawMeshes(scene, light, stats);
        DrawFlats(scene, stats);
        return;
    }
    // Found once for all boxes, with one entry per mesh, so that an index means the same mesh in
    // both lists.
    std::vector<std::optional<PixelBox>> areas;
    areas.reserve(scene.meshes.size());
    for (const WorldMesh& mesh : scene.meshes) {
        areas.push_back(FindMeshArea(mesh, scene, _meshes));
    }
    // A box drawn over another's pixels clears them first, so that no flat blends in twice.
    for (const PixelBox& box : *boxes) {
        glEnable(GL_SCISSOR_TEST);
        // Confines the clear as well as the drawing, so flats need no test against the box. A mesh
        // reaching into two boxes is drawn, and counted in stats, twice.
        glScissor(box.x, box.y, box.width, box.height);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawMeshes(scene, light, stats, &box, &areas);
        DrawFlats(scene, stats);
    }
    // Left on, the scissor would clip whatever is drawn next.
    glDisable(GL_SCISSOR_TEST);
}
