#include "platform/loop.h"

#include "network/errors.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/internal.h"
#include "platform/test_seams.h"

namespace platform {
namespace {

// The control of a window, or of the nearest ancestor window that has one (the edit inside a
// combo box belongs to the combo box).
TControl* OwningControl(HWND window) {
  for (HWND w = window; w != nullptr; w = GetParent(w))
    if (TControl* c = TControl::FromHandle(w)) return c;
  return nullptr;
}

void Deliver(MSG& message) {
  if (PreTranslate(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

bool end_decided = false;
int end_code = 0;

// The loop's end, by the quit message or by the decision alone: a quit message still waiting
// goes too, so no later box or loop takes it for its own.
int EndReached(int exit_code) {
  end_decided = false;
  MSG quit;
  PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  return exit_code;
}

}  // namespace

// A menu loop of the system is left too: Wine's would drop the quit message and hold the end
// until the user left the menu.
void EndProgram(int exit_code) {
  end_decided = true;
  end_code = exit_code;
  EndMenu();
  PostQuitMessage(exit_code);
}

bool PreTranslate(MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  const bool tab = message.wParam == VK_TAB;
  const bool copy = message.wParam == 'C' && GetKeyState(VK_CONTROL) < 0;
  if (!tab && !copy) return false;
  TControl* control = OwningControl(message.hwnd);
  TForm* form = control == nullptr ? nullptr : control->ParentForm();
  if (form == nullptr) return false;
  if (copy) return form->CopySummary(control);
  if (!form->tab_navigation()) return false;
  form->MoveFocus(GetKeyState(VK_SHIFT) < 0);
  return true;
}

// What is waiting is dispatched before an end decided without its quit message is reached.
int RunMessageLoop() {
  MSG message;
  for (;;) {
    if (end_decided) return EndReached(end_code);
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == -1)
      RaiseStandardError("std::runtime_error", "The system failed to deliver window messages");
    if (got == 0) return EndReached(static_cast<int>(message.wParam));
    Deliver(message);
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return EndReached(static_cast<int>(message.wParam));
      Deliver(message);
    }
  }
}

}  // namespace platform

void test_seams::ForgetEnd() {
  platform::end_decided = false;
}

bool test_seams::ProcessPendingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    platform::Deliver(message);
  }
  return !platform::end_decided;
}
