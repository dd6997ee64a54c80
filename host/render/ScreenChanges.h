// ScreenChanges: where in the window two frames' screen layers can differ, drawn in order over the
// same picture: the old and new extent of each draw that is not the same in both.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "host/render/ChangedArea.h"
#include "host/render/ScreenScene.h"

// Boxes that together hold every pixel in which the screen layer of after can differ from that of
// before. The draws that both lists start and end with are the same; of those between, a draw
// that stands where an equal one stood (the lists as long as each other) is too, and every other
// one, before and after, counts where bounds says it can touch. Outside the boxes the same draws
// touch each pixel in the same order. Empty (std::nullopt) when the windows differ in size.
std::optional<std::vector<PixelBox>> FindChangedScreenArea(
    const ScreenScene& before, const ScreenScene& after,
    const std::function<PixelBox(const ScreenDraw&)>& bounds);
