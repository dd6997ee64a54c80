// The panel is drawn from the plain white sprite and the font alone, so it needs no art of its
// own and looks the same in a headless screenshot.
#include "host/render/AdvertPanelDrawer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "art/AdvertContent.h"
#include "host/render/ColorVector.h"
#include "host/render/FontFace.h"

// Draws are appended back to front, and each rectangle is meant to cover the ones before it, so
// the order of these calls is part of the picture. Text follows the fill it stands on.
void AdvertPanelDrawer::Resolve(int countdown, ScreenScene& scene) const {
    if (scene.widthPixels <= 0 || scene.heightPixels <= 0) {
        return;
    }
    const AdvertPanelLayout layout = AdvertPanelLayout::Of({scene.widthPixels, scene.heightPixels});
    using Content = AdvertContent;
    Fill(layout.screen, Content::Backdrop, scene);
    // The rim scales with the card: if CardWidthsPerEdge were 100, a card 300 pixels wide would
    // get 3 pixels on each side. The larger rectangle must come before the card, which then hides
    // all but that rim.
    const float edge = layout.card.width / Content::CardWidthsPerEdge;
    Fill({layout.card.x - edge, layout.card.y - edge, layout.card.width + 2 * edge,
          layout.card.height + 2 * edge},
         Content::CardEdge, scene);
    Fill(layout.card, Content::Card, scene);
    Write(layout.title, Content::Title, layout.titleSize, Content::TitleColor, scene);
    Write(layout.line, Content::Pitch, layout.lineSize, Content::LineColor, scene);
    Write(layout.countdown, Content::Countdown(countdown), layout.countdownSize,
          Content::TitleColor, scene);
    Fill(layout.close, Content::CloseBack, scene);
    Write(layout.close, Content::CloseMark, layout.closeSize, Content::CloseColor, scene);
}

void AdvertPanelDrawer::Fill(const PixelRect& rect, Color color, ScreenScene& scene) {
    const Vec2 center = rect.Center();
    // Scaling applies first, about the origin, and the move to the centre second; the other order
    // would scale the position too. The negative height flips the quad vertically.
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), {center.x, center.y, 0.0f}),
                                       {rect.width, -rect.height, 1.0f});
    scene.draws.push_back({std::nullopt, ScreenImage{model, "", ToVec4(color), 0.0f}});
}

void AdvertPanelDrawer::Write(const PixelRect& rect, std::string_view text, float fontSize,
                              Color color, ScreenScene& scene) const {
    // Without a loaded font the fills still appear, just without words.
    if (!_font.IsLoaded() || fontSize <= 0.0f) {
        return;
    }
    // The scale is relative to the font's line height: size 32 with a line height of 64 gives 0.5.
    // The text is copied because the view may point into a temporary that ends with the call,
    // while the draw stays in the scene.
    scene.draws.push_back({std::nullopt, ScreenText{.box = rect,
                                                    .column = 1,
                                                    .row = 1,
                                                    .perPixel = fontSize / _font.GetLineHeight(),
                                                    .text = std::string(text),
                                                    .alignment = TextLabel::Alignment::Center,
                                                    .wrap = {},
                                                    .color = ToVec4(color),
                                                    .grey = 0.0f}});
}
