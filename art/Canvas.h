// Canvas: anti-aliased painting into an RgbaImage, for the procedural sprites: shapes are given as
// signed distances (negative inside, in pixels) and blended over what is there; text comes from
// the game's ink. Coordinates are pixels from the top left, y down.
#pragma once

#include <algorithm>
#include <cmath>
#include <string_view>

#include "art/RgbaImage.h"
#include "platform/Color.h"

class TextInk;

class Canvas {
public:
    explicit Canvas(RgbaImage& image) : _image(image) {}

    int Width() const { return _image.width; }
    int Height() const { return _image.height; }

    // Blends colour over the pixels where distance(x, y) < 0, with a one-pixel soft edge.
    template <class Distance>
    void Fill(Distance distance, Color color) {
        for (int y = 0; y < _image.height; ++y) {
            for (int x = 0; x < _image.width; ++x) {
                float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cover > 0.0f) {
                    Blend(x, y, color, cover);
                }
            }
        }
    }

    void FillRoundedRect(float left, float top, float right, float bottom, float radius,
                         Color color);
    void FillCircle(float x, float y, float radius, Color color);
    void StrokeCircle(float x, float y, float radius, float width, Color color);
    void Line(float x0, float y0, float x1, float y1, float width, Color color);
    // Text centred on (x, y) whose line (ascent to descent) is that many pixels tall.
    void Text(TextInk& ink, std::string_view text, float x, float y, float height, Color color);

    // Distance helpers for shapes made of several parts.
    static float RoundedRectDistance(float px, float py, float left, float top, float right,
                                     float bottom, float radius);
    static float SegmentDistance(float px, float py, float x0, float y0, float x1, float y1);

private:
    void Blend(int x, int y, Color color, float cover);

    RgbaImage& _image;
};
