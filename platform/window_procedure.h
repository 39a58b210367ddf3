// The window procedure every window of ours has from WM_NCCREATE on, the classes it is registered
// with, the map from window to control, and the dispatch of a message to its control, after the
// guard that keeps record-carrying messages from elsewhere out. Only platform/*.cpp include this.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/control.h"
#include "platform/message.h"
#include "platform/win32.h"

namespace platform {

// The class a window is made of: our own (`base_class` null) or a superclass of that system
// class, whose procedure is ours; and the procedure the system class had, for the control's
// default handling.
std::pair<std::wstring, WNDPROC> RegisteredClass(const wchar_t* base_class);
// How many messages the window procedure is answering now, one inside another.
int AnswerDepth();
// Hands a message to the control: its hooks, its observer, its kind's handling, the base, the
// system.
std::intptr_t Dispatch(TControl* control, TMessage& message);
// Enters the control in the map from window to object (at WM_NCCREATE), and takes a window out.
void Attach(TControl* control, TWindowHandle window);
void ForgetWindow(TWindowHandle window);

}  // namespace platform
