// DieTemplates: the authored dice, one template per dice skin in the menu's skin order, for
// the match controller's allDices.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Material.h"
#include "platform/Template.h"
#include "platform/Vec3.h"

struct DieSkin {
    std::string_view name;
    Color color;
    float gloss = 0.2f;
};

// Index i is the skin that the stored "currentDice" value i chooses.
inline constexpr std::array<DieSkin, 15> DieSkins{{
    {"marbleBlue", {52, 92, 196, 255}, 0.6f},
    {"marbleGreen", {46, 148, 86, 255}, 0.6f},
    {"marbleGrey", {138, 140, 146, 255}, 0.6f},
    {"marbleGreyRed", {150, 118, 120, 255}, 0.6f},
    {"marblePink", {236, 150, 188, 255}, 0.6f},
    {"marblePinkBlack", {176, 96, 136, 255}, 0.6f},
    {"marbleRed", {196, 42, 44, 255}, 0.6f},
    {"marbleWhite", {240, 238, 232, 255}, 0.6f},
    {"marbleWhitePink", {244, 214, 224, 255}, 0.6f},
    {"marbleWhiteRed", {244, 204, 198, 255}, 0.6f},
    {"woodBlack", {44, 34, 28, 255}, 0.25f},
    {"woodBlue", {62, 82, 130, 255}, 0.25f},
    {"woodGreen", {72, 110, 62, 255}, 0.25f},
    {"woodPink", {200, 132, 142, 255}, 0.25f},
    {"woodRed", {150, 52, 40, 255}, 0.25f},
}};

// The die is a cube of this edge, in the collision layer that the free-space test looks at.
inline constexpr float DieEdge = 0.72f;
inline constexpr int DieLayer = 3;

// The outward normal, in the die's frame, of the face with n pips (entry n - 1); opposite faces
// sum to seven. The die's sensors, and the pips of the "die" mesh, follow this layout.
inline constexpr std::array<Vec3, 6> DieFaceNormals{
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {0, -1, 0}}};

// How a die of that skin looks on the "die" mesh; the menu shows the skins with it too.
Material DieMaterial(const DieSkin& skin);
// A die of that skin: a rigid cube with a Dice behaviour and one ground sensor per face.
Template MakeDieTemplate(const DieSkin& skin);
// One die template per skin, in skin order.
std::vector<Template> DieTemplates();
