// Characters are grouped into runs first, because HarfBuzz shapes one font, script and direction
// at a time; the runs are shaped with the whole line around them, so that Arabic letters join
// across a change of size, and their clusters are put back into the order of the text, for the
// line breaker and the cutter work in that order.
#include "host/render/LineShaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "host/render/FontChain.h"

namespace {

constexpr char32_t ZeroWidthJoiner = 0x200D;

// The same look of the font as every label before had: no kerning pairs, no ligatures of
// choice; the ligatures that a script needs (Arabic's lam-alef) stay.
constexpr std::array<hb_feature_t, 2> Features{{
    {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
}};

bool IsMark(char32_t c) {
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return true;
        default:
            return false;
    }
}

bool IsRegionalIndicator(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

// Characters that belong to the one before: marks, joiners, variation selectors, skin tones
// and the tags of flag sequences.
bool Extends(char32_t c) {
    return IsMark(c) || c == ZeroWidthJoiner || c == 0x200C || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F);
}

// Whether a grapheme starts at each character.
std::vector<bool> GraphemeStarts(const std::u32string& text) {
    std::vector<bool> starts(text.size(), true);
    int indicators = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char32_t c = text[i];
        indicators = IsRegionalIndicator(text[i - 1]) ? indicators + 1 : 0;
        starts[i] = !Extends(c) && text[i - 1] != ZeroWidthJoiner &&
                    !(IsRegionalIndicator(c) && indicators % 2 == 1);
    }
    return starts;
}

std::vector<FriBidiLevel> BidiLevels(const std::u32string& text) {
    const auto length = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size(), 0);
    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                            levels.data()) == 0) {
        std::fill(levels.begin(), levels.end(), 0);
    }
    return levels;
}

// The font of each character: one that extends the character before stays in its font where
// that font has it, so that a mark sits on its letter.
std::vector<int> Fonts(FontChain& fonts, const std::u32string& text) {
    std::vector<int> chosen(text.size(), 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        const bool follows = i > 0 && (Extends(c) || text[i - 1] == ZeroWidthJoiner);
        if (follows && (c == ZeroWidthJoiner || (c >= 0xFE00 && c <= 0xFE0F) ||
                        fonts.Get(chosen[i - 1]).HasCharacter(c))) {
            chosen[i] = chosen[i - 1];
        } else {
            chosen[i] = fonts.FontFor(c);
        }
    }
    return chosen;
}

// Each character's script; the common ones (spaces, digits, punctuation) take the script of the
// text around them.
std::vector<hb_script_t> Scripts(const std::u32string& text) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(text.size(), HB_SCRIPT_COMMON);
    hb_script_t last = HB_SCRIPT_COMMON;
    for (std::size_t i = 0; i < text.size(); ++i) {
        hb_script_t script = hb_unicode_script(unicode, text[i]);
        if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED ||
            script == HB_SCRIPT_UNKNOWN) {
            script = last;
        }
        scripts[i] = last = script;
    }
    // The common characters before the first real script take that one.
    for (std::size_t i = text.size(); i-- > 0;) {
        if (scripts[i] == HB_SCRIPT_COMMON) {
            scripts[i] = last;
        } else {
            last = scripts[i];
        }
    }
    return scripts;
}

struct Run {
    int start;
    int end;
    int font;
    hb_script_t script;
    int level;
    float size;
};

std::vector<Run> SplitRuns(const StyledLine& line, const std::vector<int>& fonts,
                           const std::vector<hb_script_t>& scripts,
                           const std::vector<FriBidiLevel>& levels) {
    std::vector<Run> runs;
    for (std::size_t i = 0; i < line.text.size(); ++i) {
        const Run here{
            static_cast<int>(i), static_cast<int>(i) + 1, fonts[i], scripts[i], levels[i],
            line.sizes[i]};
        if (!runs.empty() && runs.back().font == here.font && runs.back().script == here.script &&
            runs.back().level == here.level && runs.back().size == here.size) {
            runs.back().end = here.end;
        } else {
            runs.push_back(here);
        }
    }
    return runs;
}

class RunShaper {
public:
    RunShaper(FontChain& fonts, const StyledLine& line, float pixelsPerEm, ShapedLine& shaped)
        : _fonts(fonts),
          _line(line),
          _pixelsPerEm(pixelsPerEm),
          _shaped(shaped),
          _buffer(hb_buffer_create()),
          _codes(line.text.begin(), line.text.end()),
          _starts(GraphemeStarts(line.text)) {}
    ~RunShaper() { hb_buffer_destroy(_buffer); }
    RunShaper(const RunShaper&) = delete;
    RunShaper& operator=(const RunShaper&) = delete;

    void Shape(const Run& run) {
        hb_buffer_clear_contents(_buffer);
        hb_buffer_add_utf32(_buffer, _codes.data(), static_cast<int>(_codes.size()),
                            static_cast<unsigned>(run.start), run.end - run.start);
        hb_buffer_set_direction(_buffer, run.level % 2 == 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(_buffer, run.script);
        hb_buffer_guess_segment_properties(_buffer);
        hb_shape(_fonts.Get(run.font).GetShaper(), _buffer, Features.data(),
                 static_cast<unsigned>(Features.size()));
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(_buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(_buffer, &count);
        const float scale = _fonts.PixelsPerUnit(run.font, _pixelsPerEm) * run.size;
        // Clusters in the order of the text: a right-to-left run comes out right to left.
        const bool backwards = run.level % 2 == 1;
        std::size_t firstCluster = _shaped.clusters.size();
        for (unsigned n = 0; n < count;) {
            unsigned end = n;
            while (end < count && infos[end].cluster == infos[n].cluster) {
                ++end;
            }
            ShapedCluster cluster;
            cluster.firstGlyph = static_cast<int>(_shaped.glyphs.size());
            cluster.glyphCount = static_cast<int>(end - n);
            cluster.textStart = static_cast<int>(infos[n].cluster);
            cluster.level = run.level;
            float pen = 0.0f;
            for (unsigned g = n; g < end; ++g) {
                _shaped.glyphs.push_back({run.font, infos[g].codepoint,
                                          pen + static_cast<float>(positions[g].x_offset) * scale,
                                          static_cast<float>(positions[g].y_offset) * scale,
                                          run.size});
                pen += static_cast<float>(positions[g].x_advance) * scale;
            }
            cluster.advance = pen;
            _shaped.clusters.push_back(cluster);
            n = end;
        }
        if (backwards) {
            std::reverse(_shaped.clusters.begin() + static_cast<std::ptrdiff_t>(firstCluster),
                         _shaped.clusters.end());
        }
        for (std::size_t c = firstCluster; c < _shaped.clusters.size(); ++c) {
            ShapedCluster& cluster = _shaped.clusters[c];
            cluster.textEnd =
                c + 1 < _shaped.clusters.size() ? _shaped.clusters[c + 1].textStart : run.end;
            const char32_t first = _line.text[static_cast<std::size_t>(cluster.textStart)];
            cluster.space =
                cluster.textEnd - cluster.textStart == 1 && (first == U' ' || first == 0x3000);
            cluster.cuttable = _starts[static_cast<std::size_t>(cluster.textStart)];
            _shaped.width += cluster.advance;
        }
    }

private:
    FontChain& _fonts;
    const StyledLine& _line;
    float _pixelsPerEm;
    ShapedLine& _shaped;
    hb_buffer_t* _buffer;
    std::vector<std::uint32_t> _codes;
    std::vector<bool> _starts;
};

}  // namespace

ShapedLine ShapeLine(FontChain& fonts, const StyledLine& line, float pixelsPerEm) {
    ShapedLine shaped;
    if (line.text.empty() || !fonts.IsLoaded()) {
        return shaped;
    }
    const std::vector<Run> runs =
        SplitRuns(line, Fonts(fonts, line.text), Scripts(line.text), BidiLevels(line.text));
    RunShaper shaper(fonts, line, pixelsPerEm, shaped);
    for (const Run& run : runs) {
        shaper.Shape(run);
    }
    return shaped;
}
