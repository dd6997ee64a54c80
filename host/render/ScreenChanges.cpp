// A countdown's digits or a label's colour change one draw of dozens; a draw that comes or goes
// shifts the ones after it, which the common end of the two lists then still matches.
#include "host/render/ScreenChanges.h"

#include <algorithm>
#include <cstddef>

std::optional<std::vector<PixelBox>> FindChangedScreenArea(
    const ScreenScene& before, const ScreenScene& after,
    const std::function<PixelBox(const ScreenDraw&)>& bounds) {
    if (before.widthPixels != after.widthPixels || before.heightPixels != after.heightPixels) {
        return std::nullopt;
    }
    const std::vector<ScreenDraw>& was = before.draws;
    const std::vector<ScreenDraw>& is = after.draws;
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
    std::vector<PixelBox> boxes;
    for (std::size_t i = start; i < std::max(was.size(), is.size()) - end; ++i) {
        if (paired && was[i] == is[i]) {
            continue;
        }
        if (i < was.size() - end) {
            boxes.push_back(bounds(was[i]));
        }
        if (i < is.size() - end) {
            boxes.push_back(bounds(is[i]));
        }
    }
    // The screen layer is blended: a pixel in two boxes would have its draws blended twice.
    return DisjointBoxes(MergeBoxes(std::move(boxes), after.widthPixels * after.heightPixels));
}
