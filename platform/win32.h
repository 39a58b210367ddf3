// The Windows headers as the library uses them: wide functions called by name, no min/max
// macros. Only platform/*.cpp and the Windows tests include this.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/control.h"
#include "platform/message.h"

namespace platform {

// Every message whose parameters a handler of ours reads as the address of a record. Such a
// message is trusted only when it is sent within this thread: taken from the queue (posted, by
// anyone, whichever loop takes it) it goes on as WM_NULL, and sent from another thread or without
// its record it reaches nothing (Dispatch). Add a message here whenever a handler starts reading
// a record from one.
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

// Hands a message to the control: its hooks, its observer, its kind's handling, the base, the
// system.
std::intptr_t Dispatch(TControl* control, TMessage& message);
// Tells the control's observer of the message as the typed call it stands for; true when the
// observer stops it there (a close request it keeps open).
bool TellObserver(TControl& control, TMessage& message);
// Enters the control in the map from window to object (at WM_NCCREATE).
void Attach(TControl* control, TWindowHandle window);
// Whether an edit control (or a rich edit) has a part of its text selected.
bool EditHasSelection(TWindowHandle edit);
// The full path of the program file, of any length.
std::wstring ProgramPath();
// Offers a message from the queue to the library before it is dispatched; true when used
// (Tab and Shift+Tab in a form with focus movement).
bool PreTranslate(MSG& message);
// The program ends: the quit message is posted, and the message loop ends even when a modal
// loop (a menu's, a drag's) takes that message and drops it, as Wine's do.
void EndProgram(int exit_code);
// Forgets an end decided and not yet reached (the application window is gone: tests go on).
void ForgetEnd();

}  // namespace platform
