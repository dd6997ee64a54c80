// FontInk: the game's font chain as the painted art's ink: lines shaped and drawn into the glyph
// atlas, whose coverage the art samples.
#pragma once

#include "art/TextInk.h"

class FontFace;

class FontInk final : public TextInk {
public:
    explicit FontInk(FontFace& font) : _font(font) {}

    std::vector<InkQuad> Lay(std::string_view text) override;
    float GetLineHeight() const override;
    float Coverage(float u, float v) const override;

private:
    FontFace& _font;
};
