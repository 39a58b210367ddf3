// The program's entry: process preparation, the "/ih" request, building and starting the main
// container, the message loop and the tear-down.
#pragma once

namespace shell {

// Prepares the process (floating-point unit, common controls, error handling, variable
// registry, network state) and arranges its finalisation at exit, in reverse order.
void PrepareProcess();

// The whole program: PrepareProcess, then the calculator run for the process's command line;
// returns the exit code. A fault that no formula keeps ends it in the error box from where it is
// raised.
int Main();

}  // namespace shell
