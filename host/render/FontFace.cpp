// Bakes the font once with oversampling, so that labels stay smooth at any size they are drawn.
#define STB_TRUETYPE_IMPLEMENTATION
#include "host/render/FontFace.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <future>
#include <iterator>
#include <string>

#include "host/Log.h"

namespace {

constexpr int FirstCodePoint = 32;
constexpr int CodePointCount = 256 - FirstCodePoint;
// Room enough for the packer: the Latin-1 glyphs at the baked size take some 770 rows.
constexpr int MaxAtlasHeight = 2048;
constexpr int AtlasRows = 256;
// The code points drawn by one thread.
constexpr int RangeLength = 28;

std::vector<unsigned char> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each glyph has a rectangle of its own in the atlas, so the ranges are drawn on threads of
// their own (or in turn, where no thread can be made), each with its own copy of the packing
// state. Code points without a glyph show the font's missing glyph, which only the first of them
// was given room for; stb_truetype copies it to the others of the same range only, so it is
// copied here to those of every range.
void DrawGlyphs(const stbtt_pack_context& pack, const stbtt_fontinfo& info,
                std::vector<stbtt_pack_range>& ranges, std::vector<stbrp_rect>& rects) {
    std::vector<std::future<void>> drawn;
    stbrp_rect* first = rects.data();
    for (stbtt_pack_range& range : ranges) {
        drawn.push_back(std::async(std::launch::async | std::launch::deferred,
                                   [own = pack, &info, &range, first]() mutable {
                                       stbtt_PackFontRangesRenderIntoRects(&own, &info, &range, 1,
                                                                           first);
                                   }));
        first += range.num_chars;
    }
    for (std::future<void>& range : drawn) {
        range.get();
    }
    const stbtt_packedchar* missing = nullptr;
    std::vector<stbtt_packedchar*> unfilled;
    for (stbtt_pack_range& range : ranges) {
        for (int i = 0; i < range.num_chars; ++i) {
            stbtt_packedchar& glyph = range.chardata_for_range[i];
            if (stbtt_FindGlyphIndex(&info, range.first_unicode_codepoint_in_range + i) != 0) {
                continue;
            }
            if (glyph.x1 > glyph.x0) {
                missing = &glyph;
            } else {
                unfilled.push_back(&glyph);
            }
        }
    }
    for (stbtt_packedchar* glyph : unfilled) {
        *glyph = missing != nullptr ? *missing : *glyph;
    }
}

}  // namespace

FontFace::FontFace(const std::filesystem::path& file) {
    std::vector<unsigned char> bytes = ReadFile(file);
    stbtt_fontinfo info;
    if (bytes.empty() || stbtt_InitFont(&info, bytes.data(), 0) == 0) {
        hostlog::Line("render", "cannot read the font " + file.string() + ": labels stay empty");
        return;
    }
    float scale = stbtt_ScaleForPixelHeight(&info, BakedPixelHeight);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    _ascent = static_cast<float>(ascent) * scale;
    _descent = static_cast<float>(descent) * scale;

    // The glyphs are packed first and drawn once the atlas is made as tall as they need: a
    // square atlas would be nearly two thirds empty, in memory and in its texture alike.
    std::vector<stbtt_packedchar> packed(CodePointCount);
    std::vector<stbtt_pack_range> ranges;
    for (int first = 0; first < CodePointCount; first += RangeLength) {
        ranges.push_back({BakedPixelHeight, FirstCodePoint + first, nullptr,
                          std::min(RangeLength, CodePointCount - first), packed.data() + first, 0,
                          0});
    }
    std::vector<stbrp_rect> rects(CodePointCount);
    stbtt_pack_context pack{};
    stbtt_PackBegin(&pack, nullptr, AtlasWidth, MaxAtlasHeight, 0, 2, nullptr);
    stbtt_PackSetOversampling(&pack, 2, 2);
    const int count = stbtt_PackFontRangesGatherRects(
        &pack, &info, ranges.data(), static_cast<int>(ranges.size()), rects.data());
    stbtt_PackFontRangesPackRects(&pack, rects.data(), count);
    int height = 1;
    bool fits = true;
    for (const stbrp_rect& rect : rects) {
        fits = fits && rect.was_packed != 0;
        height = std::max(height, rect.y + rect.h);
    }
    if (!fits) {
        hostlog::Line("render", "the font " + file.string() + " does not fit its atlas");
    }
    // Whole blocks of AtlasRows keep the rows of each mipmap level in even pairs down to the
    // levels where a glyph is a pixel or less.
    _atlasHeight = (height + AtlasRows - 1) / AtlasRows * AtlasRows;
    _atlas.assign(static_cast<std::size_t>(AtlasWidth * _atlasHeight), 0);
    pack.pixels = _atlas.data();
    pack.height = _atlasHeight;
    DrawGlyphs(pack, info, ranges, rects);
    stbtt_PackEnd(&pack);

    _glyphs.reserve(CodePointCount);
    for (int i = 0; i < CodePointCount; ++i) {
        float x = 0.0f;
        float y = 0.0f;
        stbtt_aligned_quad quad;
        stbtt_GetPackedQuad(packed.data(), AtlasWidth, _atlasHeight, i, &x, &y, &quad, 0);
        _glyphs.push_back(
            {quad.x0, -quad.y1, quad.x1, -quad.y0, quad.s0, quad.t0, quad.s1, quad.t1, x});
    }
}

const Glyph* FontFace::Find(char32_t codePoint) const {
    if (_glyphs.empty()) {
        return nullptr;
    }
    if (codePoint < FirstCodePoint || codePoint >= FirstCodePoint + CodePointCount) {
        codePoint = U'?';
    }
    return &_glyphs[codePoint - FirstCodePoint];
}

float FontFace::Coverage(float u, float v) const {
    if (_atlas.empty()) {
        return 0.0f;
    }
    const auto width = static_cast<float>(AtlasWidth);
    const auto height = static_cast<float>(_atlasHeight);
    float x = std::clamp(u * width - 0.5f, 0.0f, width - 1.0f);
    float y = std::clamp(v * height - 0.5f, 0.0f, height - 1.0f);
    int x0 = static_cast<int>(x);
    int y0 = static_cast<int>(y);
    int x1 = std::min(x0 + 1, AtlasWidth - 1);
    int y1 = std::min(y0 + 1, _atlasHeight - 1);
    float fx = x - static_cast<float>(x0);
    float fy = y - static_cast<float>(y0);
    auto at = [this](int px, int py) {
        return static_cast<float>(_atlas[static_cast<std::size_t>(py * AtlasWidth + px)]) / 255.0f;
    };
    float top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
    float bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
    return top * (1 - fy) + bottom * fy;
}
