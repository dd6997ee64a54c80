// FontFace: a TrueType font baked by stb_truetype into a one-channel atlas of the Latin-1 glyphs,
// with the metrics that lay text out. A font that cannot be read leaves an empty face that lays
// out nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// One glyph at the baked size, in pixels from the pen on the baseline (y up), and its place in the
// atlas (0..1, rows from the top).
struct Glyph {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    float advance = 0.0f;
};

class FontFace {
public:
    static constexpr float BakedPixelHeight = 64.0f;
    // The atlas is this wide and as tall as the packed glyphs need (768 rows).
    static constexpr int AtlasWidth = 2048;

    explicit FontFace(const std::filesystem::path& file);

    bool IsLoaded() const { return !_glyphs.empty(); }
    // The glyph of that code point, or of '?' for one outside the atlas; null when not loaded.
    const Glyph* Find(char32_t codePoint) const;
    // Above and below the baseline (descent is negative), at the baked size.
    float GetAscent() const { return _ascent; }
    float GetDescent() const { return _descent; }
    // One line of text from ascent to descent: the height that a font size stands for.
    float GetLineHeight() const { return _ascent - _descent; }

    // AtlasWidth × GetAtlasHeight() coverage bytes, rows from the top.
    const std::vector<std::uint8_t>& GetAtlas() const { return _atlas; }
    // 0 when not loaded.
    int GetAtlasHeight() const { return _atlasHeight; }
    // Coverage in [0, 1] at that atlas point (0..1), bilinear, for painting text into images.
    float Coverage(float u, float v) const;

private:
    std::vector<std::uint8_t> _atlas;
    int _atlasHeight = 0;
    std::vector<Glyph> _glyphs;
    float _ascent = 0.0f;
    float _descent = 0.0f;
};
