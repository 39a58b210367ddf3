// What the window layer has only for its tests, in this one place: the program's own code never
// calls these setters. With them the Windows tests run what Wine cannot show: a window whose
// scale is not the system's, and systems that lack one dpi lookup or another.
#pragma once

#include <cstddef>

#include "platform/win32.h"

namespace platform::test_seams {

// The system's dpi functions as the window layer uses them; a null one is one the system lacks.
struct TDpiSystem {
  UINT(WINAPI* window_dpi)(HWND) = nullptr;                             // Windows 10 1607 on
  HRESULT(WINAPI* monitor_dpi)(HMONITOR, int, UINT*, UINT*) = nullptr;  // shcore, 8.1 on
  int system_dpi = 96;                                                  // the screen's LOGPIXELSY
  BOOL(WINAPI* adjust_for_dpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;  // 10 1607 on
  BOOL(WINAPI* scale_non_client)(HWND) = nullptr;                           // 10 1607 on
  bool per_monitor_v1 = false;  // the thread's awareness is per-monitor version 1
};
// The system's own, as the layer looked them up.
const TDpiSystem& SystemDpi();
// `system` stands in for the system's until the next call (the caller keeps it alive); null
// gives the system's back.
void SetDpiSystem(const TDpiSystem* system);

// The shared system fonts that exist now (see TakeFont).
std::size_t SharedFontCount();

}  // namespace platform::test_seams
