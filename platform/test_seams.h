// What the library offers its tests only: the program itself calls none of these. A test watches
// a control's messages with a hook, replaces the shell's "open" with a recorder, dispatches what
// is waiting without a loop, and forgets an end decided when its windows are gone.
#pragma once

#include "platform/control.h"
#include "platform/message.h"
#include "platform/shell_open.h"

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

}  // namespace platform::test_seams
