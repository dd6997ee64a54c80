// PlayerLabelStyle: how a player's label above the wall reads and looks, on turn or waiting.
#pragma once

#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/TextLabel.h"

inline constexpr float OnTurnFontSize = 4.25f;
inline constexpr Color OnTurnColor{255, 255, 255, 255};
inline constexpr float WaitingFontSize = 3.5f;
inline constexpr Color WaitingColor{90, 90, 90, 255};

inline void StyleAsOnTurn(TextLabel& label) {
    label.fontSize = OnTurnFontSize;
    label.color = OnTurnColor;
}

inline void StyleAsWaiting(TextLabel& label) {
    label.fontSize = WaitingFontSize;
    label.color = WaitingColor;
}

// The whole announcement in small capitals, so that the name's own case reads like the rest.
inline std::string TurnBannerText(std::string_view name) {
    std::string text = "<smallcaps>";
    text += name;
    text += "'s\nturn</smallcaps>";
    return text;
}

// Who threw the five of a kind, over the celebration's "QUINBO!".
inline std::string ThrowerText(std::string_view name) {
    std::string text = "<smallcaps>";
    text += name;
    text += "'s</smallcaps>";
    return text;
}

// The name in small capitals on the first line, the score line below it.
inline std::string PlayerLabelText(std::string_view name, std::string_view scoreLine) {
    std::string text = "<smallcaps>";
    text += name;
    text += "</smallcaps>\n";
    text += scoreLine;
    return text;
}
