// velmator-raise.exe: the program with a failure raised once it runs, chosen by the environment
// variable VELMATOR_RAISE, so that the end-to-end tests see the top-level error box. The
// product velmator.exe has no such switch.
//   error          an EZeroDivide raised by the start-up code itself
//   window-error   an EOverflow raised inside a window procedure, during the message loop
//   fault          a write through a null pointer
//   window-fault   the same inside a window procedure
//   window-faults  the same three times, the later ones taken by the error box's loop
//   divide         an integer division by zero
//   recursion      a recursion without end, until the stack overflows
//   length         a string longer than the library serves (its length error)
//   range          a string read beyond its end (its range error, with figures in the message)
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "network/errors.h"
#include "shell/test_seams.h"

namespace {

std::string_view Mode() {
  const char* mode = std::getenv("VELMATOR_RAISE");
  return mode != nullptr ? mode : "";
}

// Through a volatile value, so the compiler cannot see the null pointer or the zero divisor.
volatile std::uintptr_t zero = 0;

void WriteThroughNull() {
  *reinterpret_cast<volatile int*>(zero) = 1;
}

// Each call keeps a frame of its own: the compiler can turn neither into a loop.
volatile bool recurse = true;
int Recurse(int depth) {
  volatile char frame[256];
  frame[0] = static_cast<char>(depth);
  if (!recurse) return frame[0];
  return Recurse(depth + 1) + frame[0];
}

LRESULT CALLBACK RaisingProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_APP) {
    if (Mode() == "window-fault" || Mode() == "window-faults") WriteThroughNull();
    RaiseOverflow();
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

void Raise() {
  const std::string_view mode = Mode();
  if (mode == "error") RaiseZeroDivide();
  if (mode == "fault") WriteThroughNull();
  if (mode == "divide") {
    volatile int result = 100 / static_cast<int>(zero);  // 1 / x would compile to no division
    (void)result;
  }
  if (mode == "recursion") Recurse(0);
  if (mode == "length") {
    std::string text;
    text.reserve(text.max_size() + zero + 1);
  }
  if (mode == "range") {
    const std::string text = "abc";
    volatile std::size_t at = 5 + zero;
    (void)text.substr(at);
  }
  if (mode == "window-error" || mode == "window-fault" || mode == "window-faults") {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = &RaisingProc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"VelmatorRaise";
    RegisterClassW(&window_class);
    HWND window = CreateWindowW(L"VelmatorRaise", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                window_class.hInstance, nullptr);
    for (int posted = 0; posted < (mode == "window-faults" ? 3 : 1); ++posted)
      PostMessageW(window, WM_APP, 0, 0);
  }
}

}  // namespace

int main() {
  return test_seams::MainWithAfterStart(&Raise);
}
