#include "platform/win32.h"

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

TMemo::TMemo(TControl* parent, const TOptions& options) : TControl(parent, 185, 89) {
  CreateHandle(L"EDIT", MemoStyle(options) | WS_CHILD, 0, nullptr);
}

// A multi-line edit may not report a text set through WM_SETTEXT; the notice comes once here.
void TMemo::SetText(std::string_view cp1251) {
  const std::wstring text = ToWide(cp1251);
  setting_text_ = true;
  SetWindowTextW(handle(), text.c_str());
  setting_text_ = false;
  if (change_notice_ != nullptr) change_notice_(change_target_);
}

std::string TMemo::text() const {
  return caption();
}

bool TMemo::HandleNotification(TMessage& m) {
  if (m.id != WM_COMMAND || HIWORD(m.wparam) != EN_CHANGE) return false;
  if (change_notice_ != nullptr && !setting_text_) change_notice_(change_target_);
  return true;
}

}  // namespace platform
