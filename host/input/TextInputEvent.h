// TextInputEvent: what the keyboard gives the game: typed text (UTF-8), Backspace, Enter, Tab, or
// Back (Escape on a keyboard, the phone's Back key).
#pragma once

#include <string>

struct TextInputEvent {
    enum class Kind { Text, Backspace, Enter, Tab, Back };
    Kind kind = Kind::Text;
    // The typed characters, for Text.
    std::string text;
};
