// Four steps: the text is split into its authored lines of sized characters and each is shaped;
// each is filled into lines that fit the wrap width; each line too wide for the fit width is
// shrunk or cut; then each line is put in reading order and placed once the widest is known.
#include "host/render/TextLayout.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <utility>

#include "host/render/CapitalLetters.h"
#include "host/render/FontFace.h"

namespace {

constexpr std::string_view SmallCapsOpen = "<smallcaps>";
constexpr std::string_view SmallCapsClose = "</smallcaps>";
constexpr char32_t Ellipsis = U'\u2026';
// Keeps an ellipsis after right-to-left text on that side of it: it reads as the end of the name.
constexpr char32_t RightToLeftMark = U'\u200F';
// The slack of a float sum against a width it was fitted to.
constexpr float FitSlack = 1e-4f;

struct Line {
    std::shared_ptr<const ShapedLine> shaped;
    // Into shaped->clusters, in the order of the text.
    std::vector<int> clusters;
    float width = 0.0f;
    float scale = 1.0f;
    // The authored line it was filled from.
    std::size_t authored = 0;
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

// The authored lines (between "\n"s) as sized characters; small capitals carry over line breaks.
std::vector<StyledLine> SplitLines(std::string_view text) {
    std::vector<StyledLine> lines(1);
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
        // nothing.
        if (code == U'\u200B') {
            continue;
        }
        float size = 1.0f;
        if (const char32_t capital = CapitalOf(code); smallCaps && capital != code) {
            code = capital;
            size = SmallCapsShare;
        }
        lines.back().text.push_back(code);
        lines.back().sizes.push_back(size);
    }
    return lines;
}

float Width(const ShapedLine& shaped, const std::vector<int>& clusters) {
    float width = 0.0f;
    for (int cluster : clusters) {
        width += shaped.clusters[static_cast<std::size_t>(cluster)].advance;
    }
    return width;
}

// Fills lines word by word up to maxWidth. A break at a space drops the spaces around it; a word
// wider than a whole line is broken between its graphemes; every line takes at least one.
class LineFiller {
public:
    LineFiller(float maxWidth, std::vector<Line>& lines) : _maxWidth(maxWidth), _lines(lines) {}

    // One authored line: its own leading spaces stay, as authored.
    void Fill(std::shared_ptr<const ShapedLine> shaped, std::size_t authored) {
        _shaped = std::move(shaped);
        _authored = authored;
        _broken = false;
        for (std::size_t i = 0; i < _shaped->clusters.size(); ++i) {
            if (_shaped->clusters[i].space) {
                AddSpace(static_cast<int>(i));
            } else {
                AddInk(static_cast<int>(i));
            }
        }
        Finish();
    }

private:
    float Advance(int cluster) const {
        return _shaped->clusters[static_cast<std::size_t>(cluster)].advance;
    }

    void AddSpace(int cluster) {
        if (_broken && _clusters.empty()) {
            return;
        }
        if (_hasInk) {
            _lastSpace = _clusters.size();
        }
        _clusters.push_back(cluster);
        _width += Advance(cluster);
    }

    void AddInk(int cluster) {
        const bool cuttable = _shaped->clusters[static_cast<std::size_t>(cluster)].cuttable;
        if (_hasInk && _width + Advance(cluster) > _maxWidth &&
            (_lastSpace != NoSpace || cuttable)) {
            std::vector<int> word;
            if (_lastSpace != NoSpace) {
                word.assign(_clusters.begin() + static_cast<std::ptrdiff_t>(_lastSpace) + 1,
                            _clusters.end());
                _clusters.resize(_lastSpace);
            }
            Finish(true);
            _broken = true;
            _clusters = std::move(word);
            _width = Width(*_shaped, _clusters);
            _hasInk = !_clusters.empty();
        }
        _clusters.push_back(cluster);
        _width += Advance(cluster);
        _hasInk = true;
    }

    // A line ended by a break loses its trailing spaces, which would shift it off its alignment.
    void Finish(bool atBreak = false) {
        while (atBreak && !_clusters.empty() &&
               _shaped->clusters[static_cast<std::size_t>(_clusters.back())].space) {
            _clusters.pop_back();
        }
        Line line{_shaped, std::move(_clusters), 0.0f, 1.0f, _authored};
        line.width = Width(*_shaped, line.clusters);
        _lines.push_back(std::move(line));
        _clusters.clear();
        _width = 0.0f;
        _hasInk = false;
        _lastSpace = NoSpace;
    }

    float _maxWidth;
    std::vector<Line>& _lines;
    std::shared_ptr<const ShapedLine> _shaped;
    std::size_t _authored = 0;
    std::vector<int> _clusters;
    float _width = 0.0f;
    bool _hasInk = false;
    // Set once the authored line has been broken: the lines after a break start at a word.
    bool _broken = false;
    // A plain index rather than an optional: GCC's release build warns falsely about the latter.
    static constexpr std::size_t NoSpace = static_cast<std::size_t>(-1);
    std::size_t _lastSpace = NoSpace;
};

// Every cluster of a newly shaped line.
Line WholeLine(std::shared_ptr<const ShapedLine> shaped, std::size_t authored) {
    Line line{std::move(shaped), {}, 0.0f, 1.0f, authored};
    for (std::size_t i = 0; i < line.shaped->clusters.size(); ++i) {
        line.clusters.push_back(static_cast<int>(i));
    }
    line.width = line.shaped->width;
    return line;
}

// The line's first `kept` clusters, without the spaces they end in, then "…", shaped anew so that
// the last letter kept takes the form of a letter that ends a word.
std::shared_ptr<const ShapedLine> CutLine(FontFace& font, const StyledLine& authored,
                                          const Line& line, std::size_t kept) {
    const ShapedLine& shaped = *line.shaped;
    while (kept > 0 && shaped.clusters[static_cast<std::size_t>(line.clusters[kept - 1])].space) {
        --kept;
    }
    StyledLine cut;
    if (kept > 0) {
        const ShapedCluster& first = shaped.clusters[static_cast<std::size_t>(line.clusters[0])];
        const ShapedCluster& last =
            shaped.clusters[static_cast<std::size_t>(line.clusters[kept - 1])];
        const auto start = static_cast<std::size_t>(first.textStart);
        const auto end = static_cast<std::size_t>(last.textEnd);
        cut.text = authored.text.substr(start, end - start);
        cut.sizes.assign(authored.sizes.begin() + static_cast<std::ptrdiff_t>(start),
                         authored.sizes.begin() + static_cast<std::ptrdiff_t>(end));
        cut.text.push_back(Ellipsis);
        cut.sizes.push_back(1.0f);
        if (last.level % 2 == 1) {
            cut.text.push_back(RightToLeftMark);
            cut.sizes.push_back(1.0f);
        }
    } else {
        cut = {std::u32string(1, Ellipsis), {1.0f}};
    }
    return font.Shape(cut);
}

// Shrinks a line wider than fitWidth, down to minScale, and past that keeps as many graphemes as
// fit before a "…" at minScale.
void FitLine(FontFace& font, const StyledLine& authored, float fitWidth, float minScale,
             Line& line) {
    if (fitWidth <= 0.0f || line.width <= fitWidth) {
        return;
    }
    minScale = std::clamp(minScale, 0.01f, 1.0f);
    line.scale = std::max(minScale, fitWidth / line.width);
    if (line.width * line.scale <= fitWidth * (1.0f + FitSlack)) {
        return;
    }
    const float room = fitWidth / minScale;
    const float ellipsis = font.Shape({std::u32string(1, Ellipsis), {1.0f}})->width;
    // The clusters that fit beside the ellipsis by their own advances; the shaped cut may differ
    // a little (a letter's final form), so it is measured and one cluster less tried if need be.
    std::size_t kept = 0;
    for (float width = ellipsis; kept < line.clusters.size(); ++kept) {
        width += line.shaped->clusters[static_cast<std::size_t>(line.clusters[kept])].advance;
        if (width > room) {
            break;
        }
    }
    kept = std::min(kept, line.clusters.size() - 1);
    for (;; --kept) {
        const bool cuttable =
            kept == 0 ||
            line.shaped->clusters[static_cast<std::size_t>(line.clusters[kept])].cuttable;
        if (!cuttable) {
            continue;
        }
        std::shared_ptr<const ShapedLine> cut = CutLine(font, authored, line, kept);
        if (cut->width <= room * (1.0f + FitSlack) || kept == 0) {
            line = WholeLine(std::move(cut), line.authored);
            line.scale = minScale;
            return;
        }
    }
}

// The line's clusters in the order they are drawn, left to right: each run of a deeper level is
// reversed, from the deepest level up to the first right-to-left one.
std::vector<int> VisualOrder(const Line& line) {
    std::vector<int> order = line.clusters;
    auto levelOf = [&](int cluster) {
        return line.shaped->clusters[static_cast<std::size_t>(cluster)].level;
    };
    int deepest = 0;
    for (int cluster : order) {
        deepest = std::max(deepest, levelOf(cluster));
    }
    for (int level = deepest; level >= 1; --level) {
        for (auto run = order.begin(); run != order.end();) {
            if (levelOf(*run) < level) {
                ++run;
                continue;
            }
            auto end = std::find_if(run, order.end(), [&](int c) { return levelOf(c) < level; });
            std::reverse(run, end);
            run = end;
        }
    }
    return order;
}

void PlaceLine(FontFace& font, const Line& line, float pen, float baseline, TextBlock& block) {
    const float scale = line.scale;
    for (int index : VisualOrder(line)) {
        const ShapedCluster& cluster = line.shaped->clusters[static_cast<std::size_t>(index)];
        for (int n = 0; n < cluster.glyphCount; ++n) {
            const ShapedGlyph& shaped =
                line.shaped->glyphs[static_cast<std::size_t>(cluster.firstGlyph + n)];
            const Glyph& g = font.GetGlyph(shaped.font, shaped.id);
            if (g.right <= g.left) {
                continue;
            }
            const float x = pen + shaped.x * scale;
            const float y = baseline + shaped.y * scale;
            const float size = shaped.size * scale;
            block.quads.push_back({x + g.left * size, y + g.bottom * size, x + g.right * size,
                                   y + g.top * size, g.u0, g.v0, g.u1, g.v1});
        }
        pen += cluster.advance * scale;
    }
}

}  // namespace

TextBlock LayoutText(FontFace& font, std::string_view richText, TextLabel::Alignment alignment,
                     TextWrap wrap) {
    TextBlock block;
    if (!font.IsLoaded()) {
        return block;
    }
    const std::vector<StyledLine> authored = SplitLines(richText);
    std::vector<Line> lines;
    LineFiller filler(wrap.maxWidth > 0.0f ? wrap.maxWidth : std::numeric_limits<float>::infinity(),
                      lines);
    for (std::size_t i = 0; i < authored.size(); ++i) {
        filler.Fill(font.Shape(authored[i]), i);
    }
    const float lineHeight = font.GetLineHeight();
    for (Line& line : lines) {
        FitLine(font, authored[line.authored], wrap.fitWidth * lineHeight, wrap.minFitScale, line);
        block.width = std::max(block.width, line.width * line.scale);
    }
    const float pitch = lineHeight * wrap.lineSpacing;
    block.lines = static_cast<int>(lines.size());
    block.height = lineHeight + pitch * static_cast<float>(lines.size() - 1);
    float baseline = block.height / 2 - font.GetAscent();
    for (const Line& line : lines) {
        const float width = line.width * line.scale;
        const float pen = alignment == TextLabel::Alignment::Left    ? -block.width / 2
                          : alignment == TextLabel::Alignment::Right ? block.width / 2 - width
                                                                     : -width / 2;
        PlaceLine(font, line, pen, baseline, block);
        baseline -= pitch;
    }
    return block;
}

TextWrap LabelWrap(const TextLabel& label, float width, float unitsPerBakedPixel) {
    TextWrap wrap{.maxWidth = 0.0f, .lineSpacing = label.lineSpacing};
    if (label.wrap && width > 0.0f && unitsPerBakedPixel > 0.0f) {
        wrap.maxWidth = width / unitsPerBakedPixel;
    }
    if (label.fitWidth > 0.0f && label.fontSize > 0.0f) {
        wrap.fitWidth = label.fitWidth / label.fontSize;
        wrap.minFitScale = label.minFitScale;
    }
    return wrap;
}
