// A font size in pixels is the height of one line from ascent to descent, as on the screen layer;
// text larger than its rectangle spills out of it from the aligned edge rather than being cut.
#include "host/render/OverlayDrawer.h"
#include "host/render/ColorVector.h"

#include <glm/gtc/matrix_transform.hpp>

#include "host/render/FlatDrawer.h"
#include "host/render/FontFace.h"
#include "host/render/TextLayout.h"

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

// Where the block's centre goes along one side of the rectangle: at its start, middle or end.
float Place(int slot, float start, float length, float blockLength) {
    switch (slot) {
        case 0:
            return start + blockLength / 2;
        case 1:
            return start + length / 2;
        default:
            return start + length - blockLength / 2;
    }
}

}  // namespace

void OverlayDrawer::Draw(const std::vector<OverlayLabel>& labels, int widthPixels, int heightPixels,
                         FrameStats& stats) {
    if (labels.empty() || !_font.IsLoaded() || widthPixels <= 0 || heightPixels <= 0) {
        return;
    }
    _flats.BeginPixels(widthPixels, heightPixels);
    for (const OverlayLabel& label : labels) {
        if (label.text.empty() || label.style.fontSize <= 0) {
            continue;
        }
        const TextStyle::Alignment alignment = label.style.alignment;
        TextBlock block = LayoutText(_font, label.text, LineAlignment(alignment));
        const float perPixel = static_cast<float>(label.style.fontSize) / _font.GetLineHeight();
        const float x = Place(Column(alignment), static_cast<float>(label.rect.x),
                              static_cast<float>(label.rect.w), block.width * perPixel);
        const float y = Place(Row(alignment), static_cast<float>(label.rect.y),
                              static_cast<float>(label.rect.h), block.height * perPixel);
        // Pixels grow downwards, the font's y upwards.
        glm::mat4 model =
            glm::scale(glm::translate(glm::mat4(1.0f), {x, y, 0.0f}), {perPixel, -perPixel, 1.0f});
        _flats.Text(model, block, ToVec4(label.style.color), 0.0f, stats);
    }
    glEnable(GL_DEPTH_TEST);
}
