// Straight-alpha "over" blending, so that sprites with soft edges stay correct when tinted.
#include "art/Canvas.h"

#include <cstdint>
#include <vector>

#include "art/TextInk.h"

// Shrinks the rectangle by the radius on each side, measures the distance to that inner box, then
// takes the radius off again, which rounds the corners. The radius should be at most half the
// shorter side, or the inner box turns inside out. For a 10 by 10 square at the origin with radius
// 2, the point (11, 5) gives qx 3 and qy -3, so 3 - 2 = 1 pixel outside.
float Canvas::RoundedRectDistance(float px, float py, float left, float top, float right,
                                  float bottom, float radius) {
    float cx = (left + right) / 2;
    float cy = (top + bottom) / 2;
    float hx = (right - left) / 2 - radius;
    float hy = (bottom - top) / 2 - radius;
    float qx = std::abs(px - cx) - hx;
    float qy = std::abs(py - cy) - hy;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // Inside the inner box the first term is 0 and the nearer side's negative distance counts
    // instead; the square's centre gives -3 - 2 = -5.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Canvas::SegmentDistance(float px, float py, float x0, float y0, float x1, float y1) {
    float dx = x1 - x0;
    float dy = y1 - y0;
    float lengthSquared = dx * dx + dy * dy;
    // The nearest point's place along the segment, held to its ends, so that Line gets round caps;
    // a segment of no length is measured as a point, without dividing by zero.
    float t = lengthSquared > 0.0f
                  ? std::clamp(((px - x0) * dx + (py - y0) * dy) / lengthSquared, 0.0f, 1.0f)
                  : 0.0f;
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

void Canvas::FillRoundedRect(float left, float top, float right, float bottom, float radius,
                             Color color) {
    Fill([=](float x,
             float y) { return RoundedRectDistance(x, y, left, top, right, bottom, radius); },
         color);
}

void Canvas::FillCircle(float cx, float cy, float radius, Color color) {
    Fill([=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; }, color);
}

void Canvas::StrokeCircle(float cx, float cy, float radius, float width, Color color) {
    // The width straddles the radius: radius 10 and width 4 paint from 8 to 12.
    Fill(
        [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - radius) - width / 2; },
        color);
}

void Canvas::Line(float x0, float y0, float x1, float y1, float width, Color color) {
    Fill([=](float x, float y) { return SegmentDistance(x, y, x0, y0, x1, y1) - width / 2; },
         color);
}

void Canvas::Text(TextInk& ink, std::string_view text, float x, float y, float height,
                  Color color) {
    const std::vector<InkQuad> quads = ink.Lay(text);
    if (quads.empty()) {
        return;
    }
    float scale = height / ink.GetLineHeight();
    for (const InkQuad& quad : quads) {
        // Layout y is up; the canvas's is down.
        float left = x + quad.left * scale;
        float right = x + quad.right * scale;
        float top = y - quad.top * scale;
        float bottom = y - quad.bottom * scale;
        // Rounded outwards, then clipped to the image; a quad wholly outside leaves an empty
        // range.
        int x0 = std::max(0, static_cast<int>(std::floor(left)));
        int x1 = std::min(_image.width - 1, static_cast<int>(std::ceil(right)));
        int y0 = std::max(0, static_cast<int>(std::floor(top)));
        int y1 = std::min(_image.height - 1, static_cast<int>(std::ceil(bottom)));
        for (int py = y0; py <= y1; ++py) {
            for (int px = x0; px <= x1; ++px) {
                float s = (static_cast<float>(px) + 0.5f - left) / (right - left);
                float t = (static_cast<float>(py) + 0.5f - top) / (bottom - top);
                // The outward rounding takes in pixels whose centres miss the quad: with left at
                // 2.6, pixel 2's centre is 2.5, so s is negative.
                if (s < 0.0f || s > 1.0f || t < 0.0f || t > 1.0f) {
                    continue;
                }
                float cover = ink.Coverage(quad.u0 + s * (quad.u1 - quad.u0),
                                           quad.v0 + t * (quad.v1 - quad.v0));
                if (cover > 0.0f) {
                    Blend(px, py, color, cover);
                }
            }
        }
    }
}

void Canvas::Blend(int x, int y, Color color, float cover) {
    std::uint8_t* pixel = _image.At(x, y);
    float source = cover * static_cast<float>(color.a) / 255.0f;
    float destination = static_cast<float>(pixel[3]) / 255.0f;
    float out = source + destination * (1.0f - source);
    if (out <= 0.0f) {
        return;
    }
    const float channels[3] = {static_cast<float>(color.r), static_cast<float>(color.g),
                               static_cast<float>(color.b)};
    // Dividing by the resulting alpha keeps the colour unmixed with a transparent pixel's: opaque
    // white at half cover over nothing stays 255, with alpha 128.
    for (int i = 0; i < 3; ++i) {
        float mixed =
            (channels[i] * source + static_cast<float>(pixel[i]) * destination * (1.0f - source)) /
            out;
        pixel[i] = static_cast<std::uint8_t>(std::clamp(mixed, 0.0f, 255.0f) + 0.5f);
    }
    pixel[3] = static_cast<std::uint8_t>(std::clamp(out * 255.0f, 0.0f, 255.0f) + 0.5f);
}
