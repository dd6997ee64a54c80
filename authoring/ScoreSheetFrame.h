// ScoreSheetFrame: the shape shared by both score sheets' panels: a card with its title on top and,
// under the title, the viewport that the grid scrolls in.
#pragma once

#include <algorithm>

#include "platform/ScreenRect.h"

// The grid runs down from its container's point at the top of the viewport: its title row is
// centred 250 below, its total row 1600 below and the coach's line of points given away 1690
// below, so that it spans 205 to 1735 below that point. The viewport reaches above the card's
// title by the empty top of the grid, so that the grid starts under the title and ends above the
// card's bottom edge.
inline constexpr Vec2 SheetPanelSize{1020.0f, 1730.0f};
inline constexpr float SheetGridTop = 205.0f;
inline constexpr float SheetGridBottom = 1735.0f;
inline constexpr float SheetTitleSpace = 170.0f;
inline constexpr float SheetBottomMargin = 30.0f;
inline constexpr float SheetViewportTop = SheetPanelSize.y / 2 - SheetTitleSpace + SheetGridTop;
inline constexpr float SheetViewportBottom = -SheetPanelSize.y / 2 + SheetBottomMargin;
inline constexpr Vec2 SheetViewportSize{970.0f, SheetViewportTop - SheetViewportBottom};
inline constexpr float SheetViewportY = (SheetViewportTop + SheetViewportBottom) / 2;
// The grid fits the viewport at the reference size, so a clamp keeps it where it is.
inline constexpr int SheetMaxScroll =
    std::max(0, static_cast<int>(SheetGridBottom - SheetViewportSize.y));
