// JsonReader: a small JSON parser for what quinbo reads and writes (a position to advise on, the
// state dump in tests): one value tree, objects in their written order, numbers as doubles.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/observers/DecimalText.h"
#include "host/Fault.h"

// Parses JSON text into a tree of values that is read through lookups which yield a null value
// instead of failing. Parse hands the text to a JsonParser, whose readers share one position and
// one error and call each other for nested values, filling the private fields directly. A reader
// that fails returns false, and its callers return at once, so the position stays where the fault
// was found. The As getters do not check the kind: asked for the wrong one, they give that field's
// default, such as 0 or an empty string.
class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };
    using Member = std::pair<std::string, JsonValue>;

    // The value of a whole document, or the fault with the reason and its byte offset.
    [[nodiscard]] static Result<JsonValue> Parse(std::string_view text);

    Kind GetKind() const { return _kind; }
    bool IsNull() const { return _kind == Kind::Null; }
    bool AsBool() const { return _bool; }
    double AsNumber() const { return _number; }
    // Drops the fraction, so 2.9 gives 2 and -2.9 gives -2. The number must fit a long long, and
    // whole numbers beyond 2^53 may already have been rounded when read as a double.
    long long AsInt() const { return static_cast<long long>(_number); }
    const std::string& AsString() const { return _string; }
    const std::vector<JsonValue>& AsArray() const { return _items; }
    const std::vector<Member>& AsObject() const { return _members; }
    // Counts members for an object and items for an array; the other kinds have no items, so they
    // give 0.
    std::size_t Size() const { return _kind == Kind::Object ? _members.size() : _items.size(); }

    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    // The member of that name; a null value when there is none, so that chains stay safe.
    const JsonValue& operator[](std::string_view key) const {
        const JsonValue* found = Find(key);
        return found != nullptr ? *found : NullValue();
    }
    // The item at that index; a null value past the end.
    const JsonValue& operator[](std::size_t index) const {
        return index < _items.size() ? _items[index] : NullValue();
    }

private:
    friend class JsonParser;

    // Searches in written order, so the first of several members with the same name wins. The
    // later ones stay in the tree and can be reached through AsObject.
    const JsonValue* Find(std::string_view key) const {
        for (const Member& member : _members) {
            if (member.first == key) {
                return &member.second;
            }
        }
        return nullptr;
    }
    // One shared constant that lives as long as the program, so the references handed out for
    // missing members and items stay valid.
    static const JsonValue& NullValue() {
        static const JsonValue null;
        return null;
    }

    Kind _kind = Kind::Null;
    bool _bool = false;
    double _number = 0.0;
    std::string _string;
    std::vector<JsonValue> _items;
    std::vector<Member> _members;
};

// Recursive descent over the text; the first fault stops it.
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : _text(text) {}

    // Exactly one value may stand in the text, with blanks around it: "1 2" is a fault at byte 2.
    // An empty _error is what marks success, so each reader that returns false must have called
    // Fail.
    Result<JsonValue> Document() {
        JsonValue value;
        if (ReadValue(value, 0)) {
            SkipBlanks();
            if (_at != _text.size()) {
                Fail("text after the value");
            }
        }
        if (!_error.empty()) {
            return Fault::BadRequest(_error + " at byte " + std::to_string(_at));
        }
        return value;
    }

private:
    // The outermost value has depth 0, so 65 arrays inside each other are read and a 66th is a
    // fault. The limit bounds the recursion, and with it the stack that a text can use up.
    static constexpr int MaxDepth = 64;

    bool ReadValue(JsonValue& value, int depth) {
        if (depth > MaxDepth) {
            return Fail("nested too deep");
        }
        SkipBlanks();
        if (_at == _text.size()) {
            return Fail("a value is missing");
        }
        char c = _text[_at];
        if (c == '{') {
            return ReadObject(value, depth);
        }
        if (c == '[') {
            return ReadArray(value, depth);
        }
        if (c == '"') {
            value._kind = JsonValue::Kind::String;
            return ReadString(value._string);
        }
        // Word moves past the match, so c, taken before it, is what still tells true from false.
        // Letters that follow directly, as in "truex", are left for the caller, which finds no
        // comma, bracket or end there.
        if (Word("true") || Word("false")) {
            value._kind = JsonValue::Kind::Bool;
            value._bool = c == 't';
            return true;
        }
        // Nothing to store, as a new value is already of kind Null.
        if (Word("null")) {
            return true;
        }
        return ReadNumber(value);
    }

    bool ReadObject(JsonValue& value, int depth) {
        value._kind = JsonValue::Kind::Object;
        ++_at;
        SkipBlanks();
        if (Take('}')) {
            return true;
        }
        // After a comma the loop wants another name, so {"a":1,} fails with a missing member name.
        // The empty object has to be handled before the loop for the same reason.
        do {
            SkipBlanks();
            std::string key;
            if (_at == _text.size() || _text[_at] != '"') {
                return Fail("a member name is missing");
            }
            if (!ReadString(key)) {
                return false;
            }
            SkipBlanks();
            if (!Take(':')) {
                return Fail("':' is missing");
            }
            JsonValue member;
            if (!ReadValue(member, depth + 1)) {
                return false;
            }
            value._members.emplace_back(std::move(key), std::move(member));
            SkipBlanks();
        } while (Take(','));
        return Take('}') || Fail("'}' is missing");
    }

    bool ReadArray(JsonValue& value, int depth) {
        value._kind = JsonValue::Kind::Array;
        ++_at;
        SkipBlanks();
        if (Take(']')) {
            return true;
        }
        // A comma must be followed by a value: in [1,] the reader meets the bracket and reports
        // "not a value".
        do {
            JsonValue item;
            if (!ReadValue(item, depth + 1)) {
                return false;
            }
            value._items.push_back(std::move(item));
            SkipBlanks();
        } while (Take(','));
        return Take(']') || Fail("']' is missing");
    }

    // The caller has checked that _at stands on the opening quote, which is skipped unseen. Bytes
    // from 0x80 up are copied as they are, without a check that they form valid UTF-8.
    bool ReadString(std::string& out) {
        ++_at;
        while (_at < _text.size()) {
            char c = _text[_at++];
            if (c == '"') {
                return true;
            }
            // Without the cast, bytes of UTF-8 text would be negative where char is signed, and
            // would pass for control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                return Fail("a control character in a string");
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last byte leaves the loop and is reported as a string that is not
            // closed.
            if (_at == _text.size()) {
                break;
            }
            char escape = _text[_at++];
            switch (escape) {
                case '"':
                case '\\':
                case '/':
                    out += escape;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u':
                    if (!ReadCodePoint(out)) {
                        return false;
                    }
                    break;
                default:
                    return Fail("an unknown escape");
            }
        }
        return Fail("a string is not closed");
    }

    // \uXXXX, with a surrogate pair read as one code point; written as UTF-8.
    bool ReadCodePoint(std::string& out) {
        std::uint32_t code = 0;
        if (!ReadHex(code)) {
            return false;
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (!Word("\\u") || !ReadHex(low) || low < 0xDC00 || low > 0xDFFF) {
                return Fail("a lone surrogate");
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return Fail("a lone surrogate");
        }
        // The lead byte holds the top bits and each byte after it six more: 0xE9 becomes C3 A9,
        // and 0x20AC becomes E2 82 AC.
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        return true;
    }

    bool ReadHex(std::uint32_t& code) {
        if (_at + 4 > _text.size()) {
            return Fail("a \\u escape is cut short");
        }
        auto [end, fault] = std::from_chars(_text.data() + _at, _text.data() + _at + 4, code, 16);
        // from_chars stops quietly at the first character that is no hex digit, so "00G1" is
        // caught only by comparing the end.
        if (fault != std::errc() || end != _text.data() + _at + 4) {
            return Fail("a \\u escape needs four hex digits");
        }
        _at += 4;
        return true;
    }

    bool ReadNumber(JsonValue& value) {
        std::size_t start = _at;
        // Takes the longest run of characters that a number could hold and lets ReadDecimal judge
        // it whole: "12,3" yields "12", while "1-2" is rejected. Text that starts no value at all
        // gives an empty run, which is rejected too. The position moves only on success, so a
        // fault points at the run's start.
        std::size_t end = _text.find_first_not_of("+-0123456789.eE", start);
        end = end == std::string_view::npos ? _text.size() : end;
        std::optional<double> number = ReadDecimal(_text.substr(start, end - start));
        if (!number) {
            return Fail("not a value");
        }
        value._number = *number;
        value._kind = JsonValue::Kind::Number;
        _at = end;
        return true;
    }

    // Moves on only when the whole word matches, so a failed try leaves the position for the next
    // one. Near the end substr returns a shorter piece, which cannot match.
    bool Word(std::string_view word) {
        if (_text.substr(_at, word.size()) != word) {
            return false;
        }
        _at += word.size();
        return true;
    }

    bool Take(char c) {
        if (_at < _text.size() && _text[_at] == c) {
            ++_at;
            return true;
        }
        return false;
    }

    void SkipBlanks() {
        while (_at < _text.size() && (_text[_at] == ' ' || _text[_at] == '\n' ||
                                      _text[_at] == '\r' || _text[_at] == '\t')) {
            ++_at;
        }
    }

    // Keeps the first fault's reason; false, so that a reader can return it.
    bool Fail(std::string message) {
        if (_error.empty()) {
            _error = std::move(message);
        }
        return false;
    }

    // A view, not a copy: the text must stay alive until Document returns.
    std::string_view _text;
    std::size_t _at = 0;
    std::string _error;
};

// Defined down here because it needs the complete JsonParser, and inline because several sources
// may include the header.
inline Result<JsonValue> JsonValue::Parse(std::string_view text) {
    return JsonParser(text).Document();
}
