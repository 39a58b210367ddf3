#include "elements/label.h"

#include <memory>

#include "platform/control.h"
#include "platform/label.h"

THILabel::THILabel(platform::TControl* parent) : THIWin(parent) {}

void THILabel::initialise() {
  // An auto-sized label is made at the size of its text, which the common part keeps.
  const platform::TLabelArgs args{settings.caption, settings.alignment};
  platform::TMaking making = Making();
  if (settings.auto_size && parent_control() != nullptr)
    platform::TLabel::FitMaking(making, args, parent_control()->dpi());
  auto label = std::make_unique<platform::TLabel>(parent_control(), args, &making);
  label_ = label.get();
  SetControl(std::move(label));
  InitialiseCommon(settings.auto_size && parent_control() != nullptr);
  // Measured in the font the common part has just applied.
  if (settings.auto_size) label_->FitToText();
}

void THILabel::SetCaption(TData& value, std::uint16_t) {
  if (label_ == nullptr || control_destroyed()) return;
  // The same text again changes nothing the user sees: no text set, nothing measured.
  const std::string text = AsText(value);
  if (Faulted() || text == label_->caption()) return;
  label_->SetCaption(text);
  if (settings.auto_size) label_->FitToText();
}
