// The program's entry: process preparation, the "/ih" request, building and starting the main
// container, the message loop and the tear-down.
#pragma once

#include <string_view>

namespace shell {

// Prepares the process (floating-point unit, common controls, error handling, variable
// registry, network state) and arranges its finalisation at exit, in reverse order.
void PrepareProcess();

// Runs the calculator for `command_line` once the process is prepared; returns the exit code.
int Run(std::u16string_view command_line);

// The whole program: PrepareProcess, then Run on the process's command line. A fault that no
// formula keeps ends it in the error box from where it is raised.
int Main();

}  // namespace shell
