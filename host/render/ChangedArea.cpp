// Bounds are taken from the meshes' real vertices, then widened by a margin: two pixels on the
// screen for rasterizing at edges, and in the shadow map the reach of the shadow filter's taps.
#include "host/render/ChangedArea.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <glm/vector_relational.hpp>

#include "host/render/MeshLibrary.h"
#include "host/render/ShadowMap.h"
#include "host/render/WorldPass.h"

namespace {

constexpr float ScreenMargin = 2.0f;
// The filter's farthest taps lie 2.5 texels out and each compares a 2 x 2 block; one more texel
// covers the caster's own edge.
constexpr float ShadowMarginTexels = 4.0f;
// A pass over the world's meshes costs about as much as lighting this share of the window.
constexpr float PassShare = 0.03f;
constexpr std::size_t MostBoxes = 4;
// Below this w a point is at or behind the camera's eye, where its projection means nothing.
constexpr float NearestW = 1e-4f;

// A rectangle of the framebuffer in pixels being gathered from points, or the whole window.
class Extent {
public:
    Extent(const glm::mat4& viewProjection, int widthPixels, int heightPixels)
        : _viewProjection(viewProjection), _width(widthPixels), _height(heightPixels) {}

    // Adds a world point; false when it lies behind the camera.
    bool Add(const glm::vec3& world) {
        const glm::vec4 clip = _viewProjection * glm::vec4(world, 1.0f);
        if (!(clip.w > NearestW)) {
            return false;
        }
        const float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(_width);
        const float y = (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(_height);
        _low = {std::min(_low[0], x), std::min(_low[1], y)};
        _high = {std::max(_high[0], x), std::max(_high[1], y)};
        return true;
    }

    PixelBox Box() const {
        if (_low[0] > _high[0]) {
            return {};
        }
        const auto clamp = [](float value, int most) {
            return static_cast<int>(std::clamp(value, 0.0f, static_cast<float>(most)));
        };
        const int left = clamp(std::floor(_low[0] - ScreenMargin), _width);
        const int bottom = clamp(std::floor(_low[1] - ScreenMargin), _height);
        const int right = clamp(std::ceil(_high[0] + ScreenMargin), _width);
        const int top = clamp(std::ceil(_high[1] + ScreenMargin), _height);
        return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
    }

private:
    glm::mat4 _viewProjection;
    int _width;
    int _height;
    std::array<float, 2> _low{1e30f, 1e30f};
    std::array<float, 2> _high{-1e30f, -1e30f};
};

std::array<glm::vec3, 8> Corners(const glm::vec3& low, const glm::vec3& high) {
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        corners[static_cast<std::size_t>(i)] = {(i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y,
                                                (i & 4) ? high.z : low.z};
    }
    return corners;
}

// The mesh's box as it stands in the world.
std::array<glm::vec3, 8> WorldCorners(const WorldMesh& mesh, const MeshLibrary& meshes) {
    const MeshLibrary::Bounds bounds = meshes.GetBounds(mesh.mesh);
    std::array<glm::vec3, 8> corners = Corners(bounds.low, bounds.high);
    for (glm::vec3& corner : corners) {
        corner = glm::vec3(mesh.model * glm::vec4(corner, 1.0f));
    }
    return corners;
}

// Adds where the mesh is drawn; false when it reaches behind the camera.
bool AddMesh(Extent& extent, const WorldMesh& mesh, const MeshLibrary& meshes) {
    for (const glm::vec3& corner : WorldCorners(mesh, meshes)) {
        if (!extent.Add(corner)) {
            return false;
        }
    }
    return true;
}

// The mesh's box in the light's frame (x and y across the shadow map, z its depth, each -1 to 1
// within the map).
std::array<glm::vec3, 2> LightBox(const WorldMesh& mesh, const MeshLibrary& meshes,
                                  const glm::mat4& light) {
    glm::vec3 low(1e30f);
    glm::vec3 high(-1e30f);
    for (const glm::vec3& corner : WorldCorners(mesh, meshes)) {
        const glm::vec3 mapped(light * glm::vec4(corner, 1.0f));
        low = glm::min(low, mapped);
        high = glm::max(high, mapped);
    }
    return {low, high};
}

// A mesh as it receives shadows: its box's corners in the light's frame, and the way back from
// that frame into the mesh's own space, where the box is the mesh's bounds.
struct Receiver {
    std::array<glm::vec3, 8> corners;
    std::array<glm::vec3, 2> lightBox;
    glm::mat4 toMesh;
    MeshLibrary::Bounds bounds;
};

Receiver MakeReceiver(const WorldMesh& mesh, const MeshLibrary& meshes, const glm::mat4& light) {
    Receiver receiver;
    receiver.bounds = meshes.GetBounds(mesh.mesh);
    receiver.corners = Corners(receiver.bounds.low, receiver.bounds.high);
    receiver.lightBox = {glm::vec3(1e30f), glm::vec3(-1e30f)};
    const glm::mat4 toLight = light * mesh.model;
    for (glm::vec3& corner : receiver.corners) {
        corner = glm::vec3(toLight * glm::vec4(corner, 1.0f));
        receiver.lightBox[0] = glm::min(receiver.lightBox[0], corner);
        receiver.lightBox[1] = glm::max(receiver.lightBox[1], corner);
    }
    // A mesh flattened to nothing has no inside; its faces alone then hold it.
    receiver.toMesh = glm::inverse(toLight);
    return receiver;
}

// The part of a convex polygon on the inner side of one face of a box aligned with the axes:
// where coordinate axis is at least bound (side 1) or at most it (side -1).
std::vector<glm::vec3> ClipPolygon(const std::vector<glm::vec3>& polygon, glm::length_t axis,
                                   float bound, float side) {
    std::vector<glm::vec3> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec3& from = polygon[i];
        const glm::vec3& to = polygon[(i + 1) % polygon.size()];
        const float fromInside = side * (from[axis] - bound);
        const float toInside = side * (to[axis] - bound);
        if (fromInside >= 0.0f) {
            kept.push_back(from);
        }
        if ((fromInside >= 0.0f) != (toInside >= 0.0f)) {
            kept.push_back(from + (to - from) * (fromInside / (fromInside - toInside)));
        }
    }
    return kept;
}

// Every corner of the solid where the receiver's box and the column (in the light's frame) meet:
// the box's faces clipped to the column, and the column's corners inside the box.
std::vector<glm::vec3> Meeting(const Receiver& receiver, const std::array<glm::vec3, 2>& column) {
    // Corners of each face, in order around it, by the bits of Corners (x 1, y 2, z 4).
    constexpr std::array<std::array<std::size_t, 4>, 6> Faces = {
        {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}}};
    std::vector<glm::vec3> points;
    for (const auto& face : Faces) {
        std::vector<glm::vec3> polygon;
        for (std::size_t corner : face) {
            polygon.push_back(receiver.corners[corner]);
        }
        for (glm::length_t axis = 0; axis < 3 && !polygon.empty(); ++axis) {
            polygon = ClipPolygon(polygon, axis, column[0][axis], 1.0f);
            polygon = ClipPolygon(polygon, axis, column[1][axis], -1.0f);
        }
        points.insert(points.end(), polygon.begin(), polygon.end());
    }
    const glm::vec3 slack = 1e-4f * (receiver.bounds.high - receiver.bounds.low) + 1e-6f;
    for (const glm::vec3& corner : Corners(column[0], column[1])) {
        const glm::vec3 inMesh(receiver.toMesh * glm::vec4(corner, 1.0f));
        if (glm::all(glm::greaterThanEqual(inMesh, receiver.bounds.low - slack)) &&
            glm::all(glm::lessThanEqual(inMesh, receiver.bounds.high + slack))) {
            points.push_back(corner);
        }
    }
    return points;
}

// Adds a box for each receiver around every point of it whose shadow lookup can read the shadow
// map where the mesh is drawn into it: the points of the receiver's box inside the column of the
// light's frame behind the mesh's footprint, from its side nearest the light to the map's far end
// (a point beyond that, or outside the map, is always lit; only meshes read the map). False when
// such a point lies behind the camera.
bool AddShadow(std::vector<PixelBox>& boxes, const WorldScene& scene, const WorldMesh& mesh,
               const MeshLibrary& meshes, const glm::mat4& light,
               const std::vector<Receiver>& receivers) {
    auto [low, high] = LightBox(mesh, meshes, light);
    const float margin = 2.0f * ShadowMarginTexels / static_cast<float>(ShadowMap::Size);
    low = glm::max(low - glm::vec3(margin), glm::vec3(-1.0f));
    high = glm::min(high + glm::vec3(margin), glm::vec3(1.0f));
    high.z = 1.0f;
    if (low.x >= high.x || low.y >= high.y || low.z >= high.z) {
        return true;
    }
    const glm::mat4 unmap = glm::inverse(light);
    for (const Receiver& receiver : receivers) {
        const auto& [receiverLow, receiverHigh] = receiver.lightBox;
        if (receiverLow.x > high.x || receiverHigh.x < low.x || receiverLow.y > high.y ||
            receiverHigh.y < low.y || receiverHigh.z < low.z) {
            continue;
        }
        Extent extent(scene.projection * scene.view, scene.widthPixels, scene.heightPixels);
        for (const glm::vec3& point : Meeting(receiver, {low, high})) {
            const glm::vec4 world = unmap * glm::vec4(point, 1.0f);
            if (!extent.Add(glm::vec3(world) / world.w)) {
                return false;
            }
        }
        boxes.push_back(extent.Box());
    }
    return true;
}

// Adds every point that the point light lights: a light adds exactly nothing beyond its range (as
// the mesh program is given it). False when one lies behind the camera.
bool AddLight(Extent& extent, const PointLight& point) {
    const glm::vec3 reach(std::max(point.range, 0.01f));
    for (const glm::vec3& corner : Corners(point.position - reach, point.position + reach)) {
        if (!extent.Add(corner)) {
            return false;
        }
    }
    return true;
}

// Adds where a world image is drawn: its quad, a unit square in its object's x-y plane.
bool AddImage(Extent& extent, const WorldFlat& flat) {
    for (const glm::vec3& corner : Corners({-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f})) {
        if (!extent.Add(glm::vec3(flat.model * glm::vec4(corner, 1.0f)))) {
            return false;
        }
    }
    return true;
}

// Adds a box for each item of the two lists that ForEachChanged finds, around what add puts in
// it; false when add fails for one (it reaches behind the camera, or its extent is unknown).
template <class Item, class Add>
bool AddChanged(std::vector<PixelBox>& boxes, const std::vector<Item>& was,
                const std::vector<Item>& is, const WorldScene& scene, Add add) {
    bool added = true;
    ForEachChanged(was, is, [&](const Item& item) {
        Extent extent(scene.projection * scene.view, scene.widthPixels, scene.heightPixels);
        added = added && add(extent, item);
        boxes.push_back(extent.Box());
    });
    return added;
}

long long Area(const PixelBox& box) {
    return static_cast<long long>(box.width) * box.height;
}

PixelBox Union(const PixelBox& a, const PixelBox& b) {
    const int left = std::min(a.x, b.x);
    const int bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.x + a.width, b.x + b.width) - left,
            std::max(a.y + a.height, b.y + b.height) - bottom};
}

bool SameFrame(const WorldScene& before, const WorldScene& after) {
    return before.widthPixels == after.widthPixels && before.heightPixels == after.heightPixels &&
           before.background == after.background && before.hasCamera == after.hasCamera &&
           before.view == after.view && before.projection == after.projection &&
           before.eye == after.eye && before.lights.key == after.lights.key &&
           before.meshes.size() == after.meshes.size();
}

}  // namespace

// Each box costs a pass over the world's meshes (or the screen layer's draws), so boxes are
// joined while joining two adds fewer pixels than a pass costs, or while there are too many.
std::vector<PixelBox> MergeBoxes(std::vector<PixelBox> boxes, int windowArea) {
    std::erase_if(boxes, [](const PixelBox& box) { return Area(box) == 0; });
    const auto worthAPass = static_cast<long long>(PassShare * static_cast<float>(windowArea));
    while (boxes.size() > 1) {
        std::size_t first = 0;
        std::size_t second = 1;
        long long leastAdded = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                // The pixels drawn joined beyond those drawn apart, where an overlap is drawn
                // twice.
                const long long added =
                    Area(Union(boxes[i], boxes[j])) - Area(boxes[i]) - Area(boxes[j]);
                if (added < leastAdded) {
                    leastAdded = added;
                    first = i;
                    second = j;
                }
            }
        }
        if (leastAdded >= worthAPass && boxes.size() <= MostBoxes) {
            break;
        }
        boxes[first] = Union(boxes[first], boxes[second]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(second));
    }
    return boxes;
}

std::vector<PixelBox> DisjointBoxes(std::vector<PixelBox> boxes) {
    bool joined = true;
    while (joined) {
        joined = false;
        for (std::size_t i = 0; i < boxes.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < boxes.size() && !joined; ++j) {
                if (Overlaps(boxes[i], boxes[j])) {
                    boxes[i] = Union(boxes[i], boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
            }
        }
    }
    return boxes;
}

PixelBox BoxAround(const std::vector<glm::vec3>& points, const glm::mat4& viewProjection,
                   int widthPixels, int heightPixels) {
    Extent extent(viewProjection, widthPixels, heightPixels);
    for (const glm::vec3& point : points) {
        extent.Add(point);
    }
    return extent.Box();
}

std::optional<std::vector<PixelBox>> FindChangedArea(const WorldScene& before,
                                                     const WorldScene& after,
                                                     const MeshLibrary& meshes) {
    if (!SameFrame(before, after) || !after.hasCamera) {
        return std::nullopt;
    }
    // A shadow frame fitted otherwise moves every shadow.
    const glm::mat4 light = WorldPass::FitShadow(after.meshes, after.lights.key);
    if (WorldPass::FitShadow(before.meshes, before.lights.key) != light) {
        return std::nullopt;
    }
    const glm::mat4 viewProjection = after.projection * after.view;
    // Every mesh of either frame, as it receives shadows.
    std::vector<Receiver> receivers;
    for (std::size_t i = 0; i < after.meshes.size(); ++i) {
        receivers.push_back(MakeReceiver(after.meshes[i], meshes, light));
        if (before.meshes[i] != after.meshes[i]) {
            receivers.push_back(MakeReceiver(before.meshes[i], meshes, light));
        }
    }
    std::vector<PixelBox> boxes;
    for (std::size_t i = 0; i < after.meshes.size(); ++i) {
        if (before.meshes[i] == after.meshes[i]) {
            continue;
        }
        Extent extent(viewProjection, after.widthPixels, after.heightPixels);
        for (const WorldMesh* mesh : {&before.meshes[i], &after.meshes[i]}) {
            if (!AddMesh(extent, *mesh, meshes) ||
                (mesh->castsShadow && !AddShadow(boxes, after, *mesh, meshes, light, receivers))) {
                return std::nullopt;
            }
        }
        boxes.push_back(extent.Box());
    }
    // A point light that changed, came or went changes only what lies in its reach; elsewhere the
    // same lights are summed in the same order. World images blend over each other from the
    // farthest, so one that changed, came or went changes only where it is drawn, and elsewhere
    // the same images blend in the same order; a world label's extent is known only once it is
    // laid out.
    if (!AddChanged(boxes, before.lights.points, after.lights.points, after, AddLight) ||
        !AddChanged(boxes, before.flats, after.flats, after,
                    [](Extent& extent, const WorldFlat& flat) {
                        return !flat.IsLabel() && AddImage(extent, flat);
                    })) {
        return std::nullopt;
    }
    // The screen layer is drawn again once in each box and blends, so no two may overlap.
    return DisjointBoxes(MergeBoxes(std::move(boxes), after.widthPixels * after.heightPixels));
}

std::optional<PixelBox> FindChangedShadowArea(const std::vector<WorldMesh>& before,
                                              const std::vector<WorldMesh>& after,
                                              const glm::mat4& light, const MeshLibrary& meshes) {
    if (before.size() != after.size()) {
        return std::nullopt;
    }
    // The map seen as a window of its size, its light frame as the camera (orthographic: w is 1).
    Extent extent(light, ShadowMap::Size, ShadowMap::Size);
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (before[i] == after[i]) {
            continue;
        }
        for (const WorldMesh* mesh : {&before[i], &after[i]}) {
            for (const glm::vec3& corner : WorldCorners(*mesh, meshes)) {
                extent.Add(corner);
            }
        }
    }
    return extent.Box();
}

std::optional<PixelBox> FindMeshArea(const WorldMesh& mesh, const WorldScene& scene,
                                     const MeshLibrary& meshes) {
    Extent extent(scene.projection * scene.view, scene.widthPixels, scene.heightPixels);
    if (!AddMesh(extent, mesh, meshes)) {
        return std::nullopt;
    }
    return extent.Box();
}

bool Overlaps(const PixelBox& a, const PixelBox& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}
