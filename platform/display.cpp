#include "platform/display.h"

#include "platform/internal.h"

namespace platform {

int ScreenDpi() {
  static const int dpi = [] {
    HDC screen = GetDC(nullptr);
    const int d = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return d;
  }();
  return dpi;
}

// Systems before Windows 10 (1607) have no dpi of their own for each window: the function is
// looked up, never imported, and without it every window has the system's.
int WindowDpi(TWindowHandle window) {
  using TGetDpiForWindow = UINT(WINAPI*)(HWND);
  static const auto get_dpi = reinterpret_cast<TGetDpiForWindow>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  const int dpi = get_dpi != nullptr ? static_cast<int>(get_dpi(window)) : 0;
  return dpi > 0 ? dpi : ScreenDpi();
}

int ScaledBy(int value, int dpi) {
  return MulDiv(value, dpi, 96);
}

int CharacterHeightAt(int size_points, int dpi) {
  return -((size_points * dpi + 36) / 72);
}

int CharacterHeight(int size_points) {
  return CharacterHeightAt(size_points, ScreenDpi());
}

}  // namespace platform
