#include "platform/memo.h"

#include "platform/control.h"
#include "platform/internal.h"
#include "platform/message.h"
#include "platform/text.h"

namespace platform {
namespace {

// Multi-line, the selection kept visible without the focus; without horizontal scrolling the
// lines wrap at the pane's width. A visible child with a thin border, a tab stop.
std::uint32_t MemoStyle(const TMemo::TOptions& options) {
  std::uint32_t style = ES_MULTILINE | ES_NOHIDESEL | WS_VISIBLE | WS_BORDER | WS_TABSTOP;
  if (options.horizontal_scroll) style |= WS_HSCROLL | ES_AUTOHSCROLL;
  if (options.vertical_scroll) style |= WS_VSCROLL | ES_AUTOVSCROLL;
  if (options.read_only) style |= ES_READONLY;
  return style;
}

}  // namespace

TMemo::TMemo(TControl* parent, const TOptions& options, const TMaking* making)
    : TControl(parent, 185, 89) {
  CreateHandle(L"EDIT", MemoStyle(options) | WS_CHILD, 0, nullptr, {}, making);
}

// A multi-line edit may not report a text set through WM_SETTEXT; the notice comes once here.
// Laying a long text out is the costly part, so a hidden form's memo keeps it until the form
// shows.
void TMemo::SetText(std::string_view cp1251) {
  held_text_ = ToWide(cp1251);
  HoldChanges();
  if (change_notice_ != nullptr) change_notice_(change_target_);
}

void TMemo::WriteHeldChanges() {
  setting_text_ = true;
  SetWindowTextW(handle(), held_text_.c_str());
  setting_text_ = false;
  held_text_.clear();
  held_text_.shrink_to_fit();
}

// Of a hidden form's memo, whatever reads or changes the control's text, or puts the caret in
// it, finds the kept text there first.
bool TMemo::NeedsHeldChanges(const TMessage& m) const {
  switch (m.id) {
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_IME_CHAR:
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case WM_SETFOCUS:
    case WM_LBUTTONDOWN:
      return true;
    default:
      return m.id >= EM_GETSEL && m.id <= EM_GETIMESTATUS;
  }
}

std::string TMemo::text() const {
  return holds_changes() ? ToCp1251(held_text_) : caption();
}

bool TMemo::HasSelectedText() const {
  return EditHasSelection(handle());
}

bool TMemo::HandleNotification(TMessage& m) {
  if (m.id != WM_COMMAND || HIWORD(m.wparam) != EN_CHANGE) return false;
  if (change_notice_ != nullptr && !setting_text_) change_notice_(change_target_);
  return true;
}

}  // namespace platform
