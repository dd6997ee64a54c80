// Marble is a turbulent sine through the stone (thin bright or dark veins over soft clouds); wood
// is rings around an axis outside the die, so each face shows stripes or arcs, with fine fibres
// along the grain. Both are sampled at the 3D point of the die's surface, which keeps a vein
// whole where it crosses an edge.
#include "art/SkinPainter.h"

#include <stb_perlin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "art/DieFaceLayout.h"
#include "art/PipLayout.h"

namespace {

struct Rgb {
    float r;
    float g;
    float b;
};

Rgb ToRgb(Color c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
}

Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb c, float k) {
    return {c.r * k, c.g * k, c.b * k};
}

float Luminance(Color c) {
    return (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255.0f;
}

std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void Put(RgbaImage& image, int x, int y, Rgb c, float alpha) {
    std::uint8_t* p = image.At(x, y);
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = Byte(alpha);
}

// A start point in noise space for each seed, far enough apart that no two patterns overlap.
glm::vec3 SeedOffset(int seed) {
    auto s = static_cast<float>(seed);
    return {std::fmod(s * 7.31f, 97.0f), std::fmod(s * 3.17f, 89.0f), std::fmod(s * 5.53f, 83.0f)};
}

float Fbm(glm::vec3 p, int octaves) {
    return stb_perlin_fbm_noise3(p.x, p.y, p.z, 2.0f, 0.5f, octaves);
}

// |sin(pi x)|, for every pixel of a skin: it repeats at each whole x, and within one period it is
// cos(pi d) with d the distance from the half, which a short even polynomial gives to within
// 5e-7, a fraction of the cost of sinf.
float HalfWave(float x) {
    const float d = x - std::floor(x) - 0.5f;
    const float z = d * d;
    return 1.0f + z * (-4.9348022f +
                       z * (4.0587121f + z * (-1.3352628f + z * (0.2353306f + z * -0.0258069f))));
}

// Whole powers by multiplication: powf is the dearest call of a painted pixel.
float Pow3(float x) {
    return x * x * x;
}

float Pow7(float x) {
    const float x2 = x * x;
    return x2 * x2 * x2 * x;
}

float Pow9(float x) {
    const float x2 = x * x;
    const float x4 = x2 * x2;
    return x4 * x4 * x;
}

float Pow18(float x) {
    const float x2 = x * x;
    const float x4 = x2 * x2;
    const float x8 = x4 * x4;
    return x8 * x8 * x2;
}

// The slowly changing quantities of a pattern at a point; the painter samples them on a coarse
// grid and shapes them into sharp veins or rings at every pixel.
using Field = std::array<float, 3>;

// The veins run across the die at a slant that the seed picks.
glm::vec3 VeinDirection(int seed) {
    const float slant = static_cast<float>(seed % 7) * 0.35f;
    return glm::normalize(glm::vec3(1.0f, 0.6f + slant, 0.35f - slant * 0.3f));
}

// Marble at a point of the die's surface (p in the unit cube): where the broad veins and the thin
// veins across them stand, and the clouds in the stone.
class MarbleField {
public:
    explicit MarbleField(int seed)
        : _offset(SeedOffset(seed)),
          _across(VeinDirection(seed)),
          _crossing(_across.z, -_across.x, _across.y) {}

    Field At(glm::vec3 p) const {
        const glm::vec3 q = p * 2.0f + _offset;
        return {glm::dot(q, _across) * 1.1f + Fbm(q * 0.9f, 4) * 1.8f,
                glm::dot(q, _crossing) * 2.3f + Fbm(q * 2.1f + 11.0f, 3) * 1.6f,
                stb_perlin_noise3(q.x * 0.7f, q.y * 0.7f, q.z * 0.7f, 0, 0, 0)};
    }

private:
    glm::vec3 _offset;
    glm::vec3 _across;
    glm::vec3 _crossing;
};

// Broad veins with a soft milky halo, thin veins across them.
Rgb MarbleColor(const Field& field, Rgb stone, Rgb veins) {
    const float main = 1.0f - HalfWave(field[0]);
    const float fine = 1.0f - HalfWave(field[1]);
    const float vein = Pow7(main) + 0.18f * main * main + 0.5f * Pow18(fine);
    return Mix(Scale(stone, 1.0f + 0.12f * field[2]), veins, std::clamp(vein, 0.0f, 1.0f) * 0.9f);
}

// Wood at a point of the die's surface: the distance from an axis along x, set off to one side,
// in rings, and the fibres along the grain.
class WoodField {
public:
    explicit WoodField(int seed)
        : _offset(SeedOffset(seed)),
          _axis(0.0f, 1.1f + std::fmod(_offset.y, 0.7f), 0.6f + std::fmod(_offset.z, 0.9f)) {}

    Field At(glm::vec3 p) const {
        const glm::vec3 q = p + _axis;
        const float wobble = Fbm(glm::vec3(q.x * 0.8f, q.y * 2.0f, q.z * 2.0f) + _offset, 3);
        return {std::sqrt(q.y * q.y + q.z * q.z) * 11.0f + wobble * 1.0f,
                stb_perlin_noise3(q.x * 3.0f + _offset.x, q.y * 36.0f, q.z * 36.0f, 0, 0, 0), 0.0f};
    }

private:
    glm::vec3 _offset;
    glm::vec3 _axis;
};

// Dark late wood at the end of each ring, fibres in between. The ring is 0.5 + 0.5 sin(2 pi f),
// which is the square of |sin(pi (f + 1/4))|.
Rgb WoodColor(const Field& field, Rgb body, Rgb late) {
    const float wave = HalfWave(field[0] + 0.25f);
    const float ring = wave * wave;
    const float grain = Pow3(ring) * 0.7f + (field[1] * 0.5f + 0.5f) * 0.3f;
    return Mix(body, late, std::clamp(grain, 0.0f, 1.0f));
}

// The pips keep clear of the die's rounded edges.
constexpr float PipInset = 0.1f;
constexpr float PipRadius = 0.08f;
// A recessed pip: a shadowed rim inside it, and a thin bevel of darker body around it.
constexpr float PipRim = 0.025f;
constexpr float PipGloss = 0.35f;

struct PipCover {
    // 0 outside, 1 fully on the pip.
    float ink;
    // How deep in the recess the point lies, 0 on the body.
    float shade;
};

using PipCentres = std::vector<std::array<float, 2>>;

// The centres of a face's pips in the face's unit square.
PipCentres PipCentresOf(int pips) {
    PipCentres centres;
    for (auto [u, v] : PipPlaces(pips)) {
        centres.push_back(
            {PipInset + u * (1.0f - 2.0f * PipInset), PipInset + v * (1.0f - 2.0f * PipInset)});
    }
    return centres;
}

PipCover PipAt(const PipCentres& centres, float s, float t, float pixel) {
    float nearest2 = 1.0f;
    for (auto [cu, cv] : centres) {
        nearest2 = std::min(nearest2, (s - cu) * (s - cu) + (t - cv) * (t - cv));
    }
    const float nearest = std::sqrt(nearest2);
    float ink = std::clamp((PipRadius - nearest) / pixel + 0.5f, 0.0f, 1.0f);
    float shade = std::clamp(1.0f - std::abs(nearest - PipRadius) / PipRim, 0.0f, 1.0f);
    return {ink, shade};
}

}  // namespace

std::string SkinLook(const Material& material) {
    std::string key;
    auto add = [&key](int value) {
        key += std::to_string(value);
        key += ',';
    };
    add(static_cast<int>(material.pattern));
    for (Color c : {material.color, material.patternColor, material.pipColor}) {
        add(c.r);
        add(c.g);
        add(c.b);
        add(c.a);
    }
    add(material.patternSeed);
    return key;
}

Color PipInk(const Material& material) {
    if (material.pipColor.a > 0) {
        return material.pipColor;
    }
    return Luminance(material.color) > 0.62f ? Color{30, 30, 36, 255} : Color{247, 245, 237, 255};
}

RgbaImage PaintDieFace(const Material& material, int pips) {
    constexpr int cell = DieSkinCell;
    // The pattern's fields are sampled every Step pixels, on a grid that includes the face's edges.
    constexpr int Step = 2;
    constexpr int lattice = cell / Step + 1;
    RgbaImage image(cell, cell);
    const Rgb body = ToRgb(material.color);
    const Rgb patternColor = ToRgb(material.patternColor);
    const Rgb ink = ToRgb(PipInk(material));
    const float pixel = 1.0f / static_cast<float>(cell);
    const bool wood = material.pattern == SurfacePattern::Wood;
    const bool marble = material.pattern == SurfacePattern::Marble;
    const BoxFace face = GetBoxFace(pips - 1);
    std::vector<Field> fields(static_cast<std::size_t>(lattice * lattice));
    if (wood || marble) {
        const WoodField woodField(material.patternSeed);
        const MarbleField marbleField(material.patternSeed);
        for (int j = 0; j < lattice; ++j) {
            for (int i = 0; i < lattice; ++i) {
                float s = static_cast<float>(i) / (lattice - 1);
                float t = static_cast<float>(j) / (lattice - 1);
                glm::vec3 p = 0.5f * face.normal + (s - 0.5f) * face.right + (t - 0.5f) * face.down;
                fields[static_cast<std::size_t>(j * lattice + i)] =
                    wood ? woodField.At(p) : marbleField.At(p);
            }
        }
    }
    // Where each pixel centre falls between the lattice's points, the same for rows and columns.
    struct Between {
        int index;
        float fraction;
    };
    std::array<Between, cell> between{};
    for (int x = 0; x < cell; ++x) {
        const float g = (static_cast<float>(x) + 0.5f) * pixel * (lattice - 1);
        const int index = std::clamp(static_cast<int>(g), 0, lattice - 2);
        between[static_cast<std::size_t>(x)] = {index, g - static_cast<float>(index)};
    }
    auto fieldAt = [&](Between across, Between down) {
        const Field* upper = &fields[static_cast<std::size_t>(down.index * lattice + across.index)];
        const Field* lower = upper + lattice;
        Field f{};
        for (std::size_t k = 0; k < f.size(); ++k) {
            float top = upper[0][k] + (upper[1][k] - upper[0][k]) * across.fraction;
            float bottom = lower[0][k] + (lower[1][k] - lower[0][k]) * across.fraction;
            f[k] = top + (bottom - top) * down.fraction;
        }
        return f;
    };
    const PipCentres centres = PipCentresOf(pips);
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
            float s = (static_cast<float>(x) + 0.5f) * pixel;
            float t = (static_cast<float>(y) + 0.5f) * pixel;
            Rgb c = body;
            if (wood || marble) {
                Field f = fieldAt(between[static_cast<std::size_t>(x)],
                                  between[static_cast<std::size_t>(y)]);
                c = wood ? WoodColor(f, body, patternColor) : MarbleColor(f, body, patternColor);
            }
            PipCover pip = PipAt(centres, s, t, pixel);
            c = Scale(Mix(c, ink, pip.ink), 1.0f - 0.3f * pip.shade);
            Put(image, x, y, c, 1.0f - (1.0f - PipGloss) * pip.ink);
        }
    }
    return image;
}

RgbaImage PaintDieSkin(const Material& material, std::launch facesLaunch) {
    // The faces share nothing but the material, and a new skin is painted while a frame waits
    // for it: each face is painted on a thread of its own (or, where no thread can be made, when
    // it is collected).
    std::array<std::future<RgbaImage>, 6> faces;
    for (int pips = 1; pips <= 6; ++pips) {
        faces[static_cast<std::size_t>(pips - 1)] =
            std::async(facesLaunch, [&material, pips] { return PaintDieFace(material, pips); });
    }
    RgbaImage image(3 * DieSkinCell, 2 * DieSkinCell);
    for (int pips = 1; pips <= 6; ++pips) {
        RgbaImage face = faces[static_cast<std::size_t>(pips - 1)].get();
        const int left = DieFaceColumn(pips) * DieSkinCell;
        const int top = DieFaceRow(pips) * DieSkinCell;
        for (int y = 0; y < DieSkinCell; ++y) {
            std::copy_n(face.At(0, y), DieSkinCell * 4, image.At(left, top + y));
        }
    }
    return image;
}

RgbaImage PaintSurface(const Material& material) {
    // Noise that wraps at the image's edges: each octave repeats a whole number of times.
    auto seamless = [](float u, float v, int period, int octaves, float z) {
        float sum = 0.0f;
        float amplitude = 0.5f;
        for (int octave = 0; octave < octaves; ++octave) {
            sum +=
                amplitude * stb_perlin_noise3(u * static_cast<float>(period),
                                              v * static_cast<float>(period), z, period, period, 0);
            period *= 2;
            amplitude *= 0.5f;
        }
        return sum;
    };
    RgbaImage image(SurfaceSize, SurfaceSize);
    const Rgb body = ToRgb(material.color);
    const Rgb grain = ToRgb(material.patternColor);
    const auto z = static_cast<float>(material.patternSeed % 16) + 0.5f;
    for (int y = 0; y < SurfaceSize; ++y) {
        for (int x = 0; x < SurfaceSize; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / SurfaceSize;
            float v = (static_cast<float>(y) + 0.5f) / SurfaceSize;
            Rgb c = body;
            if (material.pattern == SurfacePattern::Wood) {
                // Whole numbers of stripes down the image keep it seamless.
                float wobble = seamless(u, v, 2, 3, z);
                float wave = HalfWave(v * 10.0f + wobble * 1.2f + 0.25f);
                float line = wave * wave;
                float fibre = stb_perlin_noise3(u * 8.0f, v * 128.0f, z, 8, 128, 0);
                float amount = Pow3(line) * 0.65f + (fibre * 0.5f + 0.5f) * 0.35f;
                c = Mix(body, grain, std::clamp(amount, 0.0f, 1.0f));
            } else if (material.pattern == SurfacePattern::Marble) {
                float warp = seamless(u, v, 4, 5, z);
                float vein = 1.0f - HalfWave(u * 4.0f + v * 2.0f + warp * 3.0f);
                c = Mix(body, grain, Pow9(vein) * 0.9f);
            }
            Put(image, x, y, c, 1.0f);
        }
    }
    return image;
}
