// PlayerLabelStyle: how a player's label above the wall reads and looks, on turn or waiting.
#pragma once

#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/TextLabel.h"

inline constexpr float OnTurnFontSize = 6.0f;
inline constexpr Color OnTurnColor{255, 255, 255, 255};
inline constexpr float WaitingFontSize = 5.2f;
// A light grey, well over 4.5:1 against the dark room behind the labels, yet plainly duller
// than the white, larger name of the player on turn.
inline constexpr Color WaitingColor{166, 170, 178, 255};

// World units from the middle of one player's label to the next: each has a place this wide.
inline constexpr float PlayerLabelPitch = 2.4f;
// The width a label's lines may take, in its font units (a tenth of a world unit), which leaves
// a gap between neighbours.
inline constexpr float PlayerLabelWidth = 22.0f;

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
