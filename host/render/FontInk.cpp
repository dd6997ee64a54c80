// The atlas's places stay valid while it grows, so a quad laid out here can be sampled later in
// the same painting.
#include "host/render/FontInk.h"

#include "host/render/FontFace.h"
#include "host/render/TextLayout.h"

std::vector<InkQuad> FontInk::Lay(std::string_view text) {
    return LayoutText(_font, text, TextLabel::Alignment::Center).quads;
}

float FontInk::GetLineHeight() const {
    return _font.GetLineHeight();
}

float FontInk::Coverage(float u, float v) const {
    return _font.Coverage(u, v);
}
