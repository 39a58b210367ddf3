// The shell's "open": the document or address goes to the "open" verb with no owner, no
// parameters, no working folder and the show command; the answer is not examined. Tests record
// the opens in place of the shell (platform/test_seams.h).
#pragma once

#include <string_view>

#include "platform/handles.h"

namespace platform {

// ShellExecuteW's shape.
using TShellExecuteHook = HINSTANCE__*(__stdcall*)(TWindowHandle owner, const wchar_t* verb,
                                                   const wchar_t* file, const wchar_t* parameters,
                                                   const wchar_t* folder, int show_command);
void ShellOpen(std::string_view document_cp1251, int show_command);

}  // namespace platform
