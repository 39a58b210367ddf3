// The shell's "open": the document or address goes to the "open" verb with no owner, no
// parameters, no working folder and the show command; the answer is not examined. Through a
// replaceable hook of ShellExecuteW's shape, so that tests record the opens.
#pragma once

#include <string_view>

#include "platform/handles.h"

namespace platform {

using TShellExecuteHook = HINSTANCE__*(__stdcall*)(TWindowHandle owner, const wchar_t* verb,
                                                   const wchar_t* file, const wchar_t* parameters,
                                                   const wchar_t* folder, int show_command);
extern TShellExecuteHook shell_execute;
void ShellOpen(std::string_view document_cp1251, int show_command);

}  // namespace platform
