// A font size in pixels is the height of one line from ascent to descent, as on the screen layer;
// text larger than its rectangle spills out of it from the aligned edge rather than being cut.
#include "host/render/OverlayDrawer.h"
#include "host/render/ColorVector.h"

#include "host/render/FontFace.h"

namespace {

// The nine alignments run upper, middle, lower rows of left, centre, right columns.
int Column(TextStyle::Alignment alignment) {
    return static_cast<int>(alignment) % 3;
}

int Row(TextStyle::Alignment alignment) {
    return static_cast<int>(alignment) / 3;
}

TextLabel::Alignment LineAlignment(TextStyle::Alignment alignment) {
    switch (Column(alignment)) {
        case 0:
            return TextLabel::Alignment::Left;
        case 1:
            return TextLabel::Alignment::Center;
        default:
            return TextLabel::Alignment::Right;
    }
}

}  // namespace

void OverlayDrawer::Resolve(const std::vector<OverlayLabel>& labels, ScreenScene& scene) const {
    if (labels.empty() || !_font.IsLoaded() || scene.widthPixels <= 0 || scene.heightPixels <= 0) {
        return;
    }
    for (const OverlayLabel& label : labels) {
        if (label.text.empty() || label.style.fontSize <= 0) {
            continue;
        }
        const TextStyle::Alignment alignment = label.style.alignment;
        const PixelRect box{static_cast<float>(label.rect.x), static_cast<float>(label.rect.y),
                            static_cast<float>(label.rect.w), static_cast<float>(label.rect.h)};
        const float perPixel = static_cast<float>(label.style.fontSize) / _font.GetLineHeight();
        scene.draws.push_back({std::nullopt, ScreenText{.box = box,
                                                        .column = Column(alignment),
                                                        .row = Row(alignment),
                                                        .perPixel = perPixel,
                                                        .text = label.text,
                                                        .alignment = LineAlignment(alignment),
                                                        .wrap = {},
                                                        .color = ToVec4(label.style.color),
                                                        .grey = 0.0f}});
    }
}
