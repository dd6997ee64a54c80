// ScriptFuzzer: a libFuzzer target over the text of a --script file. Any bytes at all must parse
// without a crash, a sanitizer report or a hang, into either commands that each name the line
// they came from or one fault on a line that exists. Built and run by scripts/fuzz-script.sh.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/drivers/Script.h"

namespace {

int LineCount(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Script script = Script::Parse(text);
    const int lines = LineCount(text);
    if (script.IsValid()) {
        Require(script.GetErrorLine() == 0);
        int previous = 0;
        for (const ScriptCommand& command : script.GetCommands()) {
            Require(command.line > previous && command.line <= lines);
            previous = command.line;
        }
    } else {
        Require(script.GetErrorLine() >= 1 && script.GetErrorLine() <= lines);
        Require(!script.GetError().empty());
    }
    // The parse has no side effects: the same text gives the same script.
    const Script again = Script::Parse(text);
    Require(again.GetCommands() == script.GetCommands() && again.GetError() == script.GetError());
    return 0;
}
