#include "elements/edit.h"

#include <cstdint>
#include <memory>

#include "platform/control.h"
#include "platform/edit.h"

namespace {
enum class TDigitText { accepted, empty, refused };

// One or more decimal digits whose value fits a signed 32-bit integer. A longer number is
// refused like any other text: no value it could stand for would be the one the user typed.
TDigitText CheckDigits(const std::string& text) {
  if (text.empty()) return TDigitText::empty;
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return TDigitText::refused;
    value = value * 10 + (c - '0');
    if (value > INT32_MAX) return TDigitText::refused;
  }
  return TDigitText::accepted;
}
}  // namespace

THIEdit::THIEdit(platform::TControl* parent) : THIWin(parent) {}

void THIEdit::initialise() {
  const platform::TMaking making = Making();
  auto edit = std::make_unique<platform::TEdit>(
      parent_control(),
      platform::TEditArgs{settings.text, settings.alignment, settings.password, settings.read_only},
      &making);
  edit_ = edit.get();
  SetControl(std::move(edit));
  // The initial text sends nothing and is the first accepted one, caret at the start.
  accepted_ = settings.text;
  accepted_caret_ = 0;
  edit_->SetChangedNotice(&THIEdit::ChangedThunk, this);
  InitialiseCommon();
}

void THIEdit::ChangedThunk(void* self) {
  static_cast<THIEdit*>(self)->TextChanged();
}

void THIEdit::TextChanged() {
  if (putting_back_) return;
  bool exact = true;
  const std::string text = edit_->text(&exact);
  if (settings.filter == any_text) {
    FireText(changed, text);
    return;
  }
  // A character without a cp1251 form is no digit, whatever it looks like.
  switch (exact ? CheckDigits(text) : TDigitText::refused) {
    case TDigitText::accepted:
      accepted_ = text;
      accepted_caret_ = edit_->caret();
      FireInteger(changed, TextToInt(text));
      break;
    case TDigitText::empty:
      break;
    case TDigitText::refused:
      putting_back_ = true;
      edit_->SetText(accepted_);
      edit_->SetCaret(accepted_caret_);
      putting_back_ = false;
      break;
  }
}
