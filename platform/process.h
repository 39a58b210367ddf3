// The process: its preparation before anything of the program's own runs, its command line, and
// its end when the session ends. Includes no Windows header.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The x87 unit: 64-bit precision, rounding to nearest, every fault masked. Checked arithmetic
// (network/errors.h) raises the errors instead of hardware traps. SSE stays masked too.
void PrepareFloatingPoint();
std::uint16_t FloatingPointControlWord();
constexpr std::uint16_t x87_control_word = 0x137F;

// Registers every standard common control class: the plain call, then the extended one with
// the class set 0xFF where the system offers it.
void InitCommonControlsAll();

// The process's command line as the system gives it (UTF-16), program path first.
std::u16string CommandLine();

// The end of the program when the system shuts down or the user logs off: the application
// window (and with it every window) is destroyed and the process exits with code 0 at once.
// The finalisation registered at start-up runs; the main container is not destroyed. A form
// calls this when it receives the notice that the session ends (WM_ENDSESSION, wparam true).
// While a failure is being reported (its box is up) the process exits at once with code 1, and
// nothing else runs.
[[noreturn]] void EndSession();

}  // namespace platform
