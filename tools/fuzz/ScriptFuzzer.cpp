// ScriptFuzzer: a libFuzzer target over the text of a --script file. Any bytes at all must parse
// without a crash, a sanitizer report or a hang, into either commands that each name the line
// they came from or one fault on a line that exists. Built and run by scripts/fuzz-script.sh.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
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

// The line a fault names at its start ("4: unknown command"); 0 when it names none.
int FaultLine(const Fault& fault) {
    int line = 0;
    const std::string& text = fault.message;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), line);
    const auto at = static_cast<std::size_t>(end - text.data());
    return error == std::errc() && std::string_view(text).substr(at, 2) == ": " ? line : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Result<Script> script = Script::Parse(text);
    const int lines = LineCount(text);
    // The parse has no side effects: the same text gives the same script.
    const Result<Script> again = Script::Parse(text);
    Require(again.IsOk() == script.IsOk());
    if (script.IsOk()) {
        int previous = 0;
        for (const ScriptCommand& command : script->GetCommands()) {
            Require(command.line > previous && command.line <= lines);
            previous = command.line;
        }
        Require(again->GetCommands() == script->GetCommands());
    } else {
        const int line = FaultLine(script.GetFault());
        Require(line >= 1 && line <= lines);
        Require(script.GetFault().message.size() > std::to_string(line).size() + 2);
        Require(again.GetFault().message == script.GetFault().message);
    }
    return 0;
}
