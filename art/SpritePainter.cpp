// Simple flat art: rounded tiles, pips and short captions, readable at the size a phone shows them.
#define STB_PERLIN_IMPLEMENTATION
#include "art/SpritePainter.h"

#include <stb_perlin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "art/Canvas.h"
#include "art/PipLayout.h"

namespace {

constexpr int TileSize = 128;
// The share of the highlight's width that the icon it surrounds covers.
constexpr float HighlightTileShare = 0.76f;
constexpr Color Ink{48, 58, 82, 255};
constexpr Color WhiteInk{255, 255, 255, 255};
constexpr Color SheetBoxFill{252, 250, 244, 255};

constexpr std::array<std::string_view, 6> PipKeys{"one", "two", "three", "four", "five", "six"};

// The number of pips that a key stands for, 0 for a key that is not a face.
int PipCount(std::string_view key) {
    for (std::size_t i = 0; i < PipKeys.size(); ++i) {
        if (PipKeys[i] == key) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

void Pips(Canvas& canvas, int count, float left, float top, float size, float radius, Color color) {
    for (auto [u, v] : PipPlaces(count)) {
        canvas.FillCircle(left + u * size, top + v * size, radius * size, color);
    }
}

struct TileColors {
    Color fill;
    Color edge;
    Color symbol;
};

TileColors StateColors(std::string_view state) {
    if (state == "white")
        return {{248, 246, 240, 255}, {196, 200, 210, 255}, {34, 72, 140, 255}};
    if (state == "grey")
        return {{126, 130, 138, 255}, {98, 102, 110, 255}, {192, 194, 198, 255}};
    return {{40, 104, 196, 255}, {22, 66, 140, 255}, WhiteInk};
}

// A small die in the symbol's colour with its pips cut out in the tile's, centred on (x, y).
void MiniDie(Canvas& canvas, float x, float y, float size, int pips, const TileColors& colors) {
    float half = size / 2;
    canvas.FillRoundedRect(x - half, y - half, x + half, y + half, size * 0.2f, colors.symbol);
    constexpr float inset = 0.08f;
    Pips(canvas, pips, x - half + inset * size, y - half + inset * size, size * (1 - 2 * inset),
         0.12f, colors.fill);
}

// What a category that is not a face shows.
std::string_view Caption(std::string_view key) {
    if (key == "brelan")
        return "3×";
    if (key == "carre")
        return "4×";
    if (key == "fullhouse")
        return "FH";
    if (key == "small")
        return "S";
    if (key == "large")
        return "L";
    if (key == "chance")
        return "?";
    if (key == "quinbo")
        return "QUINBO";
    if (key == "bonus")
        return "+";
    return key;
}

// A small deterministic generator, so that the scattered art is the same on every run.
struct Scatter {
    std::uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

RgbaImage Felt() {
    RgbaImage image(256, 256);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            float fx = static_cast<float>(x) / 32.0f;
            float fy = static_cast<float>(y) / 32.0f;
            float n = stb_perlin_fbm_noise3(fx, fy, 0.0f, 2.0f, 0.5f, 4);
            float fibre = stb_perlin_noise3(fx * 8.0f, fy * 8.0f, 3.0f, 64, 64, 0);
            float value = std::clamp(228.0f + 18.0f * n + 10.0f * fibre, 0.0f, 255.0f);
            std::uint8_t* p = image.At(x, y);
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(value);
            p[3] = 255;
        }
    }
    return image;
}

RgbaImage DieFaces() {
    RgbaImage image(3 * TileSize, 2 * TileSize);
    Canvas canvas(image);
    canvas.FillRoundedRect(0, 0, static_cast<float>(image.width), static_cast<float>(image.height),
                           0, {0, 0, 0, 255});
    for (int face = 1; face <= 6; ++face) {
        float left = static_cast<float>(((face - 1) % 3) * TileSize);
        float top = static_cast<float>(((face - 1) / 3) * TileSize);
        // The pips sit inside the flat part of the face, clear of the rounded edges.
        constexpr float inset = 0.1f * TileSize;
        Pips(canvas, face, left + inset, top + inset, TileSize - 2 * inset, 0.1f,
             {255, 255, 255, 255});
    }
    return image;
}

// A gold glow that stands out round an icon placed over it: the middle HighlightTileShare of
// the image is hidden behind the tile, and the light fades out towards the image's edge.
RgbaImage Highlight() {
    RgbaImage image(TileSize, TileSize);
    Canvas canvas(image);
    constexpr float margin = TileSize * (1.0f - HighlightTileShare) / 2.0f;
    constexpr float fade = margin - 2.0f;
    for (int y = 0; y < TileSize; ++y) {
        for (int x = 0; x < TileSize; ++x) {
            float d = Canvas::RoundedRectDistance(static_cast<float>(x) + 0.5f,
                                                  static_cast<float>(y) + 0.5f, margin, margin,
                                                  TileSize - margin, TileSize - margin, 14.0f);
            float t = std::clamp(1.0f - d / fade, 0.0f, 1.0f);
            std::uint8_t* p = image.At(x, y);
            p[0] = 255;
            p[1] = 208;
            p[2] = 72;
            p[3] = static_cast<std::uint8_t>(std::lround(255.0f * std::sqrt(t)));
        }
    }
    return image;
}

RgbaImage Grid() {
    RgbaImage image(256, 160);
    Canvas canvas(image);
    for (float x = 8; x < 256; x += 20) {
        canvas.Line(x, 0, x, 160, 1.5f, {120, 200, 255, 150});
    }
    for (float y = 8; y < 160; y += 20) {
        canvas.Line(0, y, 256, y, 1.5f, {120, 200, 255, 150});
    }
    return image;
}

RgbaImage Sparks(Color color) {
    RgbaImage image(256, 160);
    Canvas canvas(image);
    Scatter scatter{7};
    for (int i = 0; i < 60; ++i) {
        float x = scatter.Next() * 256.0f;
        float y = scatter.Next() * 160.0f;
        float r = 1.5f + scatter.Next() * 3.0f;
        canvas.FillCircle(x, y, r * 2.0f, {color.r, color.g, color.b, 60});
        canvas.FillCircle(x, y, r, color);
    }
    return image;
}

// White with alpha falling from 1 inside `solid` (a share of the radius) to 0 at the rim, smoothly,
// so that a tinted particle reads as light rather than as a cut-out.
RgbaImage SoftDisc(float solid) {
    constexpr int Size = 64;
    RgbaImage image(Size, Size);
    constexpr float c = Size / 2.0f;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            float r =
                std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c) / c;
            float t = std::clamp((1.0f - r) / (1.0f - solid), 0.0f, 1.0f);
            std::uint8_t* p = image.At(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(255.0f * t * t * (3.0f - 2.0f * t)));
        }
    }
    return image;
}

RgbaImage Heart() {
    RgbaImage image(TileSize + 64, TileSize);
    Canvas canvas(image);
    constexpr float cx = (TileSize + 64) / 2.0f;
    // Two lobes over a square standing on its corner.
    auto heart = [=](float x, float y) {
        float lobes = std::min(std::hypot(x - (cx - 22), y - 46) - 25.0f,
                               std::hypot(x - (cx + 22), y - 46) - 25.0f);
        float point = (std::abs(x - cx) + std::abs(y - 62) - 44.0f) * 0.7071f;
        return std::min(lobes, point);
    };
    canvas.Fill([=](float x, float y) { return heart(x, y - 3); }, {120, 20, 30, 255});
    // Deep enough for the white count on it to read at 4.5:1.
    canvas.Fill(heart, {200, 36, 56, 255});
    return image;
}

RgbaImage Panel(bool thin) {
    RgbaImage image(thin ? 256 : 512, thin ? 64 : 880);
    Canvas canvas(image);
    float w = static_cast<float>(image.width);
    float h = static_cast<float>(image.height);
    if (thin) {
        canvas.FillRoundedRect(1, 1, w - 1, h - 1, 6, {170, 176, 190, 255});
        canvas.FillRoundedRect(3, 3, w - 3, h - 3, 5, SheetBoxFill);
    } else {
        canvas.FillRoundedRect(0, 0, w, h, 28, {40, 62, 110, 255});
        canvas.FillRoundedRect(8, 8, w - 8, h - 8, 22, {246, 240, 226, 255});
    }
    return image;
}

// A short, wide panel for a question and its answers.
RgbaImage DialogPanel() {
    RgbaImage image(512, 320);
    Canvas canvas(image);
    canvas.FillRoundedRect(0, 0, 512, 320, 28, {40, 62, 110, 255});
    canvas.FillRoundedRect(8, 8, 504, 312, 22, {246, 240, 226, 255});
    return image;
}

// Gold rays round a medallion, fading out towards the rim; the winner's total stands on the
// medallion.
RgbaImage WinBurst() {
    constexpr int Size = 512;
    constexpr float c = Size / 2.0f;
    constexpr int Rays = 16;
    constexpr float Pi = 3.14159265f;
    RgbaImage image(Size, Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            float dx = static_cast<float>(x) + 0.5f - c;
            float dy = static_cast<float>(y) + 0.5f - c;
            float r = std::hypot(dx, dy) / c;
            float turn = std::atan2(dy, dx) * Rays / (2.0f * Pi);
            // 1 on a ray's middle line, 0 halfway between two rays.
            float ray = 1.0f - 2.0f * std::abs(turn - std::round(turn));
            float rayAlpha = std::clamp((ray - 0.45f) * 6.0f, 0.0f, 1.0f) * 0.75f;
            float fade = std::clamp((1.0f - r) / 0.35f, 0.0f, 1.0f);
            std::uint8_t* p = image.At(x, y);
            p[0] = 255;
            p[1] = 196;
            p[2] = 60;
            p[3] = static_cast<std::uint8_t>(std::lround(255.0f * rayAlpha * fade));
        }
    }
    Canvas canvas(image);
    canvas.FillCircle(c, c, 0.52f * c, {196, 132, 24, 255});
    canvas.FillCircle(c, c, 0.48f * c, {255, 214, 92, 255});
    canvas.FillCircle(c, c - 0.06f * c, 0.38f * c, {255, 232, 150, 255});
    return image;
}

// The menu's turn arrows: a round amber button with a white chevron pointing to one side.
RgbaImage MenuArrow(bool right) {
    RgbaImage image(TileSize, TileSize);
    Canvas canvas(image);
    canvas.FillCircle(64, 64, 60, {150, 90, 20, 255});
    canvas.FillCircle(64, 62, 55, {236, 150, 40, 255});
    const float tip = right ? 88.0f : 40.0f;
    const float back = right ? 52.0f : 76.0f;
    canvas.Line(back, 36, tip, 62, 14, WhiteInk);
    canvas.Line(tip, 62, back, 88, 14, WhiteInk);
    return image;
}

// The menu's quit button: a red disc with the power sign.
RgbaImage MenuQuit() {
    RgbaImage image(TileSize, TileSize);
    Canvas canvas(image);
    canvas.FillCircle(64, 64, 60, {120, 24, 32, 255});
    canvas.FillCircle(64, 64, 54, {196, 48, 56, 255});
    canvas.Fill(
        [](float x, float y) {
            float ring = std::abs(std::hypot(x - 64.0f, y - 68.0f) - 28.0f) - 5.0f;
            // The ring opens at the top, where the bar stands.
            float gap = 20.0f - std::abs(x - 64.0f);
            return y < 60.0f ? std::max(ring, -gap) : ring;
        },
        WhiteInk);
    canvas.Line(64, 30, 64, 62, 10, WhiteInk);
    return image;
}

// The pictures of the categories that are not faces; false for a key without one.
bool IconPicture(Canvas& canvas, TextInk& ink, std::string_view key, const TileColors& colors) {
    constexpr float c = TileSize / 2.0f;
    // Kinds read as that many dice showing one face; the full house as three and two of two
    // faces.
    if (key == "brelan") {
        MiniDie(canvas, c, 42, 34, 1, colors);
        MiniDie(canvas, c - 21, 84, 34, 1, colors);
        MiniDie(canvas, c + 21, 84, 34, 1, colors);
        return true;
    }
    if (key == "carre") {
        for (float y : {43.0f, 85.0f}) {
            MiniDie(canvas, c - 21, y, 34, 1, colors);
            MiniDie(canvas, c + 21, y, 34, 1, colors);
        }
        return true;
    }
    if (key == "fullhouse") {
        for (float x : {c - 35, c, c + 35}) {
            MiniDie(canvas, x, 44, 30, 1, colors);
        }
        MiniDie(canvas, c - 18, 84, 30, 2, colors);
        MiniDie(canvas, c + 18, 84, 30, 2, colors);
        return true;
    }
    // Straights climb: four steps for the small one, five for the large.
    if (key == "small" || key == "large") {
        int steps = key == "small" ? 4 : 5;
        constexpr float left = 22;
        constexpr float right = TileSize - 22;
        constexpr float bottom = TileSize - 24;
        constexpr float gap = 4;
        float width =
            (right - left - gap * static_cast<float>(steps - 1)) / static_cast<float>(steps);
        for (int i = 0; i < steps; ++i) {
            float x = left + static_cast<float>(i) * (width + gap);
            float top =
                bottom - 18 - static_cast<float>(i) * (62.0f / static_cast<float>(steps - 1));
            canvas.FillRoundedRect(x, top, x + width, bottom, 4, colors.symbol);
        }
        return true;
    }
    if (key == "quinbo") {
        canvas.Text(ink, "QUINBO", TileSize, 46, 50, colors.symbol);
        for (int i = 0; i < 5; ++i) {
            MiniDie(canvas, TileSize + static_cast<float>(i - 2) * 34, 92, 28, 1, colors);
        }
        return true;
    }
    if (key == "bonus") {
        canvas.Text(ink, "+35", c, c, 56, colors.symbol);
        return true;
    }
    return false;
}

}  // namespace

RgbaImage SpritePainter::Paint(std::string_view name) const {
    auto after = [&](std::string_view prefix) { return name.substr(prefix.size()); };
    if (name.starts_with("icon-") && name != "icon-highlight") {
        std::string_view rest = after("icon-");
        std::size_t dash = rest.rfind('-');
        if (dash != std::string_view::npos) {
            return Icon(rest.substr(0, dash), rest.substr(dash + 1));
        }
    }
    if (name == "icon-highlight")
        return Highlight();
    if (name == "felt")
        return Felt();
    if (name == "die-faces")
        return DieFaces();
    if (name == "wall-grid")
        return Grid();
    if (name == "sparks-blue")
        return Sparks({120, 200, 255, 255});
    if (name == "sparks-gold")
        return Sparks({255, 206, 64, 255});
    if (name == "heart")
        return Heart();
    if (name == "spark")
        return SoftDisc(0.35f);
    if (name == "spot-glow")
        return SoftDisc(0.0f);
    if (name == "sheet-panel")
        return Panel(false);
    if (name == "sheet-box")
        return Panel(true);
    if (name == "dialog-panel")
        return DialogPanel();
    if (name == "win-burst")
        return WinBurst();
    if (name.starts_with("sheet-"))
        return SheetIcon(after("sheet-"));
    if (name == "menu-arrow-left" || name == "menu-arrow-right")
        return MenuArrow(name == "menu-arrow-right");
    if (name == "menu-quit")
        return MenuQuit();
    // The menu's start control wears the roll's green; the advert offer, the bank's amber.
    if (name == "menu-play")
        return ButtonBackground("button-roll");
    if (name == "menu-advert")
        return ButtonBackground("button-bank");
    if (name.starts_with("button-"))
        return ButtonBackground(name);
    if (name.starts_with("switch-"))
        return SwitchIcon(name);
    return Unknown();
}

RgbaImage SpritePainter::Icon(std::string_view key, std::string_view state) const {
    bool wide = key == "quinbo";
    RgbaImage image(wide ? 2 * TileSize : TileSize, TileSize);
    Canvas canvas(image);
    float w = static_cast<float>(image.width);
    constexpr float h = TileSize;
    TileColors colors = StateColors(state);
    canvas.FillRoundedRect(2, 2, w - 2, h - 2, 20, colors.edge);
    canvas.FillRoundedRect(8, 8, w - 8, h - 8, 15, colors.fill);
    if (int pips = PipCount(key); pips > 0) {
        Pips(canvas, pips, 18, 18, h - 36, 0.11f, colors.symbol);
    } else if (!IconPicture(canvas, _ink, key, colors)) {
        float size = Caption(key).size() > 2 ? 52.0f : 76.0f;
        canvas.Text(_ink, Caption(key), w / 2, h / 2, size, colors.symbol);
    }
    return image;
}

RgbaImage SpritePainter::SheetIcon(std::string_view line) const {
    RgbaImage image(TileSize, TileSize);
    // The total row names itself in words; a symbol would sit on them.
    if (line == "total") {
        return image;
    }
    Canvas canvas(image);
    constexpr float h = TileSize;
    if (int pips = PipCount(line); pips > 0) {
        canvas.Fill(
            [](float x, float y) {
                return std::abs(Canvas::RoundedRectDistance(x, y, 16, 16, h - 16, h - 16, 16)) -
                       3.5f;
            },
            Ink);
        Pips(canvas, pips, 24, 24, h - 48, 0.1f, Ink);
    } else {
        // The wall's pictures in the sheet's ink, so that a category looks the same on both; the
        // sheet's column is too narrow for the wide Quinbo, which reads as what it is.
        const TileColors inked{SheetBoxFill, Ink, Ink};
        if (line == "quinbo" || !IconPicture(canvas, _ink, line, inked)) {
            canvas.Text(_ink, line == "quinbo" ? "5×" : Caption(line), h / 2, h / 2, 64.0f, Ink);
        }
    }
    return image;
}

RgbaImage SpritePainter::ButtonBackground(std::string_view name) const {
    if (name == "button-close") {
        RgbaImage image(TileSize, TileSize);
        Canvas canvas(image);
        canvas.FillCircle(64, 64, 60, {150, 30, 40, 255});
        canvas.FillCircle(64, 64, 54, {214, 58, 66, 255});
        canvas.Line(42, 42, 86, 86, 12, WhiteInk);
        canvas.Line(86, 42, 42, 86, 12, WhiteInk);
        return image;
    }
    if (name == "button-sheet") {
        RgbaImage image(TileSize, TileSize);
        Canvas canvas(image);
        canvas.FillRoundedRect(4, 4, 124, 124, 24, {22, 66, 140, 255});
        canvas.FillRoundedRect(10, 10, 118, 114, 20, {46, 110, 200, 255});
        for (float y : {40.0f, 64.0f, 88.0f}) {
            canvas.FillCircle(36, y, 6, WhiteInk);
            canvas.Line(52, y, 94, y, 9, WhiteInk);
        }
        return image;
    }
    if (name == "button-home") {
        RgbaImage image(TileSize, TileSize);
        Canvas canvas(image);
        canvas.FillCircle(64, 64, 60, {20, 36, 60, 255});
        canvas.FillCircle(64, 64, 55, {44, 76, 120, 255});
        // A house: the roof's two slopes over a body with a door cut out.
        canvas.Line(34, 62, 64, 36, 9, WhiteInk);
        canvas.Line(64, 36, 94, 62, 9, WhiteInk);
        canvas.FillRoundedRect(42, 58, 86, 92, 3, WhiteInk);
        canvas.FillRoundedRect(57, 72, 71, 92, 2, {44, 76, 120, 255});
        return image;
    }
    // Every face is deep enough, with its sheen, for a white caption to read at 4.5:1.
    bool roll = name == "button-roll" || name == "button-no";
    Color face = roll ? Color{24, 110, 58, 255} : Color{160, 72, 0, 255};
    Color rim = roll ? Color{14, 70, 36, 255} : Color{110, 48, 0, 255};
    if (name == "button-yes") {
        face = {184, 40, 48, 255};
        rim = {126, 22, 30, 255};
    } else if (name != "button-roll" && name != "button-bank" && name != "button-no") {
        face = {64, 92, 140, 255};
        rim = {38, 56, 90, 255};
    }
    RgbaImage image(2 * TileSize + 32, 2 * TileSize * 190 / 430 + 14);
    Canvas canvas(image);
    float w = static_cast<float>(image.width);
    float h = static_cast<float>(image.height);
    canvas.FillRoundedRect(2, 2, w - 2, h - 2, 30, rim);
    canvas.FillRoundedRect(6, 5, w - 6, h - 12, 26, face);
    canvas.FillRoundedRect(16, 10, w - 16, h / 2 - 4, 16, {255, 255, 255, 24});
    return image;
}

RgbaImage SpritePainter::SwitchIcon(std::string_view name) const {
    RgbaImage image(TileSize, TileSize);
    Canvas canvas(image);
    canvas.FillCircle(64, 64, 60, {20, 36, 60, 255});
    canvas.FillCircle(64, 64, 55, {44, 76, 120, 255});
    if (name == "switch-music") {
        canvas.FillCircle(52, 86, 14, WhiteInk);
        canvas.Line(63, 86, 63, 34, 7, WhiteInk);
        canvas.Line(63, 36, 86, 48, 9, WhiteInk);
    } else if (name == "switch-sfx") {
        canvas.FillRoundedRect(30, 52, 50, 76, 3, WhiteInk);
        canvas.Fill(
            [](float x, float y) {
                return std::max(
                    {44.0f - x, x - 70.0f, std::abs(y - 64.0f) - (x - 44.0f) * 0.9f - 10.0f});
            },
            WhiteInk);
        for (float r : {16.0f, 28.0f}) {
            canvas.Fill(
                [r](float x, float y) {
                    return std::max(std::abs(std::hypot(x - 62.0f, y - 64.0f) - r) - 3.5f,
                                    std::abs(y - 64.0f) - (x - 62.0f));
                },
                WhiteInk);
        }
    } else if (name == "switch-hint") {
        // A light bulb: the round glass over its neck, and the screw base's three bands.
        canvas.FillCircle(64, 52, 24, WhiteInk);
        canvas.FillRoundedRect(53, 62, 75, 80, 3, WhiteInk);
        for (float y : {84.0f, 91.0f}) {
            canvas.Line(55, y, 73, y, 4, WhiteInk);
        }
        canvas.Line(59, 97, 69, 97, 4, WhiteInk);
    } else {
        canvas.Fill(
            [](float x, float y) {
                return std::abs(Canvas::RoundedRectDistance(x, y, 48, 32, 80, 96, 7)) - 3.5f;
            },
            WhiteInk);
        for (float side : {-1.0f, 1.0f}) {
            float x = 64 + side * 28;
            canvas.Line(x, 44, x + side * 6, 54, 4, WhiteInk);
            canvas.Line(x + side * 6, 54, x, 64, 4, WhiteInk);
            canvas.Line(x, 64, x + side * 6, 74, 4, WhiteInk);
            canvas.Line(x + side * 6, 74, x, 84, 4, WhiteInk);
        }
    }
    return image;
}

RgbaImage SpritePainter::Unknown() const {
    RgbaImage image(TileSize, TileSize);
    Canvas canvas(image);
    canvas.FillRoundedRect(4, 4, 124, 124, 18, {110, 110, 116, 255});
    canvas.FillRoundedRect(12, 12, 116, 116, 12, {168, 168, 172, 255});
    canvas.Line(30, 30, 98, 98, 8, {110, 110, 116, 255});
    return image;
}
