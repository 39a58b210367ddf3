// What the library offers its tests only, in this one place: the program itself calls none of
// these. A test watches a control's messages with a hook, replaces the shell's "open" with a
// recorder, dispatches what is waiting without a loop, forgets an end decided when its windows
// are gone, pauses and beeps at a busy clipboard, and runs what Wine cannot show: a window whose
// scale is not the system's, and systems that lack one dpi lookup or another. It counts the
// shared fonts, reads the list of messages that carry a record, and holds the first fatal report
// before its box, so that a second failure surely arrives in between.
#pragma once

#include <cstddef>
#include <span>

#include "platform/control.h"
#include "platform/display.h"
#include "platform/message.h"
#include "platform/shell_open.h"

namespace test_seams {

// A message hook sees every message the control gets before its observer and its own handling,
// and stops it there by returning true (`message.result` is answered). Hooks added later run
// first.
using TMessageHook = bool (*)(void* target, platform::TMessage& message);
void AddMessageHook(platform::TControl& control, TMessageHook hook, void* target);

// The shell's "open" goes to `hook` in place of ShellExecuteW; returns the one it replaces.
platform::TShellExecuteHook ReplaceShellExecute(platform::TShellExecuteHook hook);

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

// The system's dpi lookups (platform/display.h) as the layer looked them up.
const platform::TDpiSystem& SystemDpi();
// `system` stands in for the system's until the next call (the caller keeps it alive); null
// gives the system's back.
void SetDpiSystem(const platform::TDpiSystem* system);

// The shared system fonts that exist now (see TakeFont).
std::size_t SharedFontCount();

// The messages whose parameters a handler reads as the address of a record, as the message
// route's guard knows them (platform/message_route.cpp).
std::span<const unsigned> RecordMessages();

// Called on the thread of the first fatal report once the report is taken, before the box's own
// thread is made (null, the program's, calls nothing); returns the one it replaces.
using TReportHold = void (*)();
TReportHold ReplaceReportHold(TReportHold hold);

}  // namespace test_seams
