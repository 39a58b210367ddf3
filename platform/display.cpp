#include "platform/display.h"

#include <algorithm>

#include "platform/internal.h"
#include "platform/test_seams.h"

namespace platform {
namespace {

template <typename TFunction>
TFunction Function(HMODULE module, const char* name) {
  return module == nullptr
             ? nullptr
             : reinterpret_cast<TFunction>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Each function is looked up, never imported, so that the program starts on the systems that
// lack it: GetDpiForMonitor came with 8.1, the others with 10 (1607).
test_seams::TDpiSystem LookedUp() {
  test_seams::TDpiSystem system;
  HMODULE user = GetModuleHandleW(L"user32.dll");
  system.window_dpi = Function<decltype(system.window_dpi)>(user, "GetDpiForWindow");
  system.adjust_for_dpi =
      Function<decltype(system.adjust_for_dpi)>(user, "AdjustWindowRectExForDpi");
  system.scale_non_client =
      Function<decltype(system.scale_non_client)>(user, "EnableNonClientDpiScaling");
  system.monitor_dpi =
      Function<decltype(system.monitor_dpi)>(LoadLibraryW(L"shcore.dll"), "GetDpiForMonitor");
  HDC screen = GetDC(nullptr);
  system.system_dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // Version 1 of per-monitor awareness (what 1607 reads of the manifest) leaves the frame to
  // the program; the context handle -3 stands for it.
  using TContext = void*(WINAPI*)();
  using TSame = BOOL(WINAPI*)(void*, void*);
  const auto context = Function<TContext>(user, "GetThreadDpiAwarenessContext");
  const auto same = Function<TSame>(user, "AreDpiAwarenessContextsEqual");
  system.per_monitor_v1 = context != nullptr && same != nullptr &&
                          same(context(), reinterpret_cast<void*>(static_cast<std::intptr_t>(-3)));
  return system;
}

const test_seams::TDpiSystem* stand_in = nullptr;

// The system's own, looked up once.
const test_seams::TDpiSystem& OwnSystem() {
  static const test_seams::TDpiSystem system = LookedUp();
  return system;
}

const test_seams::TDpiSystem& System() {
  return stand_in != nullptr ? *stand_in : OwnSystem();
}

int MonitorDpi(HMONITOR monitor) {
  const test_seams::TDpiSystem& system = System();
  UINT x = 0, y = 0;
  if (system.monitor_dpi != nullptr && monitor != nullptr &&
      SUCCEEDED(system.monitor_dpi(monitor, 0 /* MDT_EFFECTIVE_DPI */, &x, &y)) && y > 0)
    return static_cast<int>(y);
  return system.system_dpi;
}

// The frame, title bar and menu bar around a client area at `dpi`. Without the lookup for a
// dpi the system draws them at its own scale whatever the window's; at 96 they are taken as
// that scale would give them.
RECT FrameAt(std::uint32_t style, std::uint32_t ex_style, bool menu, int dpi) {
  const test_seams::TDpiSystem& system = System();
  RECT r{};
  if (system.adjust_for_dpi != nullptr) {
    system.adjust_for_dpi(&r, style, menu, ex_style, static_cast<UINT>(dpi));
    return r;
  }
  AdjustWindowRectEx(&r, style, menu, ex_style);
  if (dpi == 96)
    r = {MulDiv(r.left, 96, system.system_dpi), MulDiv(r.top, 96, system.system_dpi),
         MulDiv(r.right, 96, system.system_dpi), MulDiv(r.bottom, 96, system.system_dpi)};
  return r;
}

}  // namespace

const test_seams::TDpiSystem& test_seams::SystemDpi() {
  return OwnSystem();
}

void test_seams::SetDpiSystem(const TDpiSystem* system) {
  stand_in = system;
}

int ScreenDpi() {
  return System().system_dpi;
}

int WindowDpi(TWindowHandle window) {
  const test_seams::TDpiSystem& system = System();
  const int own = system.window_dpi != nullptr ? static_cast<int>(system.window_dpi(window)) : 0;
  return own > 0 ? own : MonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

int DpiWhere(int left, int top, int right, int bottom) {
  const RECT r{left, top, right, bottom};
  return MonitorDpi(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST));
}

TSize OuterSizeAt(int width, int height, std::uint32_t style, std::uint32_t ex_style, bool menu,
                  int dpi) {
  const RECT at_96 = FrameAt(style, ex_style, menu, 96);
  const RECT there = dpi == 96 ? at_96 : FrameAt(style, ex_style, menu, dpi);
  const int frame_96_x = at_96.right - at_96.left, frame_96_y = at_96.bottom - at_96.top;
  return {ScaledBy(std::max(0, width - frame_96_x), dpi) + there.right - there.left,
          ScaledBy(std::max(0, height - frame_96_y), dpi) + there.bottom - there.top};
}

void ScaleNonClientArea(TWindowHandle window) {
  const test_seams::TDpiSystem& system = System();
  if (system.per_monitor_v1 && system.scale_non_client != nullptr) system.scale_non_client(window);
}

int ScaledBy(int value, int dpi) {
  return MulDiv(value, dpi, 96);
}

int LineWidthAt(int width, int dpi) {
  return std::max(1, ScaledBy(width, dpi));
}

int CharacterHeightAt(int size_points, int dpi) {
  return -((size_points * dpi + 36) / 72);
}

int CharacterHeight(int size_points) {
  return CharacterHeightAt(size_points, ScreenDpi());
}

}  // namespace platform
