// TextLabel: a text shown in the world or on the screen layer, with rich-text small capitals.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/Color.h"
#include "platform/Component.h"

class TextLabel : public Component {
public:
    enum class Alignment { Left, Center, Right };

    TextLabel() = default;
    explicit TextLabel(std::string shown, float size = 1.0f, Color ink = {})
        : text(std::move(shown)), fontSize(size), color(ink) {}

    // May hold the tags "<smallcaps>" and "</smallcaps>".
    std::string text;
    // While set, drawn in place of text; what the label holds (text) is unchanged.
    std::optional<std::string> displayText;
    // World units for a label in the world; screen-layer units for a label on the screen layer.
    float fontSize = 1.0f;
    Color color;
    Alignment alignment = Alignment::Center;
    // True for a label drawn on the screen layer (inside a ScreenRect), false in the world.
    bool onScreen = false;
    // Breaks the text into lines at spaces (a word too long for a line at its characters): a
    // screen label inside its rectangle's width, a world label inside wrapWidth world units.
    bool wrap = false;
    float wrapWidth = 0.0f;
    // Baseline to baseline, in font sizes.
    float lineSpacing = 1.0f;
    // A line wider than fitWidth (in the units of fontSize; 0 sets no limit) is drawn smaller,
    // down to minFitScale times the font size, and past that ends with "…" where it would
    // overflow, so that a long name keeps to its place.
    float fitWidth = 0.0f;
    float minFitScale = 0.75f;

    // What is drawn: the display text while one is set, otherwise the text.
    const std::string& GetShownText() const { return displayText ? *displayText : text; }
};
