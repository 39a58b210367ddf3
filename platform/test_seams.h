// What the library offers its tests only, in this one place: the program itself calls none of
// these. A test watches a control's messages with a hook, replaces the shell's "open" with a
// recorder, dispatches what is waiting without a loop, forgets an end decided when its windows
// are gone, pauses and beeps at a busy clipboard, and runs what Wine cannot show: a window whose
// scale is not the system's, and systems that lack one dpi lookup or another.
#pragma once

#include <cstddef>
#include <span>

#include "platform/control.h"
#include "platform/message.h"
#include "platform/shell_open.h"
#include "platform/win32.h"

namespace platform::test_seams {

// Hooks added later run first; each sees every message the control gets before its observer
// and its own handling, and stops it there by returning true (`message.result` is answered).
void AddMessageHook(TControl& control, TMessageHook hook, void* target);

// The shell's "open" goes to `hook` in place of ShellExecuteW; returns the one it replaces.
TShellExecuteHook ReplaceShellExecute(TShellExecuteHook hook);

// Dispatches every message already waiting and returns without waiting; false when the quit
// message was among them (it is left in the queue for RunMessageLoop) or the end is decided.
bool ProcessPendingMessages();

// Forgets an end decided and not yet reached (the application window is gone: tests go on).
void ForgetEnd();

// The pause between two tries at a busy clipboard (Sleep's shape, milliseconds) and the beep that
// says a copy could not be made (MessageBeep's shape, its sound type) go to the ones given;
// each returns the one it replaces.
using TClipboardPause = void(__stdcall*)(unsigned long milliseconds);
using TMessageBeep = int(__stdcall*)(unsigned type);
TClipboardPause ReplaceClipboardPause(TClipboardPause pause);
TMessageBeep ReplaceMessageBeep(TMessageBeep beep);

// The system's dpi functions as the window layer uses them; a null one is one the system lacks.
// The layer's own detection runs on them: which kind of dpi it asks a screen for, which
// awareness it compares the thread's with, at which message it asks for a frame to be scaled.
struct TDpiSystem {
  UINT(WINAPI* window_dpi)(HWND) = nullptr;  // Windows 10 1607 on
  // shcore, 8.1 on; looked up only where a window has no dpi of its own.
  HRESULT(WINAPI* monitor_dpi)(HMONITOR, int kind, UINT*, UINT*) = nullptr;
  int system_dpi = 96;  // the screen's LOGPIXELSY
  // The frame around a client area at the system's scale, and at a given dpi (10 1607 on).
  BOOL(WINAPI* adjust)(RECT*, DWORD, BOOL, DWORD) = nullptr;
  BOOL(WINAPI* adjust_for_dpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
  BOOL(WINAPI* scale_non_client)(HWND) = nullptr;  // 10 1607 on
  // The thread's awareness and the comparison of two awareness contexts (10 1607 on).
  void*(WINAPI* thread_awareness)() = nullptr;
  BOOL(WINAPI* same_awareness)(void*, void*) = nullptr;
  // A system metric (an icon's size) at a dpi (10 1607 on).
  int(WINAPI* metric_for_dpi)(int, UINT) = nullptr;
};
// The system's own, as the layer looked them up.
const TDpiSystem& SystemDpi();
// `system` stands in for the system's until the next call (the caller keeps it alive); null
// gives the system's back.
void SetDpiSystem(const TDpiSystem* system);

// The shared system fonts that exist now (see TakeFont).
std::size_t SharedFontCount();

// The messages whose parameters a handler reads as the address of a record, as the window
// procedure's guard knows them (platform/window_procedure.cpp).
std::span<const unsigned> RecordMessages();

}  // namespace platform::test_seams
