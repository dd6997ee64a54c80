// A countdown's digits or a label's colour change one draw of dozens; a draw that comes or goes
// shifts the ones after it, which the common end of the two lists then still matches.
#include "host/render/ScreenChanges.h"

std::optional<std::vector<PixelBox>> FindChangedScreenArea(
    const ScreenScene& before, const ScreenScene& after,
    const std::function<PixelBox(const ScreenDraw&)>& bounds) {
    if (before.widthPixels != after.widthPixels || before.heightPixels != after.heightPixels) {
        return std::nullopt;
    }
    std::vector<PixelBox> boxes;
    ForEachChanged(before.draws, after.draws,
                   [&](const ScreenDraw& draw) { boxes.push_back(bounds(draw)); });
    // The screen layer is blended: a pixel in two boxes would have its draws blended twice.
    return DisjointBoxes(MergeBoxes(std::move(boxes), after.widthPixels * after.heightPixels));
}
