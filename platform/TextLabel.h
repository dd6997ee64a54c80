// TextLabel: a text shown in the world or on the screen layer, with rich-text small capitals.
#pragma once

#include <string>
#include <utility>

#include "platform/Color.h"
#include "platform/Component.h"

class TextLabel : public Component {
public:
    enum class Alignment { Left, Center, Right };

    TextLabel() = default;
    explicit TextLabel(std::string text, float fontSize = 1.0f, Color color = {})
        : text(std::move(text)), fontSize(fontSize), color(color) {}

    // May hold the tags "<smallcaps>" and "</smallcaps>".
    std::string text;
    // World units for a label in the world; screen-layer units for a label on the screen layer.
    float fontSize = 1.0f;
    Color color;
    Alignment alignment = Alignment::Center;
    // True for a label drawn on the screen layer (inside a ScreenRect), false in the world.
    bool onScreen = false;
};
