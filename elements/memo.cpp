#include "elements/memo.h"

#include <memory>

#include "platform/memo.h"

void THIMemo::initialise() {
  // Multi-line, the selection kept visible without the focus; each direction scrolls only
  // when `scroll bars` gives it; read-only unless editable.
  platform::TMemo::TOptions options;
  options.horizontal_scroll = settings.scroll_bars == 1 || settings.scroll_bars == 3;
  options.vertical_scroll = settings.scroll_bars == 2 || settings.scroll_bars == 3;
  options.read_only = settings.editable == 0;
  const platform::TMaking making = Making();
  auto memo = std::make_unique<platform::TMemo>(parent_control(), options, &making);
  memo_ = memo.get();
  SetControl(std::move(memo));
  memo_->SetChangeNotice(&THIMemo::ChangeThunk, this);
  InitialiseCommon();
  memo_->SetText(settings.memo_text);
}

void THIMemo::ChangeThunk(void* self) {
  auto* pane = static_cast<THIMemo*>(self);
  FireText(pane->on_change, pane->memo_->text());
}

void THIMemo::Add(TData& value, std::uint16_t) {
  std::string text = memo_->text();
  if (!text.empty()) text += "\r\n";
  text += AsText(value);
  if (!Faulted()) memo_->SetText(text);
}

void THIMemo::Replace(TData& value, std::uint16_t) {
  const std::string text = AsText(value);
  if (!Faulted()) memo_->SetText(text);
}

void THIMemo::Clear(TData&, std::uint16_t) {
  memo_->SetText("");
}
