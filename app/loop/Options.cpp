// Parses quinbo's command line; every fault becomes one line that names the option and the value.
#include "app/loop/Options.h"

#include <charconv>
#include <limits>

#include "host/Quoted.h"
#include "platform/PreferenceKeys.h"

namespace {

// Whether the text is an optional minus sign followed by decimal digits, and nothing else.
bool LooksWhole(std::string_view text) {
    // An empty text and a lone "-" both leave no digits and are refused. So are "+5", " 5" and
    // "0x10", since every character left must be a digit.
    std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty()) {
        return false;
    }
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// Reads a whole number in [min, max] into value; otherwise the fault says why it is not one.
template <class T>
Outcome ReadWhole(std::string_view name, std::string_view text, T min, T max, T& value) {
    // Two different faults are told apart: "12a" is not a whole number at all, while "70000" for a
    // window width is one, but out of range.
    if (!LooksWhole(text)) {
        return Fault::BadRequest(std::string(name) + " needs a whole number, got " + Quoted(text));
    }
    std::string outOfRange = std::string(name) + " must be from " + std::to_string(min) + " to " +
                             std::to_string(max) + ", got " + Quoted(text);
    // A minus sign has no place in a value that cannot be negative, "-0" included (from_chars
    // would read it as 0).
    if (min >= T{0} && text.starts_with('-')) {
        return Fault::BadRequest(outOfRange);
    }
    T parsed{};
    // The text is known to be digits by now, so from_chars fails only when the number does not fit
    // T; that gives the same message as a number outside min and max. The result goes to value
    // only after all tests pass.
    auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (fault != std::errc() || end != text.data() + text.size() || parsed < min || parsed > max) {
        return Fault::BadRequest(outOfRange);
    }
    value = parsed;
    return Outcome::Success();
}

// Checks KEY=VALUE against the stored preferences and gives the value its key's kind.
Outcome ReadPreset(std::string_view text, PresetValue& preset) {
    // The first "=" splits the text, so a value may hold more of them: "a=b=c" is the key "a" with
    // the value "b=c".
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return Fault::BadRequest("--set needs KEY=VALUE, got " + Quoted(text));
    }
    std::string_view key = text.substr(0, equals);
    std::string_view value = text.substr(equals + 1);
    const Preference* found = FindPreference(key);
    if (found == nullptr) {
        return Fault::BadRequest("--set: unknown key " + Quoted(key));
    }
    preset.key = std::string(key);
    // A text is stored as given, even when empty. A key of any other kind must have a value that
    // fits a signed 32-bit number.
    if (found->kind == PreferenceKind::Text) {
        preset.value = std::string(value);
        return Outcome::Success();
    }
    std::int32_t number = 0;
    Outcome read = ReadWhole<std::int32_t>("--set " + std::string(key), value,
                                           std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max(), number);
    // Set even when the read failed; the returned fault then makes Run give out no options at all.
    preset.value = number;
    return read;
}

// Reads "WxH" (each 64 to 8192 pixels) into the two sizes.
Outcome ReadWindowSize(std::string_view text, int& width, int& height) {
    // "540x960" gives the width "540" and the height "960". In "540x960x2" the height would be
    // "960x2", which ReadWhole refuses.
    std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) {
        return Fault::BadRequest("--window needs WIDTHxHEIGHT, got " + Quoted(text));
    }
    Outcome read = ReadWhole("--window width", text.substr(0, cross), 64, 8192, width);
    // The height is read only after a good width, so that a fault of the width is not overwritten.
    if (read.IsOk()) {
        read = ReadWhole("--window height", text.substr(cross + 1), 64, 8192, height);
    }
    return read;
}

// Walks the arguments one option at a time; the first fault stops it.
class Parser {
public:
    // Only views of the arguments are held, so their text must outlive the parser. The options
    // copy what they keep into strings and paths.
    explicit Parser(std::span<const std::string_view> arguments) : _arguments(arguments) {}

    Result<Options> Run() {
        // The index moves past the option before ReadOption runs, so TakeValue finds the option's
        // value at _next and moves past it too.
        while (_next < _arguments.size() && _read.IsOk()) {
            ReadOption(_arguments[_next++]);
        }
        if (!_read.IsOk()) {
            return _read.GetFault();
        }
        return _options;
    }

private:
    void ReadOption(std::string_view argument) {
        if (!argument.starts_with("--")) {
            Fail("unexpected argument " + Quoted(argument) + " (see --help)");
            return;
        }
        // Both "--frames 10" and "--frames=10" are accepted.
        std::size_t equals = argument.find('=');
        // Without "=", find gives npos and substr returns the whole argument as the name.
        std::string_view name = argument.substr(0, equals);
        // Cleared for each option; otherwise the value of an earlier "--frames=10" would be taken
        // for the next option as well. After "--prefs=" the value is present but empty, which is
        // not the same as absent.
        _inlineValue.reset();
        if (equals != std::string_view::npos) {
            _inlineValue = argument.substr(equals + 1);
        }

        if (name == "--help") {
            _options.help = TakeNoValue(name);
        } else if (name == "--version") {
            _options.version = TakeNoValue(name);
        } else if (name == "--expected-score") {
            _options.expectedScore = TakeNoValue(name);
        } else if (name == "--advise") {
            if (std::optional<std::string_view> text = TakeValue(name)) {
                _options.advise = std::string(*text);
            }
        } else if (name == "--write-best-play-table") {
            ReadPath(name, _options.writeBestPlayTable);
        } else if (name == "--headless") {
            _options.headless = TakeNoValue(name);
        } else if (name == "--frames") {
            // ReadNumber deduces one type from the limits and the target, hence the typed zero.
            // emplace makes the optional hold a 0 and returns the reference that the number is
            // read into.
            ReadNumber(name, std::int64_t{0}, std::numeric_limits<std::int64_t>::max(),
                       _options.frames.emplace());
        } else if (name == "--seed") {
            ReadNumber(name, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max(),
                       _options.seed.emplace());
        } else if (name == "--scene") {
            ReadNumber(name, 0, std::numeric_limits<int>::max(), _options.scene);
        } else if (name == "--prefs") {
            ReadPath(name, _options.prefs);
        } else if (name == "--script") {
            ReadPath(name, _options.script);
        } else if (name == "--dump-state") {
            ReadPath(name, _options.dumpState);
        } else if (name == "--screenshot") {
            ReadPath(name, _options.screenshot);
        } else if (name == "--first-frame-stamp") {
            ReadPath(name, _options.firstFrameStamp);
        } else if (name == "--window") {
            if (std::optional<std::string_view> text = TakeValue(name)) {
                _read = ReadWindowSize(*text, _options.windowWidth, _options.windowHeight);
            }
        } else if (name == "--autoplay") {
            _options.autoplay = TakeNoValue(name);
        } else if (name == "--fps") {
            _options.fps = TakeNoValue(name);
        } else if (name == "--set") {
            if (std::optional<std::string_view> text = TakeValue(name)) {
                // Each --set appends an entry, so repeated keys are all kept, in the order given.
                _read = ReadPreset(*text, _options.presets.emplace_back());
            }
        } else {
            Fail("unknown option " + Quoted(name) + " (see --help)");
        }
    }

    // Returns true even after a fault, so callers can assign the result directly; Run then returns
    // the fault and the flag is never seen.
    bool TakeNoValue(std::string_view name) {
        if (_inlineValue) {
            Fail(std::string(name) + " takes no value, got " + Quoted(*_inlineValue));
        }
        return true;
    }

    // The option's value, after "=" or as the next argument; empty (with a fault) when missing.
    std::optional<std::string_view> TakeValue(std::string_view name) {
        if (_inlineValue) {
            return _inlineValue;
        }
        // The next argument is taken whatever it looks like. So "--frames -5" reaches the number
        // check and is told the allowed range, instead of "-5" being reported as an unexpected
        // argument.
        if (_next < _arguments.size()) {
            return _arguments[_next++];
        }
        Fail(std::string(name) + " needs a value");
        return std::nullopt;
    }

    void ReadPath(std::string_view name, std::optional<std::filesystem::path>& path) {
        if (std::optional<std::string_view> text = TakeValue(name)) {
            // Catches both "--prefs=" and an empty argument after "--prefs", which TakeValue hands
            // over as a value.
            if (text->empty()) {
                Fail(std::string(name) + " needs a file path, got \"\"");
            }
            path = std::filesystem::path(*text);
        }
    }

    template <class T>
    void ReadNumber(std::string_view name, T min, T max, T& value) {
        if (std::optional<std::string_view> text = TakeValue(name)) {
            _read = ReadWhole(name, *text, min, max, value);
        }
    }

    // Replaces the outcome without looking at the old one. The first fault still survives, because
    // Run reads no further option after it.
    void Fail(std::string message) { _read = Fault::BadRequest(std::move(message)); }

    std::span<const std::string_view> _arguments;
    // The first argument not yet read; both Run and TakeValue advance it.
    std::size_t _next = 0;
    std::optional<std::string_view> _inlineValue;
    // Filled as the walk goes on and handed out only when it ends without a fault, so a caller
    // never gets half-read options.
    Options _options;
    // The first fault stops the walk.
    Outcome _read = Outcome::Success();
};

}  // namespace

Result<Options> ParseOptions(std::span<const std::string_view> arguments) {
    return Parser(arguments).Run();
}
