// Process preparation before anything of the program's own runs, and the top-level error
// handling that ends the program with an error box. Includes no Windows header.
#pragma once

#include <cstdint>
#include <exception>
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
[[noreturn]] void EndSession();

// Unhandled processor faults (access violation, division by zero, ...) and C++ exceptions that
// nothing catches (also those that escape a window procedure) end the program through
// ReportFatalError. Removing restores the handling that was there before.
void InstallErrorHandling();
void RemoveErrorHandling();

// Where the last C++ exception was thrown from, when the program records it (the shell's
// throw hook does); null when unknown, and then the box shows address 0.
inline const void* last_throw_address = nullptr;

// The error box text: "Exception <class> in module <path> at <offset>.\n<message>", the offset
// as 8 upper-case hex digits. `class_name` and `message` are cp1251, `module_path` UTF-16.
std::wstring FormatErrorText(std::string_view class_name, std::wstring_view module_path,
                             std::uintptr_t offset, std::string_view message);

// The class name and message the box shows for an exception: EError's own class name, readable
// names for the standard exceptions.
struct ErrorDescription {
  std::string class_name;
  std::string message;
};
ErrorDescription DescribeException(std::exception_ptr error);

// Shows the task-modal error box (error icon, no owner, default caption) for `error`, thrown at
// `address` inside the program's module (null: unknown), and exits with code 1 once it is
// dismissed. The box has a thread of its own; the calling thread's windows are disabled and go on
// answering meanwhile. A failure while a box is up waits for that box.
[[noreturn]] void ReportFatalError(std::exception_ptr error, const void* address);

}  // namespace platform
