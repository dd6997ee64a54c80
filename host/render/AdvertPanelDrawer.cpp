// The panel is drawn from the plain white sprite and the font alone, so it needs no art of its
// own and looks the same in a headless screenshot.
#include "host/render/AdvertPanelDrawer.h"

#include <GLES3/gl3.h>

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "host/adverts/HouseAdvert.h"
#include "host/render/ColorVector.h"
#include "host/render/FlatDrawer.h"
#include "host/render/FontFace.h"
#include "host/render/TextLayout.h"

namespace {

constexpr Color Backdrop{10, 14, 24, 235};
constexpr Color Card{28, 92, 60, 255};
constexpr Color CardEdge{240, 200, 90, 255};
constexpr Color TitleColor{255, 236, 170, 255};
constexpr Color LineColor{235, 240, 235, 255};
constexpr Color CloseBack{0, 0, 0, 150};
constexpr Color CloseColor{255, 255, 255, 255};

}  // namespace

void AdvertPanelDrawer::Draw(int countdown, int widthPixels, int heightPixels, FrameStats& stats) {
    if (widthPixels <= 0 || heightPixels <= 0) {
        return;
    }
    const AdvertPanelLayout layout = AdvertPanelLayout::Of({widthPixels, heightPixels});
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, widthPixels, heightPixels);
    _flats.BeginPixels(widthPixels, heightPixels);
    Fill(layout.screen, Backdrop, stats);
    const float edge = layout.card.width / 80.0f;
    Fill({layout.card.x - edge, layout.card.y - edge, layout.card.width + 2 * edge,
          layout.card.height + 2 * edge},
         CardEdge, stats);
    Fill(layout.card, Card, stats);
    Write(layout.title, "<smallcaps>Quinbo</smallcaps>", layout.titleSize, TitleColor, stats);
    Write(layout.line, HouseAdvert::Pitch, layout.lineSize, LineColor, stats);
    Write(layout.countdown, "Reward in " + std::to_string(countdown), layout.countdownSize,
          TitleColor, stats);
    Fill(layout.close, CloseBack, stats);
    Write(layout.close, "\u00d7", layout.closeSize, CloseColor, stats);
    glEnable(GL_DEPTH_TEST);
}

void AdvertPanelDrawer::Fill(const PixelRect& rect, Color color, FrameStats& stats) {
    const Vec2 center = rect.Center();
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), {center.x, center.y, 0.0f}),
                                       {rect.width, -rect.height, 1.0f});
    _flats.Image(model, "", ToVec4(color), 0.0f, stats);
}

void AdvertPanelDrawer::Write(const PixelRect& rect, std::string_view text, float fontSize,
                              Color color, FrameStats& stats) {
    if (!_font.IsLoaded() || fontSize <= 0.0f) {
        return;
    }
    const TextBlock block = LayoutText(_font, text, TextLabel::Alignment::Center);
    const float perPixel = fontSize / _font.GetLineHeight();
    const Vec2 center = rect.Center();
    // Pixels grow downwards, the font's y upwards.
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), {center.x, center.y, 0.0f}),
                                       {perPixel, -perPixel, 1.0f});
    _flats.Text(model, block, ToVec4(color), 0.0f, stats);
}
