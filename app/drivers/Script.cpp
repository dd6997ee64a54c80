// Reads a script line by line into commands; every fault names the command, what it expected and
// what it got, so that one line on standard error is enough to fix the script.
#include "app/drivers/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <type_traits>
#include <utility>

#include "app/observers/DecimalText.h"
#include "host/Quoted.h"

namespace {

using Kind = ScriptCommand::Kind;

// Turns script text into a list of commands, or into a fault for the first bad line. Parse cuts
// off one line at a time, looks its first word up in the Commands table and lets a LineReader fill
// one ScriptCommand from the remaining words. Both work on the same Words object, whose position
// never moves back, so arguments must be taken in the order they are written. LineReader puts the
// command's name and usage into its message, and Parse adds the line number in front. A faulty
// line ends the parsing, and the commands read before it are not returned.
struct Grammar {
    std::string_view name;
    Kind kind;
    // The arguments as the messages show them.
    std::string_view usage;
};

// Names are matched exactly, including case. The usage text is only shown in messages; the
// arguments themselves are read in LineReader::Read, so the two have to be changed together.
constexpr Grammar Commands[]{
    {"frames", Kind::Frames, "frames N"},
    {"wait", Kind::Wait, "wait SECONDS"},
    {"tap", Kind::Tap, "tap NAME [K]"},
    {"press", Kind::Press, "press NAME"},
    {"switch", Kind::Switch, "switch NAME on|off"},
    {"type", Kind::Type, "type NAME TEXT"},
    {"click", Kind::Click, "click X Y"},
    {"click-object", Kind::ClickObject, "click-object NAME [K]"},
    {"scroll", Kind::Scroll, "scroll NAME DY"},
    {"key", Kind::Key, "key NAME"},
    {"screenshot", Kind::Screenshot, "screenshot FILE"},
    {"dump", Kind::Dump, "dump FILE"},
    {"echo", Kind::Echo, "echo TEXT"},
    {"quit", Kind::Quit, "quit"},
};

// The carriage return counts as a blank because Parse cuts lines at the newline alone; without it,
// the last word of a line ending in both would carry a stray character.
constexpr std::string_view Blanks = " \t\r";

// The words of a line, and for each where the rest of the line after it starts.
class Words {
public:
    // Keeps a view, not a copy, so the script text must outlive this object and the words it hands
    // out.
    explicit Words(std::string_view line) : _line(line) {}

    // The next word, or empty at the end of the line.
    std::string_view Next() {
        std::size_t start = _line.find_first_not_of(Blanks, _position);
        if (start == std::string_view::npos) {
            _position = _line.size();
            return {};
        }
        // The last word has no blank after it, and the minimum then turns "not found" into the
        // line's length. In "tap  die" the second word runs from 5 to 8.
        std::size_t end = std::min(_line.find_first_of(Blanks, start), _line.size());
        _position = end;
        return _line.substr(start, end - start);
    }

    // Everything after the words taken so far, without the blanks around it.
    std::string_view Rest() {
        // Blanks inside the rest are kept: after "type NAME" the remainder "  a  b " gives "a  b".
        std::size_t start = _line.find_first_not_of(Blanks, _position);
        if (start == std::string_view::npos) {
            return {};
        }
        std::size_t end = _line.find_last_not_of(Blanks);
        // Marks the line as used up, so that the check for extra arguments finds nothing after a
        // free text.
        _position = _line.size();
        return _line.substr(start, end + 1 - start);
    }

private:
    std::string_view _line;
    std::size_t _position = 0;
};

template <class T>
std::optional<T> ReadWhole(std::string_view text) {
    // Checked before the conversion because from_chars would accept a minus sign for a signed
    // type.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    T value{};
    auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Catches numbers too large for the type: 3000000000 is refused as a 32-bit int but accepted
    // as a 64-bit count.
    if (fault != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Plain decimals only: "2", "0.5", ".5"; no sign, exponent or spelled infinity.
std::optional<double> ReadSeconds(std::string_view text) {
    // The first and the last point must be the same one, which refuses "1.2.3"; a point alone has
    // no digits and is refused as well.
    if (text.empty() || text == "." ||
        text.find_first_not_of("0123456789.") != std::string_view::npos ||
        text.find('.') != text.rfind('.')) {
        return std::nullopt;
    }
    std::optional<double> value = ReadDecimal(text);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

// A plain decimal with an optional sign: "120", "-40", "+2.5".
std::optional<double> ReadSigned(std::string_view text) {
    bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        // Takes off one sign only, and ReadSeconds accepts none, so "+-5" and a lone "-" are
        // refused. "-40" is read as 40 and negated below.
        text.remove_prefix(1);
    }
    std::optional<double> value = ReadSeconds(text);
    return value && negative ? std::optional<double>(-*value) : value;
}

// Reads one line into a command; the first fault it finds is kept.
class LineReader {
public:
    LineReader(const Grammar& grammar, Words& words, ScriptCommand& command)
        : _grammar(grammar), _words(words), _command(command) {}

    Outcome Read() {
        switch (_grammar.kind) {
            case Kind::Frames:
                // An empty word from Required means that the fault is already recorded, so the
                // cases here just skip the conversion.
                if (std::string_view count = Required("N"); !count.empty()) {
                    ReadNumber(ReadWhole<std::int64_t>(count), count, "N", _command.frames);
                }
                break;
            case Kind::Wait:
                if (std::string_view seconds = Required("SECONDS"); !seconds.empty()) {
                    ReadNumber(ReadSeconds(seconds), seconds, "SECONDS", _command.seconds);
                }
                break;
            case Kind::Tap:
            case Kind::ClickObject:
                _command.name = Required("NAME");
                // K may be left out, and the command then keeps the index it was created with.
                if (std::string_view index = _words.Next(); !index.empty() && _error.empty()) {
                    ReadNumber(ReadWhole<int>(index), index, "K", _command.index);
                }
                break;
            case Kind::Press:
                _command.name = Required("NAME");
                break;
            case Kind::Switch:
                _command.name = Required("NAME");
                ReadState();
                break;
            case Kind::Type:
                _command.name = Required("NAME");
                if (_error.empty()) {
                    // The name is a single word and the text is everything after it, so the text
                    // may contain blanks and the name may not.
                    _command.text = _words.Rest();
                    if (_command.text.empty()) {
                        Missing("TEXT");
                    }
                }
                break;
            case Kind::Click:
                if (std::string_view x = Required("X"); !x.empty()) {
                    ReadNumber(ReadWhole<int>(x), x, "X", _command.x);
                }
                // After a bad X, Required gives back nothing, so the message stays about X even if
                // Y is wrong too.
                if (std::string_view y = Required("Y"); !y.empty()) {
                    ReadNumber(ReadWhole<int>(y), y, "Y", _command.y);
                }
                break;
            case Kind::Scroll:
                _command.name = Required("NAME");
                if (std::string_view delta = Required("DY"); !delta.empty()) {
                    if (std::optional<double> parsed = ReadSigned(delta)) {
                        _command.scrollBy = *parsed;
                    } else {
                        Fail("DY must be a number of screen units, got " + Quoted(delta));
                    }
                }
                break;
            case Kind::Key:
                if (std::string_view name = Required("NAME"); !name.empty()) {
                    if (std::optional<KeyName> key = KeyNamed(name)) {
                        _command.key = *key;
                    } else {
                        Fail("NAME must be Enter, Tab, Escape, AC_BACK or Backspace, got " +
                             Quoted(name));
                    }
                }
                break;
            case Kind::Screenshot:
            case Kind::Dump:
                // A file name is one word; a path with a blank in it is reported as an extra
                // argument.
                _command.name = Required("FILE");
                break;
            case Kind::Echo:
                _command.text = _words.Rest();
                if (_command.text.empty()) {
                    Missing("TEXT");
                }
                break;
            case Kind::Quit:
                break;
        }
        if (_error.empty()) {
            // Looked for only when the arguments were fine, so that a leftover word does not
            // replace the first fault. "quit now" ends up here.
            if (std::string_view extra = _words.Next(); !extra.empty()) {
                Fail("extra argument " + Quoted(extra));
            }
        }
        if (!_error.empty()) {
            return Fault::BadRequest(_error);
        }
        return Outcome::Success();
    }

private:
    // Gives the next word, or nothing if it is missing or an earlier argument has failed. In both
    // cases _error is set on return, so callers need not report anything themselves.
    std::string_view Required(std::string_view what) {
        if (!_error.empty()) {
            return {};
        }
        std::string_view word = _words.Next();
        if (word.empty()) {
            Missing(what);
        }
        return word;
    }

    void ReadState() {
        std::string_view state = Required("on|off");
        if (state.empty()) {
            return;
        }
        if (state != "on" && state != "off") {
            Fail("expected on or off, got " + Quoted(state));
            return;
        }
        _command.on = state == "on";
    }

    // The target's type chooses the wording of the message as well as the conversion, and the
    // target is left unchanged when the text could not be read.
    template <class T>
    void ReadNumber(std::optional<T> parsed, std::string_view text, std::string_view what,
                    T& value) {
        if (!parsed) {
            const char* kind = std::is_integral_v<T> ? "a whole number" : "a number of seconds";
            Fail(std::string(what) + " must be " + kind + " from 0, got " + Quoted(text));
            return;
        }
        value = *parsed;
    }

    void Missing(std::string_view what) { Fail("missing " + std::string(what)); }

    void Fail(std::string message) {
        // Overwrites what was there, so the first fault survives only because callers stop once
        // _error is set; a new argument kind has to do the same. A missing count reads "frames:
        // missing N (usage: frames N)".
        _error = std::string(_grammar.name) + ": " + message +
                 " (usage: " + std::string(_grammar.usage) + ")";
    }

    const Grammar& _grammar;
    Words& _words;
    ScriptCommand& _command;
    std::string _error;
};

// Returns a pointer into the constant table, which stays valid for the whole run, or null for an
// unknown name.
const Grammar* FindGrammar(std::string_view name) {
    for (const Grammar& grammar : Commands) {
        if (grammar.name == name) {
            return &grammar;
        }
    }
    return nullptr;
}

}  // namespace

// Puts the line number in front, as in "12: frames: missing N", so that a caller can add the file
// name before it.
Fault Script::Invalid(int line, std::string_view message) {
    return Fault::BadRequest(std::to_string(line) + ": " + std::string(message));
}

Result<Script> Script::Parse(std::string_view text) {
    Script script;
    int number = 0;
    // The second condition lets an empty text through once; it counts as one blank line and gives
    // a valid script without commands.
    while (!text.empty() || number == 0) {
        ++number;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline. Adding 1 to "not found" would wrap round to 0 and
        // leave the text as it was, so the loop would never end.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // A # starts a comment wherever it stands, even inside the text of type or echo, which
        // therefore cannot contain one.
        line = line.substr(0, line.find('#'));

        Words words(line);
        std::string_view name = words.Next();
        if (name.empty()) {
            // Blank and comment lines have already been counted, so the numbers in messages match
            // those of the file.
            continue;
        }
        const Grammar* grammar = FindGrammar(name);
        if (grammar == nullptr) {
            return Invalid(number, "unknown command " + Quoted(name));
        }
        ScriptCommand command;
        command.kind = grammar->kind;
        command.line = number;
        if (Outcome read = LineReader(*grammar, words, command).Read(); !read.IsOk()) {
            return Invalid(number, read.GetFault().message);
        }
        script._commands.push_back(std::move(command));
    }
    return script;
}
