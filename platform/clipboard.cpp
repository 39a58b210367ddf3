#include "platform/clipboard.h"

#include <string>

#include "platform/internal.h"
#include "platform/test_seams.h"
#include "platform/text.h"

namespace platform {
namespace {
// The pause between two tries at a busy clipboard, and the beep of a copy not made: the system's,
// unless a test replaced them.
test_seams::TClipboardPause clipboard_pause = &Sleep;
test_seams::TMessageBeep message_beep = &MessageBeep;
}  // namespace

void BeepNotCopied() {
  message_beep(MB_OK);
}

bool CopyToClipboard(std::string_view cp1251, TWindowHandle owner) {
  const std::wstring text = ToWide(cp1251);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  if (memory == nullptr) return false;
  auto* target = static_cast<wchar_t*>(GlobalLock(memory));
  text.copy(target, text.size());
  target[text.size()] = L'\0';
  GlobalUnlock(memory);
  // Another program may have it open for a moment: five tries more, 50 ms apart. An open
  // clipboard is busy without a try: under Wine OpenClipboard waits until a window that holds
  // it lets go (in a plain Win32 program too), where on Windows it fails at once.
  for (int tries = 0; GetOpenClipboardWindow() != nullptr || !OpenClipboard(owner); ++tries) {
    if (tries == 5) {
      GlobalFree(memory);
      return false;
    }
    clipboard_pause(50);
  }
  EmptyClipboard();
  // The clipboard owns the memory once it has taken it.
  const bool taken = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  if (!taken) GlobalFree(memory);
  CloseClipboard();
  return taken;
}

}  // namespace platform

test_seams::TClipboardPause test_seams::ReplaceClipboardPause(TClipboardPause pause) {
  const TClipboardPause replaced = platform::clipboard_pause;
  platform::clipboard_pause = pause;
  return replaced;
}

test_seams::TMessageBeep test_seams::ReplaceMessageBeep(TMessageBeep beep) {
  const TMessageBeep replaced = platform::message_beep;
  platform::message_beep = beep;
  return replaced;
}
