// JsonWriter: builds one JSON document as text, value by value, indented two spaces a level so
// that a dump reads well in a diff.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The name of the next member of the object being written.
    void Key(std::string_view name);

    // Any bytes: control characters are escaped and invalid UTF-8 becomes U+FFFD.
    void String(std::string_view text);
    void Int(std::int64_t value);
    // Written in the shortest form that reads back exactly; not-a-number and infinities are null.
    void Double(double value);
    void Bool(bool value);
    void Null();

    // The document so far, ended by a line break once the outermost value is complete.
    const std::string& GetText() const { return _text; }

    // The quoted, escaped form of a text.
    static std::string Quote(std::string_view text);

private:
    struct Level {
        bool isObject;
        bool empty = true;
    };

    // Separates and indents a value (or a key) from the previous one.
    void StartValue();
    void Scalar(std::string_view text);
    void Close(char bracket);
    void NewLine();

    std::string _text;
    std::vector<Level> _levels;
    bool _afterKey = false;
};
