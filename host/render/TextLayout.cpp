// Three steps: the text is split into its authored lines of sized glyphs, each is filled into lines
// that fit the width, then each line is placed once the widest is known.
#include "host/render/TextLayout.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

#include "host/render/FontFace.h"

namespace {

constexpr std::string_view SmallCapsOpen = "<smallcaps>";
constexpr std::string_view SmallCapsClose = "</smallcaps>";

struct SizedGlyph {
    const Glyph* glyph;
    float size;
    bool space;

    float Advance() const { return glyph->advance * size; }
};

struct Line {
    std::vector<SizedGlyph> glyphs;
    float width = 0.0f;
};

float Width(const std::vector<SizedGlyph>& glyphs) {
    float width = 0.0f;
    for (const SizedGlyph& glyph : glyphs) {
        width += glyph.Advance();
    }
    return width;
}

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

// The authored lines (between "\n"s) as sized glyphs; small capitals carry over line breaks.
std::vector<std::vector<SizedGlyph>> SplitLines(const FontFace& font, std::string_view text) {
    std::vector<std::vector<SizedGlyph>> lines(1);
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
        // A zero-width space (the end mark of a text field's label) takes no room and shows
        // nothing; the atlas would draw it as '?'.
        if (code == U'\u200B') {
            continue;
        }
        float size = 1.0f;
        if (smallCaps && IsLower(code)) {
            code = ToUpper(code);
            size = SmallCapsShare;
        }
        lines.back().push_back({font.Find(code), size, code == U' '});
    }
    return lines;
}

// Fills lines word by word up to maxWidth. A break at a space drops the spaces around it; a word
// wider than a whole line is broken between its characters; every line takes at least one glyph.
class LineFiller {
public:
    LineFiller(float maxWidth, std::vector<Line>& lines) : _maxWidth(maxWidth), _lines(lines) {}

    // One authored line: its own leading spaces stay, as authored.
    void Fill(const std::vector<SizedGlyph>& glyphs) {
        _broken = false;
        for (const SizedGlyph& glyph : glyphs) {
            if (glyph.space) {
                AddSpace(glyph);
            } else {
                AddInk(glyph);
            }
        }
        Finish();
    }

private:
    void AddSpace(const SizedGlyph& glyph) {
        if (_broken && _glyphs.empty()) {
            return;
        }
        if (_hasInk) {
            _lastSpace = _glyphs.size();
        }
        _glyphs.push_back(glyph);
        _width += glyph.Advance();
    }

    void AddInk(const SizedGlyph& glyph) {
        if (_hasInk && _width + glyph.Advance() > _maxWidth) {
            std::vector<SizedGlyph> word;
            if (_lastSpace != NoSpace) {
                word.assign(_glyphs.begin() + static_cast<std::ptrdiff_t>(_lastSpace) + 1,
                            _glyphs.end());
                _glyphs.resize(_lastSpace);
            }
            Finish(true);
            _broken = true;
            _glyphs = std::move(word);
            _width = Width(_glyphs);
            _hasInk = !_glyphs.empty();
        }
        _glyphs.push_back(glyph);
        _width += glyph.Advance();
        _hasInk = true;
    }

    // A line ended by a break loses its trailing spaces, which would shift it off its alignment.
    void Finish(bool atBreak = false) {
        while (atBreak && !_glyphs.empty() && _glyphs.back().space) {
            _glyphs.pop_back();
        }
        Line line{std::move(_glyphs), 0.0f};
        line.width = Width(line.glyphs);
        _lines.push_back(std::move(line));
        _glyphs.clear();
        _width = 0.0f;
        _hasInk = false;
        _lastSpace = NoSpace;
    }

    float _maxWidth;
    std::vector<Line>& _lines;
    std::vector<SizedGlyph> _glyphs;
    float _width = 0.0f;
    bool _hasInk = false;
    // Set once the authored line has been broken: the lines after a break start at a word.
    bool _broken = false;
    // A plain index rather than an optional: GCC's release build warns falsely about the latter.
    static constexpr std::size_t NoSpace = static_cast<std::size_t>(-1);
    std::size_t _lastSpace = NoSpace;
};

}  // namespace

TextBlock LayoutText(const FontFace& font, std::string_view richText,
                     TextLabel::Alignment alignment, TextWrap wrap) {
    TextBlock block;
    if (!font.IsLoaded()) {
        return block;
    }
    std::vector<Line> lines;
    LineFiller filler(wrap.maxWidth > 0.0f ? wrap.maxWidth : std::numeric_limits<float>::infinity(),
                      lines);
    for (const std::vector<SizedGlyph>& authored : SplitLines(font, richText)) {
        filler.Fill(authored);
    }
    for (const Line& line : lines) {
        block.width = std::max(block.width, line.width);
    }
    const float lineHeight = font.GetLineHeight();
    const float pitch = lineHeight * wrap.lineSpacing;
    block.lines = static_cast<int>(lines.size());
    block.height = lineHeight + pitch * static_cast<float>(lines.size() - 1);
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
            pen += sized.Advance();
        }
        baseline -= pitch;
    }
    return block;
}

TextWrap LabelWrap(const TextLabel& label, float width, float unitsPerBakedPixel) {
    TextWrap wrap{.maxWidth = 0.0f, .lineSpacing = label.lineSpacing};
    if (label.wrap && width > 0.0f && unitsPerBakedPixel > 0.0f) {
        wrap.maxWidth = width / unitsPerBakedPixel;
    }
    return wrap;
}
