// The top-level error handling: the task-modal error box that ends the program, for the
// program's own faults and for the processor's wherever they happen. Includes no Windows header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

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
[[noreturn]] void ReportFatalError(std::string_view class_name, std::string_view message,
                                   const void* address);

// True once a fatal report is made, from then until the program ends with its box.
bool ReportingFatalError();

}  // namespace platform
