#include "platform/display.h"

#include <algorithm>
#include <cwchar>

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
// lack it: GetDpiForMonitor came with 8.1, the others with 10 (1607). Where a window has a dpi
// of its own, shcore is not needed, and not loaded.
TDpiSystem LookedUp() {
  TDpiSystem system;
  HMODULE user = GetModuleHandleW(L"user32.dll");
  system.window_dpi = Function<decltype(system.window_dpi)>(user, "GetDpiForWindow");
  if (system.window_dpi == nullptr)
    system.monitor_dpi = Function<decltype(system.monitor_dpi)>(LoadSystemLibrary(L"shcore.dll"),
                                                                "GetDpiForMonitor");
  system.adjust = &AdjustWindowRectEx;
  system.adjust_for_dpi =
      Function<decltype(system.adjust_for_dpi)>(user, "AdjustWindowRectExForDpi");
  system.scale_non_client =
      Function<decltype(system.scale_non_client)>(user, "EnableNonClientDpiScaling");
  system.thread_awareness =
      Function<decltype(system.thread_awareness)>(user, "GetThreadDpiAwarenessContext");
  system.same_awareness =
      Function<decltype(system.same_awareness)>(user, "AreDpiAwarenessContextsEqual");
  system.metric_for_dpi = Function<decltype(system.metric_for_dpi)>(user, "GetSystemMetricsForDpi");
  HDC screen = GetDC(nullptr);
  system.system_dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return system;
}

const TDpiSystem* stand_in = nullptr;

// The system's own, looked up once.
const TDpiSystem& OwnSystem() {
  static const TDpiSystem system = LookedUp();
  return system;
}

const TDpiSystem& System() {
  return stand_in != nullptr ? *stand_in : OwnSystem();
}

int MonitorDpi(HMONITOR monitor) {
  const TDpiSystem& system = System();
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
  const TDpiSystem& system = System();
  RECT r{};
  if (system.adjust_for_dpi != nullptr) {
    system.adjust_for_dpi(&r, style, menu, ex_style, static_cast<UINT>(dpi));
    return r;
  }
  system.adjust(&r, style, menu, ex_style);
  if (dpi == 96)
    r = {MulDiv(r.left, 96, system.system_dpi), MulDiv(r.top, 96, system.system_dpi),
         MulDiv(r.right, 96, system.system_dpi), MulDiv(r.bottom, 96, system.system_dpi)};
  return r;
}

// The frame the system draws around a window at `dpi`: at the system's own scale where it has
// no lookup for a dpi.
RECT DrawnFrameAt(std::uint32_t style, std::uint32_t ex_style, bool menu, int dpi) {
  const TDpiSystem& system = System();
  if (system.adjust_for_dpi != nullptr) return FrameAt(style, ex_style, menu, dpi);
  RECT r{};
  system.adjust(&r, style, menu, ex_style);
  return r;
}

}  // namespace

HMODULE LoadSystemLibrary(const wchar_t* name) {
  wchar_t path[MAX_PATH];
  const UINT folder = GetSystemDirectoryW(path, MAX_PATH);
  const std::size_t length = wcslen(name);
  if (folder == 0 || folder + 1 + length >= MAX_PATH) return nullptr;
  path[folder] = L'\\';
  wcscpy(path + folder + 1, name);
  return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

int ScreenDpi() {
  return System().system_dpi;
}

int WindowDpi(TWindowHandle window) {
  const TDpiSystem& system = System();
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

TSize RescaledOuterSize(int width, int height, std::uint32_t style, std::uint32_t ex_style,
                        bool menu, int from, int to) {
  const RECT was = DrawnFrameAt(style, ex_style, menu, from);
  const RECT there = DrawnFrameAt(style, ex_style, menu, to);
  const auto scaled = [&](int outer, int frame) {
    return MulDiv(std::max(0, outer - frame), to, from);
  };
  return {scaled(width, was.right - was.left) + there.right - there.left,
          scaled(height, was.bottom - was.top) + there.bottom - there.top};
}

int IconSizeAt(bool small, int dpi) {
  const TDpiSystem& system = System();
  const int metric = small ? SM_CXSMICON : SM_CXICON;
  // Without the lookup the caption is drawn at the system's scale.
  return system.metric_for_dpi != nullptr ? system.metric_for_dpi(metric, static_cast<UINT>(dpi))
                                          : GetSystemMetrics(metric);
}

// Version 1 of per-monitor awareness (what 1607 reads of the manifest) leaves the frame to the
// program; the context handle -3 stands for it, and only the system's comparison tells it.
void ScaleNonClientArea(TWindowHandle window) {
  const TDpiSystem& system = System();
  if (system.scale_non_client != nullptr && system.thread_awareness != nullptr &&
      system.same_awareness != nullptr &&
      system.same_awareness(system.thread_awareness(),
                            reinterpret_cast<void*>(static_cast<std::intptr_t>(-3))))
    system.scale_non_client(window);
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

const platform::TDpiSystem& test_seams::SystemDpi() {
  return platform::OwnSystem();
}

void test_seams::SetDpiSystem(const platform::TDpiSystem* system) {
  platform::stand_in = system;
}
