// Utf8Text: counting and cutting UTF-8 text by characters (code points), as the text fields and
// the names read back from them count them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// True for the first byte of a character, false for a continuation byte.
constexpr bool StartsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

constexpr std::size_t CountCharacters(std::string_view text) {
    std::size_t characters = 0;
    for (char byte : text) {
        characters += StartsCharacter(byte) ? 1 : 0;
    }
    return characters;
}

// The first `count` characters of the text (all of it when it has no more).
constexpr std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (StartsCharacter(text[i]) && characters++ == count) {
            return text.substr(0, i);
        }
    }
    return text;
}

// Removes the last character, all of its bytes; nothing for an empty text.
inline void EraseLastCharacter(std::string& text) {
    std::size_t at = text.size();
    while (at > 0 && !StartsCharacter(text[--at])) {
    }
    text.erase(at);
}
