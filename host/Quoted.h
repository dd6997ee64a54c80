// Quoted: a value between double quotes for a message of one line. Control characters, quotes and
// backslashes are escaped, so that no value can break the line or reach a terminal raw, and a long
// value is cut, since a message that names it need not repeat all of it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The bytes of a value that a message shows before it cuts the rest.
inline constexpr std::size_t QuotedMostBytes = 120;

// The text with every control character escaped (\n, \t, \r, or \xHH), and with " and \ escaped.
inline std::string EscapedLine(std::string_view text) {
    constexpr char Hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\t') {
            escaped += "\\t";
        } else if (c == '\r') {
            escaped += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            escaped += "\\x";
            escaped += Hex[byte >> 4];
            escaped += Hex[byte & 0xF];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

inline std::string Quoted(std::string_view text) {
    std::size_t shown = text.size();
    if (shown > QuotedMostBytes) {
        shown = QuotedMostBytes;
        // Never inside a UTF-8 sequence.
        while (shown > 0 && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80) {
            --shown;
        }
    }
    std::string quoted;
    quoted += '"';
    for (const char c : text.substr(0, shown)) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    quoted = EscapedLine(quoted);
    quoted += '"';
    if (shown < text.size()) {
        quoted += "... (" + std::to_string(text.size()) + " bytes in all)";
    }
    return quoted;
}
