// The host's one-line diagnostics go to standard error, never to the screen. A message is always
// one line: whatever control characters it carries (a library's message may hold a line break)
// are escaped.
#include "host/Log.h"

#include <cstdio>
#include <string>

#include "host/Quoted.h"

namespace hostlog {

void Line(std::string_view source, std::string_view message) {
    std::string line(source);
    line += ": ";
    line += message;
    Error(line);
}

void Error(std::string_view message) {
    const std::string line = EscapedLine(message);
    std::fprintf(stderr, "quinbo: %.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace hostlog
