// TextFieldLook: how a text field looks on the screen layer: the shade of the box under a field
// that has no image of its own, and the caret's proportions while it is being edited.
#pragma once

#include <glm/vec4.hpp>

struct TextFieldLook {
    // Straight-alpha RGBA in [0, 1].
    static constexpr glm::vec4 BoxShade{0.08f, 0.09f, 0.12f, 0.55f};
    // Of the caret's height.
    static constexpr float CaretWidthShare = 0.07f;
    static constexpr float CaretMinWidthPixels = 2.0f;
};
