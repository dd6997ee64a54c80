// ChangedArea: where in the window two frames' world pictures can differ, when all that differs
// between their world scenes is some meshes (moved, turned, restyled), some world images and some
// point lights.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "host/render/WorldScene.h"

class MeshLibrary;

// A rectangle of the framebuffer in whole pixels, from its bottom left corner (as glScissor
// takes it).
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// Boxes that together hold every pixel in which the picture of after can differ from that of
// before: each changed mesh's and image's extent on the screen before and after, and for a
// changed mesh that casts a shadow, every point its shadow can fall on before and after, and for
// a point light or a world image that changed, came or went, its reach or its extent before and
// after; boxes near each other are joined into one, at most a few are left. Pixels outside them
// are the same in both pictures. Empty (std::nullopt) when the whole picture must be drawn: the
// window, camera, background, key light or its shadow frame differ, meshes were added or removed,
// a world label changed, came or went, or a changed thing reaches behind the camera.
std::optional<std::vector<PixelBox>> FindChangedArea(const WorldScene& before,
                                                     const WorldScene& after,
                                                     const MeshLibrary& meshes);

// The box of a window of that size, widened by a margin for rasterizing at edges, that holds
// every point of those that lies in front of the eye of that view and projection; empty (zero
// size) when none does.
PixelBox BoxAround(const std::vector<glm::vec3>& points, const glm::mat4& viewProjection,
                   int widthPixels, int heightPixels);

// Boxes joined while joining two adds fewer pixels than a pass over a box costs, or while there
// are more than a few; empty boxes left out.
std::vector<PixelBox> MergeBoxes(std::vector<PixelBox> boxes, int windowArea);

// The same region as those boxes or more, in boxes no two of which share a pixel: each two that
// overlap are joined into the box around both, until none do.
std::vector<PixelBox> DisjointBoxes(std::vector<PixelBox> boxes);

// The box of the shadow map (ShadowMap::Size pixels square) that holds every texel in which the
// depth of the casters after can differ from that of the casters before, both seen through the
// same light frame: each changed caster's footprint before and after. Empty (std::nullopt) when
// the whole map must be drawn: casters were added or removed.
std::optional<PixelBox> FindChangedShadowArea(const std::vector<WorldMesh>& before,
                                              const std::vector<WorldMesh>& after,
                                              const glm::mat4& light, const MeshLibrary& meshes);

// Where the mesh can be drawn in the scene's window (widened as the boxes above are), or
// std::nullopt when it reaches behind the camera and may cover any pixel.
std::optional<PixelBox> FindMeshArea(const WorldMesh& mesh, const WorldScene& scene,
                                     const MeshLibrary& meshes);

// Whether the two boxes share a pixel.
bool Overlaps(const PixelBox& a, const PixelBox& b);

// Of two lists whose items are drawn or summed in order, calls changed with each item, of either
// list, that is not in the run both lists start with nor in the run both end with, nor (the lists
// as long as each other) where an equal one stands in the other: everything else meets the same
// items in the same order in both.
template <class Item, class Changed>
void ForEachChanged(const std::vector<Item>& was, const std::vector<Item>& is, Changed changed) {
    const std::size_t shorter = std::min(was.size(), is.size());
    std::size_t start = 0;
    while (start < shorter && was[start] == is[start]) {
        ++start;
    }
    std::size_t end = 0;
    while (end < shorter - start && was[was.size() - 1 - end] == is[is.size() - 1 - end]) {
        ++end;
    }
    const bool paired = was.size() == is.size();
    for (std::size_t i = start; i < std::max(was.size(), is.size()) - end; ++i) {
        if (paired && was[i] == is[i]) {
            continue;
        }
        if (i < was.size() - end) {
            changed(was[i]);
        }
        if (i < is.size() - end) {
            changed(is[i]);
        }
    }
}
