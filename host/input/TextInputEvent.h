// TextInputEvent: what the keyboard gives a text field: typed text (UTF-8), Backspace or Enter.
#pragma once

#include <string>

struct TextInputEvent {
    enum class Kind { Text, Backspace, Enter };
    Kind kind = Kind::Text;
    // The typed characters, for Text.
    std::string text;
};
