// Marble is a turbulent sine through the stone (thin bright or dark veins over soft clouds); wood
// is rings around an axis outside the die, so each face shows stripes or arcs, with fine fibres
// along the grain. Both are sampled at the 3D point of the die's surface, which keeps a vein
// whole where it crosses an edge.
#include "host/render/SkinPainter.h"

#include <stb_perlin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "host/render/MeshBuilder.h"
#include "host/render/PipLayout.h"

namespace {

constexpr float Pi = 3.14159265f;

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
Field MarbleField(glm::vec3 p, int seed) {
    const glm::vec3 q = p * 2.0f + SeedOffset(seed);
    const glm::vec3 across = VeinDirection(seed);
    const glm::vec3 crossing(across.z, -across.x, across.y);
    return {glm::dot(q, across) * 1.1f + Fbm(q * 0.9f, 4) * 1.8f,
            glm::dot(q, crossing) * 2.3f + Fbm(q * 2.1f + 11.0f, 3) * 1.6f,
            stb_perlin_noise3(q.x * 0.7f, q.y * 0.7f, q.z * 0.7f, 0, 0, 0)};
}

// Broad veins with a soft milky halo, thin veins across them.
Rgb MarbleColor(const Field& field, const Material& material) {
    const float main = 1.0f - std::abs(std::sin(field[0] * Pi));
    const float fine = 1.0f - std::abs(std::sin(field[1] * Pi));
    const float vein = std::pow(main, 7.0f) + 0.18f * main * main + 0.5f * std::pow(fine, 18.0f);
    const Rgb stone = Scale(ToRgb(material.color), 1.0f + 0.12f * field[2]);
    return Mix(stone, ToRgb(material.patternColor), std::clamp(vein, 0.0f, 1.0f) * 0.9f);
}

// Wood at a point of the die's surface: the distance from an axis along x, set off to one side,
// in rings, and the fibres along the grain.
Field WoodField(glm::vec3 p, int seed) {
    const glm::vec3 o = SeedOffset(seed);
    const glm::vec3 q =
        p + glm::vec3(0.0f, 1.1f + std::fmod(o.y, 0.7f), 0.6f + std::fmod(o.z, 0.9f));
    const float wobble = Fbm(glm::vec3(q.x * 0.8f, q.y * 2.0f, q.z * 2.0f) + o, 3);
    return {std::hypot(q.y, q.z) * 11.0f + wobble * 1.0f,
            stb_perlin_noise3(q.x * 3.0f + o.x, q.y * 36.0f, q.z * 36.0f, 0, 0, 0), 0.0f};
}

// Dark late wood at the end of each ring, fibres in between.
Rgb WoodColor(const Field& field, const Material& material) {
    const float ring = 0.5f + 0.5f * std::sin(field[0] * 2.0f * Pi);
    const float grain = std::pow(ring, 3.0f) * 0.7f + (field[1] * 0.5f + 0.5f) * 0.3f;
    return Mix(ToRgb(material.color), ToRgb(material.patternColor), std::clamp(grain, 0.0f, 1.0f));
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
    float nearest = 1.0f;
    for (auto [cu, cv] : centres) {
        nearest = std::min(nearest, std::hypot(s - cu, t - cv));
    }
    float ink = std::clamp((PipRadius - nearest) / pixel + 0.5f, 0.0f, 1.0f);
    float shade = std::clamp(1.0f - std::abs(nearest - PipRadius) / PipRim, 0.0f, 1.0f);
    return {ink, shade};
}

}  // namespace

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
    const Rgb ink = ToRgb(PipInk(material));
    const float pixel = 1.0f / static_cast<float>(cell);
    const bool wood = material.pattern == SurfacePattern::Wood;
    const bool marble = material.pattern == SurfacePattern::Marble;
    const BoxFace face = GetBoxFace(pips - 1);
    std::vector<Field> fields(static_cast<std::size_t>(lattice * lattice));
    if (wood || marble) {
        for (int j = 0; j < lattice; ++j) {
            for (int i = 0; i < lattice; ++i) {
                float s = static_cast<float>(i) / (lattice - 1);
                float t = static_cast<float>(j) / (lattice - 1);
                glm::vec3 p = 0.5f * face.normal + (s - 0.5f) * face.right + (t - 0.5f) * face.down;
                fields[static_cast<std::size_t>(j * lattice + i)] =
                    wood ? WoodField(p, material.patternSeed)
                         : MarbleField(p, material.patternSeed);
            }
        }
    }
    auto fieldAt = [&](float gx, float gy) {
        int i = std::clamp(static_cast<int>(gx), 0, lattice - 2);
        int j = std::clamp(static_cast<int>(gy), 0, lattice - 2);
        float fx = gx - static_cast<float>(i);
        float fy = gy - static_cast<float>(j);
        const Field& a = fields[static_cast<std::size_t>(j * lattice + i)];
        const Field& b = fields[static_cast<std::size_t>(j * lattice + i + 1)];
        const Field& c = fields[static_cast<std::size_t>((j + 1) * lattice + i)];
        const Field& d = fields[static_cast<std::size_t>((j + 1) * lattice + i + 1)];
        Field f{};
        for (std::size_t k = 0; k < f.size(); ++k) {
            float upper = a[k] + (b[k] - a[k]) * fx;
            float lower = c[k] + (d[k] - c[k]) * fx;
            f[k] = upper + (lower - upper) * fy;
        }
        return f;
    };
    const PipCentres centres = PipCentresOf(pips);
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
            float s = (static_cast<float>(x) + 0.5f) * pixel;
            float t = (static_cast<float>(y) + 0.5f) * pixel;
            Rgb body = ToRgb(material.color);
            if (wood || marble) {
                Field f = fieldAt(s * (lattice - 1), t * (lattice - 1));
                body = wood ? WoodColor(f, material) : MarbleColor(f, material);
            }
            PipCover pip = PipAt(centres, s, t, pixel);
            Rgb c = Scale(Mix(body, ink, pip.ink), 1.0f - 0.3f * pip.shade);
            Put(image, x, y, c, 1.0f - (1.0f - PipGloss) * pip.ink);
        }
    }
    return image;
}

RgbaImage PaintDieSkin(const Material& material) {
    RgbaImage image(3 * DieSkinCell, 2 * DieSkinCell);
    for (int pips = 1; pips <= 6; ++pips) {
        RgbaImage face = PaintDieFace(material, pips);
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
                float line = 0.5f + 0.5f * std::sin((v * 10.0f + wobble * 1.2f) * 2.0f * Pi);
                float fibre = stb_perlin_noise3(u * 8.0f, v * 128.0f, z, 8, 128, 0);
                float amount = std::pow(line, 3.0f) * 0.65f + (fibre * 0.5f + 0.5f) * 0.35f;
                c = Mix(body, grain, std::clamp(amount, 0.0f, 1.0f));
            } else if (material.pattern == SurfacePattern::Marble) {
                float warp = seamless(u, v, 4, 5, z);
                float vein = 1.0f - std::abs(std::sin((u * 4.0f + v * 2.0f + warp * 3.0f) * Pi));
                c = Mix(body, grain, std::pow(vein, 9.0f) * 0.9f);
            }
            Put(image, x, y, c, 1.0f);
        }
    }
    return image;
}
