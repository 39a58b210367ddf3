#include "platform/edit.h"

#include "platform/control.h"
#include "platform/internal.h"
#include "platform/message.h"
#include "platform/text.h"

namespace platform {
namespace {
std::uint32_t AlignmentStyle(std::uint8_t alignment) {
  switch (alignment) {
    case 1:
      return ES_RIGHT;
    case 2:
      return ES_CENTER;
    default:
      return ES_LEFT;
  }
}
}  // namespace

TEdit::TEdit(TControl* parent, const TEditArgs& args, const TMaking* making)
    : TControl(parent, 121, 21) {
  std::uint32_t style = WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL | AlignmentStyle(args.alignment);
  if (args.password) style |= ES_PASSWORD;
  if (args.read_only) style |= ES_READONLY;
  CreateHandle(L"EDIT", style, WS_EX_CLIENTEDGE, nullptr, ToWide(args.text), making);
}

void TEdit::SetChangedNotice(TChangedNotice notice, void* target) {
  changed_notice_ = notice;
  changed_target_ = target;
}

int TEdit::caret() const {
  DWORD start = 0, end = 0;
  SendMessageW(handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(end);
}

void TEdit::SetCaret(int position) {
  SendMessageW(handle(), EM_SETSEL, static_cast<WPARAM>(position), position);
}

bool EditHasSelection(TWindowHandle edit) {
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start != end;
}

bool TEdit::HasSelectedText() const {
  return EditHasSelection(handle());
}

// EN_CHANGE comes after every change of the text: typing, pasting, WM_SETTEXT, undo. Windows
// expects 0 for a handled WM_COMMAND.
bool TEdit::HandleNotification(TMessage& m) {
  if (m.id != WM_COMMAND || HIWORD(m.wparam) != EN_CHANGE) return false;
  if (changed_notice_ != nullptr) changed_notice_(changed_target_);
  m.result = 0;
  return true;
}

}  // namespace platform
