// Writes JSON text by hand: the dump needs nothing more than this, and no library is one.
#include "app/observers/JsonWriter.h"

#include <cmath>
#include <cstddef>

#include "app/observers/DecimalText.h"

namespace {

// Builds indented JSON text piece by piece as the caller opens and closes objects and arrays and
// writes keys and values. Each piece passes through StartValue, which decides on the comma and the
// new line from the innermost open level, or on neither when a key was just written. The caller
// has to keep the order: a value after each Key, and an End for each Begin. Strings go through
// Quote, which puts Replacement in for bytes that are not well-formed UTF-8.
constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at the start of the text, or 0 when there is none
// (overlong forms, surrogates and values past U+10FFFF are not well formed).
std::size_t SequenceLength(std::string_view text) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    auto continuation = [&](std::size_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        // The bounds test comes first, so a sequence cut off by the end of the text counts as
        // broken.
        return i < text.size() && byte(i) >= low && byte(i) <= high;
    };
    unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return continuation(1) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        // Only the second byte has a narrower range. After E0 anything below A0 would be an
        // overlong form, and after ED anything above 9F a surrogate: ED A0 80 would be U+D800, so
        // it gives 0.
        unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(1, low, high) && continuation(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // The same for four bytes: F0 needs at least 90 to reach U+10000, and F4 at most 8F to
        // stay within U+10FFFF.
        unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(1, low, high) && continuation(2) && continuation(3) ? 4 : 0;
    }
    return 0;
}

void AppendEscaped(std::string& out, char c) {
    static constexpr char Hex[] = "0123456789abcdef";
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    auto code = static_cast<unsigned char>(c);
    if (code < 0x20) {
        out += "\\u00";
        out += Hex[code >> 4];
        out += Hex[code & 0xF];
        return;
    }
    out += c;
}

}  // namespace

std::string JsonWriter::Quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    while (!text.empty()) {
        std::size_t length = SequenceLength(text);
        if (length == 0) {
            // One byte at a time, so that the valid text after a broken sequence survives.
            out += Replacement;
            text.remove_prefix(1);
        } else if (length == 1) {
            AppendEscaped(out, text.front());
            text.remove_prefix(1);
        } else {
            out += text.substr(0, length);
            text.remove_prefix(length);
        }
    }
    out += '"';
    return out;
}

void JsonWriter::BeginObject() {
    // Must run before the push, so that the comma and the indent are those of the enclosing level.
    StartValue();
    _text += '{';
    _levels.push_back({true});
}

void JsonWriter::EndObject() {
    Close('}');
}

void JsonWriter::BeginArray() {
    StartValue();
    _text += '[';
    _levels.push_back({false});
}

void JsonWriter::EndArray() {
    Close(']');
}

void JsonWriter::Key(std::string_view name) {
    StartValue();
    _text += Quote(name);
    _text += ": ";
    // Makes the next StartValue skip the comma and the new line, so the value stays on the key's
    // line.
    _afterKey = true;
}

void JsonWriter::String(std::string_view text) {
    Scalar(Quote(text));
}

void JsonWriter::Int(std::int64_t value) {
    Scalar(std::to_string(value));
}

void JsonWriter::Double(double value) {
    // JSON has no form for infinity or NaN, so these are written as null.
    if (!std::isfinite(value)) {
        Null();
        return;
    }
    Scalar(ShortestDecimal(value));
}

void JsonWriter::Bool(bool value) {
    Scalar(value ? "true" : "false");
}

void JsonWriter::Null() {
    Scalar("null");
}

void JsonWriter::Scalar(std::string_view text) {
    StartValue();
    _text += text;
    if (_levels.empty()) {
        _text += '\n';
    }
}

void JsonWriter::StartValue() {
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (_levels.empty()) {
        return;
    }
    Level& level = _levels.back();
    if (!level.empty) {
        _text += ',';
    }
    level.empty = false;
    NewLine();
}

void JsonWriter::Close(char bracket) {
    // A level must be open here. It is popped before the new line, so the bracket lines up with
    // the line that opened it; an empty level closes on the same line, as {} or [].
    bool empty = _levels.back().empty;
    _levels.pop_back();
    if (!empty) {
        NewLine();
    }
    _text += bracket;
    if (_levels.empty()) {
        _text += '\n';
    }
}

void JsonWriter::NewLine() {
    _text += '\n';
    // Two blanks for each level still open: six inside three levels.
    _text.append(2 * _levels.size(), ' ');
}
