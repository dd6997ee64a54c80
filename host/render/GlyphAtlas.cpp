// A glyph goes on the first shelf that is tall enough without wasting more than a quarter of it,
// or on a new shelf under the others: the glyphs of one size of text are much of a height.
#include "host/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// A shelf taller than this share of a glyph's height is left for taller glyphs.
constexpr float ShelfSlack = 1.25f;

}  // namespace

std::optional<AtlasPlace> GlyphAtlas::Add(const std::vector<std::uint8_t>& pixels, int width,
                                          int height) {
    const int cellWidth = width + 2 * Padding;
    const int cellHeight = height + 2 * Padding;
    if (cellWidth > Width) {
        return std::nullopt;
    }
    Shelf* shelf = nullptr;
    for (Shelf& candidate : _shelves) {
        if (candidate.height >= cellHeight &&
            static_cast<float>(candidate.height) <= static_cast<float>(cellHeight) * ShelfSlack &&
            candidate.used + cellWidth <= Width) {
            shelf = &candidate;
            break;
        }
    }
    if (shelf == nullptr) {
        const int top = _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height;
        if (!Reach(top + cellHeight)) {
            return std::nullopt;
        }
        _shelves.push_back({top, cellHeight, 0});
        shelf = &_shelves.back();
    }
    const AtlasPlace place{shelf->used + Padding, shelf->y + Padding};
    shelf->used += cellWidth;
    for (int row = 0; row < height; ++row) {
        std::memcpy(_pixels.data() + static_cast<std::size_t>((place.y + row) * Width + place.x),
                    pixels.data() + static_cast<std::size_t>(row * width),
                    static_cast<std::size_t>(width));
    }
    const AtlasRows written{place.y, place.y + height};
    _changed = _changed.IsEmpty() ? written
                                  : AtlasRows{std::min(_changed.first, written.first),
                                              std::max(_changed.end, written.end)};
    return place;
}

void GlyphAtlas::Clear() {
    _pixels.clear();
    _height = 0;
    _shelves.clear();
    _changed = {};
    ++_generation;
}

bool GlyphAtlas::Reach(int rows) {
    if (rows <= _height) {
        return true;
    }
    if (rows > MaxHeight) {
        return false;
    }
    // New rows are blank, so the rows above keep their bytes and places when the atlas grows.
    _height = (rows + BlockRows - 1) / BlockRows * BlockRows;
    _pixels.resize(static_cast<std::size_t>(Width * _height), 0);
    return true;
}

AtlasRows GlyphAtlas::TakeChangedRows() {
    return std::exchange(_changed, AtlasRows{});
}

float GlyphAtlas::Coverage(float x, float y) const {
    if (_pixels.empty()) {
        return 0.0f;
    }
    const auto width = static_cast<float>(Width);
    const auto height = static_cast<float>(_height);
    x = std::clamp(x - 0.5f, 0.0f, width - 1.0f);
    y = std::clamp(y - 0.5f, 0.0f, height - 1.0f);
    const int x0 = static_cast<int>(x);
    const int y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, Width - 1);
    const int y1 = std::min(y0 + 1, _height - 1);
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    auto at = [this](int px, int py) {
        return static_cast<float>(_pixels[static_cast<std::size_t>(py * Width + px)]) / 255.0f;
    };
    const float top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
    const float bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
    return top * (1 - fy) + bottom * fy;
}
