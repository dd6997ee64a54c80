// WorldScene: everything the world pass reads of a frame, resolved from the scene objects: the
// window's size, the camera's view and background, the lights, and every mesh, world image and
// world label with its world matrix, in the order they are drawn. Two frames with equal world
// scenes give the same world picture, which lets the renderer keep it instead of drawing it again;
// so whatever the world pass draws from must be in here, by value.
#pragma once

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "host/render/LightRig.h"
#include "host/render/TextLayout.h"
#include "platform/Color.h"
#include "platform/Material.h"
#include "platform/TextLabel.h"
#include "platform/Vec3.h"

struct WorldMesh {
    std::string mesh;
    Material material;
    bool castsShadow = true;
    glm::mat4 model{1.0f};

    friend bool operator==(const WorldMesh&, const WorldMesh&) = default;
};

// A world image (its sprite, tinted by color) or, with text, a world label (its text in color).
struct WorldFlat {
    glm::mat4 model{1.0f};
    std::string sprite;
    std::string text;
    Color color;
    TextLabel::Alignment alignment = TextLabel::Alignment::Center;
    // World units per baked pixel of the font.
    float unitsPerPixel = 1.0f;
    TextWrap wrap;

    bool IsLabel() const { return !text.empty(); }
    friend bool operator==(const WorldFlat&, const WorldFlat&) = default;
};

struct WorldScene {
    int widthPixels = 0;
    int heightPixels = 0;
    Color background{0, 0, 0, 255};
    // Without a camera only the background is drawn.
    bool hasCamera = false;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    Vec3 eye;
    LightSet lights;
    std::vector<WorldMesh> meshes;
    // From the farthest to the nearest.
    std::vector<WorldFlat> flats;

    friend bool operator==(const WorldScene&, const WorldScene&) = default;
};
