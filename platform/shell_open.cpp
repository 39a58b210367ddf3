#include "platform/win32.h"
// After the Windows headers, which it builds on.
#include <shellapi.h>

namespace platform {

TShellExecuteHook shell_execute = &ShellExecuteW;

void ShellOpen(std::string_view document_cp1251, int show_command) {
  const std::wstring document = ToWide(document_cp1251);
  shell_execute(nullptr, L"open", document.c_str(), nullptr, nullptr, show_command);
}

}  // namespace platform
