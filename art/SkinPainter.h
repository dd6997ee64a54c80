// SkinPainter: the procedural art of patterned materials: a die's six faces in marble or wood
// with their pips, and a repeating wood surface for boards and rims.
#pragma once

#include <cstdint>
#include <future>
#include <string>

#include "art/RgbaImage.h"
#include "platform/Material.h"

// Which painting of the skins and surfaces this is: one more whenever PaintDieSkin or PaintSurface
// would paint one pixel otherwise, so that images kept from older art are painted again.
inline constexpr std::uint32_t SkinArtVersion = 1;

// Pixels on a side of one face of a die skin; the image is three faces across and two down.
inline constexpr int DieSkinCell = 192;
// Pixels on a side of a repeating surface.
inline constexpr int SurfaceSize = 256;

// The die's faces in the "die-faces" layout, colours final, pips painted in. The alpha channel
// carries how glossy each pixel is (the pips are duller than the stone around them). The pattern
// follows the die's surface, so veins and grain run on across the edges. The six faces are
// painted as facesLaunch starts them: the caller knows whether there are threads to give them.
RgbaImage PaintDieSkin(const Material& material,
                       std::launch facesLaunch = std::launch::async | std::launch::deferred);
// One face of it: the face with that many pips, as its cell of the layout shows it.
RgbaImage PaintDieFace(const Material& material, int pips);
// The material's pattern, colours final, seamless when repeated in both directions; the grain
// runs along the image's width.
RgbaImage PaintSurface(const Material& material);
// What the painting of a die skin or a surface depends on: two materials of one look get the same
// images, whatever their names.
std::string SkinLook(const Material& material);
// The ink that reads on a die of that material: its pip colour, or dark or light by its body.
Color PipInk(const Material& material);
