#include "platform/shell_open.h"

#include "platform/internal.h"
#include "platform/test_seams.h"
#include "platform/text.h"

namespace platform {
namespace {

// The shell's own ShellExecuteW, its library loaded at the first open: the shell library pulls a
// good deal in when it loads, and most runs never open anything.
HINSTANCE __stdcall ShellExecuteAtFirstUse(HWND owner, const wchar_t* verb, const wchar_t* file,
                                           const wchar_t* parameters, const wchar_t* folder,
                                           int show_command) {
  static const TShellExecuteHook shell = [] {
    HMODULE library = LoadSystemLibrary(L"shell32.dll");
    FARPROC found = library != nullptr ? GetProcAddress(library, "ShellExecuteW") : nullptr;
    return reinterpret_cast<TShellExecuteHook>(reinterpret_cast<void*>(found));
  }();
  if (shell == nullptr) return nullptr;
  return shell(owner, verb, file, parameters, folder, show_command);
}

TShellExecuteHook shell_execute = &ShellExecuteAtFirstUse;

}  // namespace

void ShellOpen(std::string_view document_cp1251, int show_command) {
  const std::wstring document = ToWide(document_cp1251);
  shell_execute(nullptr, L"open", document.c_str(), nullptr, nullptr, show_command);
}

}  // namespace platform

platform::TShellExecuteHook test_seams::ReplaceShellExecute(platform::TShellExecuteHook hook) {
  const platform::TShellExecuteHook replaced = platform::shell_execute;
  platform::shell_execute = hook;
  return replaced;
}
