// Sizes follow the shorter side of the window, so the panel reads the same in portrait and on a
// wide desktop window.
#include "host/adverts/AdvertPanelLayout.h"

#include <algorithm>

AdvertPanelLayout AdvertPanelLayout::Of(ScreenSize screen) {
    const float width = static_cast<float>(std::max(screen.width, 0));
    const float height = static_cast<float>(std::max(screen.height, 0));
    const float unit = std::min(width, height * 9.0f / 16.0f) / 100.0f;

    AdvertPanelLayout layout;
    layout.screen = {0.0f, 0.0f, width, height};
    const float cardWidth = 86.0f * unit;
    const float cardHeight = 80.0f * unit;
    layout.card = {(width - cardWidth) / 2, (height - cardHeight) / 2, cardWidth, cardHeight};
    const PixelRect& card = layout.card;
    layout.title = {card.x, card.y + 14.0f * unit, card.width, 14.0f * unit};
    layout.line = {card.x, card.y + 34.0f * unit, card.width, 10.0f * unit};
    layout.countdown = {card.x, card.y + 56.0f * unit, card.width, 10.0f * unit};
    // Big enough for a finger: about 12 % of the short side.
    const float closeSide = 12.0f * unit;
    layout.close = {card.x + card.width - closeSide - 2.0f * unit, card.y + 2.0f * unit, closeSide,
                    closeSide};
    layout.titleSize = 11.0f * unit;
    layout.lineSize = 4.4f * unit;
    layout.countdownSize = 6.5f * unit;
    layout.closeSize = 9.0f * unit;
    return layout;
}
