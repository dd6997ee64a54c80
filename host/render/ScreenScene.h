// ScreenScene: everything drawn over the world in a frame (the screen layer, the overlay's labels,
// the advert's panel), resolved into flat draws by value, in the order they are drawn. Two frames
// with equal screen scenes and equal world scenes show the same picture, so the second need not be
// drawn at all; whatever FlatDrawer::Draw reads of a frame must therefore be in here.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "host/render/ChangedArea.h"
#include "host/render/TextLayout.h"
#include "host/view/PixelRect.h"
#include "platform/TextLabel.h"

// A sprite (the plain white one for no name) through a model matrix of the unit quad.
struct ScreenImage {
    glm::mat4 model{1.0f};
    std::string sprite;
    glm::vec4 tint{1.0f};
    // 0 for the sprite's own colours, 1 for the greyed look of a disabled control.
    float grey = 0.0f;

    friend bool operator==(const ScreenImage&, const ScreenImage&) = default;
};

// A text laid out when it is drawn (its size is known only then) and placed in its box: column 0,
// 1, 2 puts the block at the box's left edge, centre or right edge, row 0, 1, 2 at its top,
// middle or bottom.
struct ScreenText {
    PixelRect box;
    int column = 1;
    int row = 1;
    // Window pixels per baked pixel of the font.
    float perPixel = 1.0f;
    std::string text;
    TextLabel::Alignment alignment = TextLabel::Alignment::Center;
    TextWrap wrap;
    glm::vec4 color{1.0f};
    float grey = 0.0f;

    friend bool operator==(const ScreenText&, const ScreenText&) = default;
};

// The caret of a text field being edited: after the last line of its label's text as laid out in
// the label's rectangle, as tall as the label's font.
struct ScreenCaret {
    PixelRect rect;
    float perPixel = 1.0f;
    std::string text;
    TextLabel::Alignment alignment = TextLabel::Alignment::Center;
    TextWrap wrap;
    float width = 0.0f;
    float height = 0.0f;
    glm::vec4 color{1.0f};

    friend bool operator==(const ScreenCaret&, const ScreenCaret&) = default;
};

struct ScreenDraw {
    // The scissor box the draw is limited to (a scroll view's), if any.
    std::optional<PixelBox> clip;
    std::variant<ScreenImage, ScreenText, ScreenCaret> what;

    friend bool operator==(const ScreenDraw&, const ScreenDraw&) = default;
};

struct ScreenScene {
    int widthPixels = 0;
    int heightPixels = 0;
    std::vector<ScreenDraw> draws;

    friend bool operator==(const ScreenScene&, const ScreenScene&) = default;
};
