// Quoted: a text between double quotes, for messages that show a value exactly as given.
#pragma once

#include <string>
#include <string_view>

// Built by appending: the shorter `"\"" + std::string(text)` trips a false -Wrestrict in GCC 12.
inline std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}
