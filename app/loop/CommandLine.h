// CommandLine: what quinbo does with its arguments: help, version, a clear error, or the game.
#pragma once

// Returns the process exit status: 0 on success, 1 when the game cannot start, 2 for a bad
// command line.
int RunCommandLine(int argc, char** argv);
