// The clipboard.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace platform {

// Puts a text on the clipboard as Unicode text. Another program may hold the clipboard open for
// a moment: it is tried again a few times over about a quarter of a second. False when it stays
// busy, or the clipboard cannot be had.
bool CopyToClipboard(std::string_view cp1251, TWindowHandle owner);

// For tests: the pause between two tries at a busy clipboard (Sleep's shape, milliseconds) and
// the beep that says a copy could not be made (MessageBeep's shape, its sound type).
using TClipboardPause = void(__stdcall*)(unsigned long milliseconds);
using TMessageBeep = int(__stdcall*)(unsigned type);
extern TClipboardPause clipboard_pause;
extern TMessageBeep message_beep;

}  // namespace platform
