// Usage: the texts that quinbo prints for --help and --version.
#pragma once

#include <string>

// The option summary printed by --help.
std::string UsageText();
// "quinbo <version>", the line printed by --version.
std::string VersionText();
