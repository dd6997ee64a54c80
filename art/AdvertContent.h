// AdvertContent: what the house advert's panel says and the colours it wears: a card for the game
// with its title and a line, the countdown to the reward and the close control.
#pragma once

#include <string>
#include <string_view>

#include "platform/Color.h"

struct AdvertContent {
    static constexpr Color Backdrop{10, 14, 24, 235};
    static constexpr Color Card{28, 92, 60, 255};
    static constexpr Color CardEdge{240, 200, 90, 255};
    static constexpr Color TitleColor{255, 236, 170, 255};
    static constexpr Color LineColor{235, 240, 235, 255};
    static constexpr Color CloseBack{0, 0, 0, 150};
    static constexpr Color CloseColor{255, 255, 255, 255};

    // In the labels' markup.
    static constexpr std::string_view Title = "<smallcaps>Quinbo</smallcaps>";
    // What the panel says under the title. A match has room for four players: you and three
    // friends.
    static constexpr std::string_view Pitch =
        "Five dice, three throws, one Quinbo.\nPlay with up to three friends!";
    static constexpr std::string_view CloseMark = "\u00d7";
    // The card's gold edge: its width divided by this.
    static constexpr float CardWidthsPerEdge = 80.0f;

    // The line under the pitch while the panel counts down that many whole seconds.
    static std::string Countdown(int seconds) { return "Reward in " + std::to_string(seconds); }
};
