// CommandLine: what quinbo does with its arguments: help, version, a clear error, or the game.
#pragma once

#include "host/Fault.h"

// Returns the process exit status: 0 on success, 1 when the game cannot start, 2 for a bad
// command line.
int RunCommandLine(int argc, char** argv);

// The exit status that a fault ends the run with: 2 for a bad request, 1 for one that could not be
// carried out.
int ExitStatusOf(const Fault& fault);
