// One window message as the library's handlers and hooks see it. The library's own: what lies
// outside it is told through typed calls (platform/observer.h, the kinds' notices).
#pragma once

#include <cstdint>

#include "platform/control.h"
#include "platform/win32.h"

namespace platform {

// `result` is what the window procedure returns when a handler reports the message handled.
struct TMessage {
  unsigned id = 0;
  std::uintptr_t wparam = 0;
  std::intptr_t lparam = 0;
  std::intptr_t result = 0;
};

// Every message whose parameters a handler of ours reads as the address of a record. Such a
// message is trusted only when it is sent within this thread: taken from the queue (posted, by
// anyone, whichever loop takes it) it goes on as WM_NULL, and sent from another thread or without
// its record it reaches nothing but a form's scale change, without the record (Dispatch,
// platform/window_procedure.cpp). Add a message here whenever a handler starts reading a record
// from one.
inline constexpr UINT record_messages[] = {
    WM_NOTIFY,       // the header of a control's notification
    WM_DRAWITEM,     // an owner-drawn entry, button or menu entry
    WM_MEASUREITEM,  // the same, measured
    WM_COMPAREITEM,  // the other two of owner-drawn entries
    WM_DELETEITEM,
    WM_DPICHANGED,        // the rectangle suggested at the new scale
    WM_GETDPISCALEDSIZE,  // the size asked for at a new scale
};
constexpr bool CarriesRecord(UINT id) {
  for (UINT record_message : record_messages)
    if (id == record_message) return true;
  return false;
}

}  // namespace platform
