// Script: the commands of a --script file, parsed from its text with no side effects; the first
// bad line is the fault of the whole script.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/Fault.h"
#include "host/input/KeyName.h"

struct ScriptCommand {
    enum class Kind {
        Frames,
        Wait,
        Tap,
        Press,
        Switch,
        Type,
        Click,
        ClickObject,
        Scroll,
        Key,
        Screenshot,
        Dump,
        Echo,
        Quit,
    };

    Kind kind = Kind::Quit;
    // Where it stands in the script, from 1, so that a fault at run time can name its line.
    int line = 0;
    // The object's name for tap, press, switch, type, click-object and scroll; the file for
    // screenshot and dump.
    std::string name;
    // What type enters, or the line that echo writes.
    std::string text;
    std::int64_t frames = 0;
    double seconds = 0.0;
    // Which of the active objects of that name a tap or click-object reaches, in creation order
    // from 0.
    int index = 0;
    // What switch sets.
    bool on = false;
    // Where click presses, in window points from the top left.
    int x = 0;
    int y = 0;
    // How far scroll moves the view, in screen units; positive shows what lies further down.
    double scrollBy = 0.0;
    // What key presses.
    KeyName key = KeyName::Enter;

    friend bool operator==(const ScriptCommand&, const ScriptCommand&) = default;
};

class Script {
public:
    // The largest script file read, in bytes: far more than any script needs, and little memory.
    static constexpr std::size_t MostBytes = 1 << 20;

    // One command a line; "#" starts a comment; blank lines are skipped. The fault of a bad line
    // (a bad request) starts with its number from 1: "4: unknown command \"jump\"".
    [[nodiscard]] static Result<Script> Parse(std::string_view text);

    const std::vector<ScriptCommand>& GetCommands() const { return _commands; }

private:
    Script() = default;
    static Fault Invalid(int line, std::string_view message);

    std::vector<ScriptCommand> _commands;
};
