// Process preparation before anything of the program's own runs, and the top-level error
// handling that ends the program with an error box. Includes no Windows header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

// Unhandled processor faults (access violation, division by zero, ...) end the program through
// the error box, wherever they happen: going on after one is unsound. Removing restores the
// handling that was there before.
void InstallErrorHandling();
void RemoveErrorHandling();

// The error box text: "Exception <class> in module <path> at <offset>.\n<message>", the offset
// as 8 upper-case hex digits. `class_name` and `message` are cp1251, `module_path` UTF-16.
std::wstring FormatErrorText(std::string_view class_name, std::wstring_view module_path,
                             std::uintptr_t offset, std::string_view message);

// Shows the task-modal error box (error icon, no owner, default caption) for a fault of the
// class `class_name` with `message` (both cp1251), raised at `address` inside the program's module
// (null: unknown, shown as 0), and exits with code 1 once it is dismissed: the fatal handler of
// network/errors.h. The box has a thread of its own; the calling thread's windows are disabled and
// go on answering meanwhile. A failure while a box is up waits for that box.
// True once a fatal report is made, from then until the program ends with its box.
bool ReportingFatalError();

[[noreturn]] void ReportFatalError(std::string_view class_name, std::string_view message,
                                   const void* address);

}  // namespace platform
