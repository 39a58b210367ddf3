// Calls between the library's own sources, with the Windows headers. Only platform/*.cpp
// include this; nothing outside the library calls these.
#pragma once

#include <string>

#include "platform/control.h"
#include "platform/message.h"
#include "platform/win32.h"

namespace platform {

// Tells the control's observer of the message as the typed call it stands for; true when the
// observer stops it there (a close request it keeps open).
bool TellObserver(TControl& control, TMessage& message);
// Whether an edit control (or a rich edit) has a part of its text selected.
bool EditHasSelection(TWindowHandle edit);
// The full path of the program file, of any length.
std::wstring ProgramPath();
// A library of the system's, loaded from the system folder alone (the libraries it needs are
// looked for there first): one of the same name beside the program is never taken. Null when
// the system has none.
HMODULE LoadSystemLibrary(const wchar_t* name);
// Offers a message from the queue to the library before it is dispatched; true when used
// (Tab and Shift+Tab in a form with focus movement).
bool PreTranslate(MSG& message);
// The program ends: the quit message is posted, and the message loop ends even when a modal
// loop (a menu's, a drag's) takes that message and drops it, as Wine's do.
void EndProgram(int exit_code);

}  // namespace platform
