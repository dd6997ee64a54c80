// Log: one line of diagnostics on standard error, prefixed with the part of the host that speaks.
#pragma once

#include <string_view>

namespace hostlog {

void Line(std::string_view source, std::string_view message);
// A line with no part named, "quinbo: <message>", for the command line's own faults.
void Error(std::string_view message);

}  // namespace hostlog
