#include "platform/process.h"

// clang-format off
#include "platform/internal.h"
#include <commctrl.h>
// clang-format on

#include <cstdlib>

#include "platform/application.h"
#include "platform/error_box.h"

namespace platform {

std::wstring ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

void PrepareFloatingPoint() {
  const std::uint16_t cw = x87_control_word;
  const std::uint32_t mxcsr = 0x1F80;  // every SSE fault masked, rounding to nearest
  asm volatile("fnclex\n\tfldcw %0" : : "m"(cw));
  asm volatile("ldmxcsr %0" : : "m"(mxcsr));
}

std::uint16_t FloatingPointControlWord() {
  std::uint16_t cw = 0;
  asm volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

void InitCommonControlsAll() {
  InitCommonControls();
  using InitEx = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
  if (comctl == nullptr) return;
  const auto init_ex = reinterpret_cast<InitEx>(
      reinterpret_cast<void*>(GetProcAddress(comctl, "InitCommonControlsEx")));
  if (init_ex == nullptr) return;
  const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), 0xFF};
  init_ex(&classes);
}

std::u16string CommandLine() {
  const wchar_t* line = GetCommandLineW();
  if (line == nullptr) return {};
  return std::u16string(reinterpret_cast<const char16_t*>(line));
}

void EndSession() {
  // Behind a failure being reported nothing more of the program's own runs: it ends at once,
  // with the code of an unhandled error. Terminated, not exited: the box's thread may hold the
  // loader's lock while it makes the box, and an exit would wait for it for ever.
  if (ReportingFatalError()) TerminateProcess(GetCurrentProcess(), 1);
  DestroyApplicationWindow();
  std::exit(0);
}

}  // namespace platform
