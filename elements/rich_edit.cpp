#include "elements/rich_edit.h"

#include <memory>

#include "platform/rich_edit.h"

void THIRichEdit::initialise() {
  const platform::TMaking making = Making();
  auto rich_edit = std::make_unique<platform::TRichEdit>(
      parent_control(), platform::TRichEditArgs{settings.scroll_bars, !settings.editable}, &making);
  rich_edit_ = rich_edit.get();
  SetControl(std::move(rich_edit));
  InitialiseCommon();
  rich_edit_->SetPlainText(settings.text);
}

void THIRichEdit::Add(TData& value, std::uint16_t) {
  const std::string t = PullText(value, add_text, "");
  const std::int32_t c = PullInteger(value, add_colour, 0);
  const std::int32_t s = PullInteger(value, add_style, 0);
  if (Faulted()) return;
  // Into an empty text the text alone; else with a line break, where that is set.
  rich_edit_->Add(rich_edit_->empty() || !settings.line_break_on_add ? t : t + "\r\n",
                  settings.add_at_top, static_cast<std::uint32_t>(c), static_cast<std::uint8_t>(s));
}

void THIRichEdit::Clear(TData&, std::uint16_t) {
  rich_edit_->SetPlainText("");
}

void THIRichEdit::SetText(TData& value, std::uint16_t) {
  const std::string text = AsText(value);
  if (!Faulted()) rich_edit_->SetPlainText(text);
}

void THIRichEdit::Text(TData& value, std::uint16_t) {
  ::SetText(value, rich_edit_->plain_text());
}
