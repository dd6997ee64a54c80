// Two passes: the text is split into lines of sized glyphs, then each line is placed once the
// widest is known.
#include "host/render/TextLayout.h"

#include <algorithm>
#include <cstddef>

#include "host/render/FontFace.h"

namespace {

constexpr std::string_view SmallCapsOpen = "<smallcaps>";
constexpr std::string_view SmallCapsClose = "</smallcaps>";

struct SizedGlyph {
    const Glyph* glyph;
    float size;
};

struct Line {
    std::vector<SizedGlyph> glyphs;
    float width = 0.0f;
};

// The code point at that byte, and moves past it; a broken sequence reads as '?'.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    if (extra < 0 || at + static_cast<std::size_t>(extra) >= text.size()) {
        ++at;
        return U'?';
    }
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return U'?';
        }
        code = (code << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(extra) + 1;
    return code;
}

bool IsLower(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
}

// Latin-1 keeps its capitals 0x20 below the small letters, as ASCII does.
char32_t ToUpper(char32_t c) {
    return c - 0x20;
}

std::vector<Line> SplitLines(const FontFace& font, std::string_view text) {
    std::vector<Line> lines(1);
    bool smallCaps = false;
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at).starts_with(SmallCapsOpen)) {
            smallCaps = true;
            at += SmallCapsOpen.size();
            continue;
        }
        if (text.substr(at).starts_with(SmallCapsClose)) {
            smallCaps = false;
            at += SmallCapsClose.size();
            continue;
        }
        char32_t code = NextCodePoint(text, at);
        if (code == U'\n') {
            lines.emplace_back();
            continue;
        }
        float size = 1.0f;
        if (smallCaps && IsLower(code)) {
            code = ToUpper(code);
            size = SmallCapsShare;
        }
        const Glyph* glyph = font.Find(code);
        lines.back().glyphs.push_back({glyph, size});
        lines.back().width += glyph->advance * size;
    }
    return lines;
}

}  // namespace

TextBlock LayoutText(const FontFace& font, std::string_view richText,
                     TextLabel::Alignment alignment) {
    TextBlock block;
    if (!font.IsLoaded()) {
        return block;
    }
    std::vector<Line> lines = SplitLines(font, richText);
    for (const Line& line : lines) {
        block.width = std::max(block.width, line.width);
    }
    const float lineHeight = font.GetLineHeight();
    block.height = lineHeight * static_cast<float>(lines.size());
    float baseline = block.height / 2 - font.GetAscent();
    for (const Line& line : lines) {
        float pen = alignment == TextLabel::Alignment::Left    ? -block.width / 2
                    : alignment == TextLabel::Alignment::Right ? block.width / 2 - line.width
                                                               : -line.width / 2;
        for (const SizedGlyph& sized : line.glyphs) {
            const Glyph& g = *sized.glyph;
            if (g.right > g.left) {
                block.quads.push_back({pen + g.left * sized.size, baseline + g.bottom * sized.size,
                                       pen + g.right * sized.size, baseline + g.top * sized.size,
                                       g.u0, g.v0, g.u1, g.v1});
            }
            pen += g.advance * sized.size;
        }
        baseline -= lineHeight;
    }
    return block;
}
