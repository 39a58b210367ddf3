// The display's scale. Every place, size and offset the program states is given at 96 dots per
// inch and scaled to the dots per inch of the window it is used in when the window is made.
#pragma once

#include <cstdint>

#include "platform/handles.h"

struct tagRECT;

namespace platform {

// The system's dots per inch (vertical pixels per inch of the screen, the scale at sign-in).
int ScreenDpi();
// The dots per inch of a window: its own where the system keeps one per window (Windows 10
// 1607 on), its screen's where the system scales per screen (8.1 on), the system's otherwise.
int WindowDpi(TWindowHandle window);
// The dots per inch of the screen that a rectangle in screen pixels falls on most: what a
// top-level window made there gets; the system's where there is no scale per screen (7).
int DpiWhere(int left, int top, int right, int bottom);
// The outer size of a top-level window whose outer size at 96 dots per inch is width x height,
// at `dpi`: its client area that of 96 dpi scaled, its frame, title bar and menu bar as the
// system draws them at `dpi`. At 96 dpi: width x height.
struct TSize {
  int width = 0;
  int height = 0;
};
TSize OuterSizeAt(int width, int height, std::uint32_t style, std::uint32_t ex_style, bool menu,
                  int dpi);
// A top-level window's outer size width x height at `from` dpi, at `to`: its client area
// (inside the frame, title bar and menu bar the system draws at `from`) scaled by to / from, in
// the frame the system draws at `to`. What a window the user sizes keeps at a new scale.
TSize RescaledOuterSize(int width, int height, std::uint32_t style, std::uint32_t ex_style,
                        bool menu, int from, int to);
// The width and height the system gives a window's small (or large) icon at `dpi`.
int IconSizeAt(bool small, int dpi);
// Where the thread's awareness leaves a top-level window's frame, title bar and menu bar
// unscaled (per-monitor version 1, which Windows 10 1607 reads of the manifest): asks the system
// to scale them. Called from WM_NCCREATE.
void ScaleNonClientArea(TWindowHandle window);
// A length given at 96 dots per inch, at `dpi`: value * dpi / 96, rounded.
int ScaledBy(int value, int dpi);
// A line's width given at 96 dots per inch, at `dpi`: scaled and rounded, at least 1 pixel.
int LineWidthAt(int width, int dpi);
// The character height (negative) for a size in points: -((size * dpi + 36) div 72), at the
// screen's dpi or at a given one.
int CharacterHeight(int size_points);
int CharacterHeightAt(int size_points, int dpi);

// The system's dpi functions as the window layer uses them, in the system's own shapes; a null
// one is one the system lacks. The layer's own detection runs on them: which kind of dpi it asks
// a screen for, which awareness it compares the thread's with, at which message it asks for a
// frame to be scaled. Tests stand in for them (platform/test_seams.h).
struct TDpiSystem {
  unsigned(__stdcall* window_dpi)(TWindowHandle) = nullptr;  // Windows 10 1607 on
  // shcore, 8.1 on; looked up only where a window has no dpi of its own.
  long(__stdcall* monitor_dpi)(TMonitorHandle, int kind, unsigned*, unsigned*) = nullptr;
  int system_dpi = 96;  // the screen's LOGPIXELSY
  // The frame around a client area at the system's scale, and at a given dpi (10 1607 on).
  int(__stdcall* adjust)(tagRECT*, unsigned long, int, unsigned long) = nullptr;
  int(__stdcall* adjust_for_dpi)(tagRECT*, unsigned long, int, unsigned long, unsigned) = nullptr;
  int(__stdcall* scale_non_client)(TWindowHandle) = nullptr;  // 10 1607 on
  // The thread's awareness and the comparison of two awareness contexts (10 1607 on).
  void*(__stdcall* thread_awareness)() = nullptr;
  int(__stdcall* same_awareness)(void*, void*) = nullptr;
  // A system metric (an icon's size) at a dpi (10 1607 on).
  int(__stdcall* metric_for_dpi)(int, unsigned) = nullptr;
};

}  // namespace platform
