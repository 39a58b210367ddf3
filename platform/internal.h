// The library's private prelude: the Windows headers and the calls between the library's own
// sources. Only platform/*.cpp include this; nothing outside the library calls these.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/control.h"
#include "platform/message.h"
#include "platform/win32.h"

namespace platform {

// The window procedure every window of ours has from WM_NCCREATE on, the classes it is registered
// with, the map from window to control and the watch on the queue (platform/window_procedure.cpp);
// each message then takes its control's route (TControl::Dispatch, platform/message_route.cpp).

// The class a window is made of: our own (`base_class` null) or a superclass of that system
// class, whose procedure is ours; and the procedure the system class had, for the control's
// default handling.
std::pair<std::wstring, WNDPROC> RegisteredClass(const wchar_t* base_class);
// How many messages the window procedure is answering now, one inside another.
int AnswerDepth();
// Enters the control in the map from window to object (at WM_NCCREATE), and takes a window out.
void Attach(TControl* control, TWindowHandle window);
void ForgetWindow(TWindowHandle window);
// Whether a handler of ours reads the message's parameters as the address of a record: such a
// message is trusted only when sent within this thread.
bool CarriesRecord(unsigned id);
// The control is going: the message hooks its tests gave it (platform/test_seams.h) see no more.
void ForgetMessageHooks(const TControl& control);

// Whether an edit control (or a rich edit) has a part of its text selected.
bool EditHasSelection(TWindowHandle edit);
// The full path of the program file, of any length.
std::wstring ProgramPath();
// A library of the system's, loaded from the system folder alone (the libraries it needs are
// looked for there first): one of the same name beside the program is never taken. Null when
// the system has none.
HMODULE LoadSystemLibrary(const wchar_t* name);
// The beep that tells the user a copy could not be made (the clipboard stayed busy).
void BeepNotCopied();
// Offers a message from the queue to the library before it is dispatched; true when used
// (Tab and Shift+Tab in a form with focus movement).
bool PreTranslate(MSG& message);
// The program ends: the quit message is posted, and the message loop ends even when a modal
// loop (a menu's, a drag's) takes that message and drops it, as Wine's do.
void EndProgram(int exit_code);

}  // namespace platform
