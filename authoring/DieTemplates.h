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
    SurfacePattern pattern = SurfacePattern::None;
    // The veins of a marble, the grain of a wood.
    Color patternColor{0, 0, 0, 255};
    // Chosen per skin so that the pips stand out from the body and from its veins alike.
    Color pipColor{0, 0, 0, 255};
};

inline constexpr float MarbleGloss = 0.75f;
inline constexpr float WoodGloss = 0.12f;
inline constexpr Color DarkPips{26, 24, 28, 255};
inline constexpr Color LightPips{246, 244, 236, 255};

// Index i is the skin that the stored "currentDice" value i chooses. A two-coloured name is the
// stone and then its veins.
inline constexpr std::array<DieSkin, 15> DieSkins{{
    {"marbleBlue",
     {38, 78, 176, 255},
     MarbleGloss,
     SurfacePattern::Marble,
     {196, 216, 250, 255},
     LightPips},
    {"marbleGreen",
     {24, 120, 74, 255},
     MarbleGloss,
     SurfacePattern::Marble,
     {176, 232, 196, 255},
     LightPips},
    {"marbleGrey",
     {128, 130, 136, 255},
     MarbleGloss,
     SurfacePattern::Marble,
     {62, 62, 68, 255},
     LightPips},
    {"marbleGreyRed",
     {168, 168, 172, 255},
     MarbleGloss,
     SurfacePattern::Marble,
     {176, 28, 34, 255},
     DarkPips},
    {"marblePink",
     {236, 140, 182, 255},
     MarbleGloss,
     SurfacePattern::Marble,
     {255, 224, 238, 255},
     {70, 18, 44, 255}},
    {"marblePinkBlack",
     {222, 124, 166, 255},
     MarbleGloss,
     SurfacePattern::Marble,
     {28, 20, 26, 255},
     DarkPips},
    {"marbleRed",
     {176, 26, 32, 255},
     MarbleGloss,
     SurfacePattern::Marble,
     {250, 196, 184, 255},
     LightPips},
    {"marbleWhite",
     {240, 238, 232, 255},
     MarbleGloss,
     SurfacePattern::Marble,
     {150, 152, 160, 255},
     DarkPips},
    {"marbleWhitePink",
     {242, 234, 234, 255},
     MarbleGloss,
     SurfacePattern::Marble,
     {226, 104, 150, 255},
     {150, 24, 78, 255}},
    {"marbleWhiteRed",
     {244, 236, 228, 255},
     MarbleGloss,
     SurfacePattern::Marble,
     {196, 28, 34, 255},
     {150, 16, 24, 255}},
    {"woodBlack",
     {50, 38, 32, 255},
     WoodGloss,
     SurfacePattern::Wood,
     {16, 11, 9, 255},
     {236, 222, 190, 255}},
    {"woodBlue", {58, 88, 148, 255}, WoodGloss, SurfacePattern::Wood, {26, 40, 80, 255}, LightPips},
    {"woodGreen",
     {72, 118, 62, 255},
     WoodGloss,
     SurfacePattern::Wood,
     {32, 58, 28, 255},
     LightPips},
    {"woodPink",
     {212, 140, 152, 255},
     WoodGloss,
     SurfacePattern::Wood,
     {150, 78, 96, 255},
     {56, 24, 30, 255}},
    {"woodRed",
     {156, 48, 36, 255},
     WoodGloss,
     SurfacePattern::Wood,
     {88, 22, 16, 255},
     {244, 230, 206, 255}},
}};

// The die is a cube of this edge, in the collision layer that the free-space test looks at: a
// sixth or so of the board's width, as in a tray a player would throw real dice into.
inline constexpr float DieEdge = 1.1f;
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
