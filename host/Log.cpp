// The host's one-line diagnostics go to standard error, never to the screen.
#include "host/Log.h"

#include <cstdio>

namespace hostlog {

void Line(std::string_view source, std::string_view message) {
    std::fprintf(stderr, "quinbo: %.*s: %.*s\n", static_cast<int>(source.size()), source.data(),
                 static_cast<int>(message.size()), message.data());
}

}  // namespace hostlog
