// The Windows handle types the library hands around, declared without the Windows headers: each
// is the same type as the Windows headers' handle.
#pragma once

struct HWND__;
using TWindowHandle = HWND__*;
struct HFONT__;
struct HBRUSH__;
struct HICON__;
using TIconHandle = HICON__*;
struct HBITMAP__;
using TBitmapHandle = HBITMAP__*;
struct HDC__;
struct HMONITOR__;
using TMonitorHandle = HMONITOR__*;
struct HMENU__;
struct HINSTANCE__;
