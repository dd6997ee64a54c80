// A face's texture runs along x on the top and bottom faces and round the die on the others, so
// that every face reads upright from the side it is seen from.
#include "art/DieFaceLayout.h"

#include <array>
#include <cmath>

#include <glm/geometric.hpp>

namespace {

// Outward normals of the faces with 1 to 6 pips.
constexpr std::array<glm::vec3, BoxFaceCount> FaceNormals{
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {0, -1, 0}}};

}  // namespace

BoxFace GetBoxFace(int face) {
    glm::vec3 n = FaceNormals[static_cast<std::size_t>(face)];
    glm::vec3 right = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::cross(n, {0, 1, 0});
    return {n, right, glm::cross(n, right)};
}
