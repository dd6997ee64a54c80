// The panel is drawn from the plain white sprite and the font alone, so it needs no art of its
// own and looks the same in a headless screenshot.
#include "host/render/AdvertPanelDrawer.h"

#include <GLES3/gl3.h>

#include <glm/gtc/matrix_transform.hpp>

#include "art/AdvertContent.h"
#include "host/render/ColorVector.h"
#include "host/render/FlatDrawer.h"
#include "host/render/FontFace.h"
#include "host/render/TextLayout.h"

void AdvertPanelDrawer::Draw(int countdown, int widthPixels, int heightPixels, FrameStats& stats) {
    if (widthPixels <= 0 || heightPixels <= 0) {
        return;
    }
    const AdvertPanelLayout layout = AdvertPanelLayout::Of({widthPixels, heightPixels});
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, widthPixels, heightPixels);
    _flats.BeginPixels(widthPixels, heightPixels);
    using Content = AdvertContent;
    Fill(layout.screen, Content::Backdrop, stats);
    const float edge = layout.card.width / Content::CardWidthsPerEdge;
    Fill({layout.card.x - edge, layout.card.y - edge, layout.card.width + 2 * edge,
          layout.card.height + 2 * edge},
         Content::CardEdge, stats);
    Fill(layout.card, Content::Card, stats);
    Write(layout.title, Content::Title, layout.titleSize, Content::TitleColor, stats);
    Write(layout.line, Content::Pitch, layout.lineSize, Content::LineColor, stats);
    Write(layout.countdown, Content::Countdown(countdown), layout.countdownSize,
          Content::TitleColor, stats);
    Fill(layout.close, Content::CloseBack, stats);
    Write(layout.close, Content::CloseMark, layout.closeSize, Content::CloseColor, stats);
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
