#include "elements/label.h"
#include "platform/control.h"
#include "platform/label.h"

#include <memory>

THILabel::THILabel(platform::TControl* parent) : THIWin(parent) {}

void THILabel::initialise() {
  MakeControlAsSet();
  auto label = std::make_unique<platform::TLabel>(
      parent_control(), platform::TLabelArgs{settings.caption, settings.alignment});
  label_ = label.get();
  SetControl(std::move(label));
  InitialiseCommon();
  // Measured in the font the common part has just applied.
  if (settings.auto_size) label_->FitToText();
}

void THILabel::SetCaption(TData& value, std::uint16_t) {
  if (label_ == nullptr || control_destroyed()) return;
  // The same text again changes nothing the user sees: no text set, nothing measured.
  const std::string text = AsText(value);
  if (text == label_->caption()) return;
  label_->SetCaption(text);
  if (settings.auto_size) label_->FitToText();
}
