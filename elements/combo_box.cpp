/*
 * Makes a platform combo box, fills it from one text of lines and passes the user's picks on as
 * events. The data outputs and the select input work on the live control, so they need
 * `initialise` first and answer "none" or do nothing without it.
 */
#include "elements/combo_box.h"

#include <memory>
#include <string_view>

#include "platform/combo_box.h"
#include "platform/control.h"

namespace {
constexpr std::int32_t kind_option_owner_drawn = 8;
}

THIComboBox::THIComboBox(platform::TControl* parent) : THIWin(parent) {}

void THIComboBox::initialise() {
  const bool owner_drawn = settings.owner_drawn || (kind_options & kind_option_owner_drawn) != 0;
  const platform::TMaking making = Making();
  auto combo = std::make_unique<platform::TComboBox>(
      parent_control(), platform::TComboBoxArgs{settings.style, settings.sorted, owner_drawn},
      &making);
  combo_ = combo.get();
  SetControl(std::move(combo));
  // A line break at the very end ends the last entry; it starts no empty one.
  const std::string_view items = settings.items;
  // "A\r\nB" gives A at 0 to 1, then B from 3; with no further break, `end` is the size 4 and
  // `start` becomes 6, which ends the loop. A blank line in the middle does add an empty entry.
  for (std::size_t start = 0; start < items.size();) {
    std::size_t end = items.find("\r\n", start);
    if (end == std::string_view::npos) end = items.size();
    combo_->AddItem(items.substr(start, end - start));
    start = end + 2;
  }
  combo_->SetPickedNotice(&THIComboBox::PickedThunk, this);
  InitialiseCommon();
}

void THIComboBox::PickedThunk(void* self, int index) {
  FireInteger(static_cast<THIComboBox*>(self)->selection_changed, index);
}

void THIComboBox::SelectedIndex(TData& value, std::uint16_t) {
  // `combo_` stays set after the system destroys the control, so both checks are needed.
  SetInteger(value, combo_ != nullptr && !control_destroyed() ? combo_->selected_index() : -1);
}

void THIComboBox::SelectedText(TData& value, std::uint16_t) {
  const int index = combo_ != nullptr && !control_destroyed() ? combo_->selected_index() : -1;
  if (index < 0)
    SetNull(value);
  else
    SetText(value, combo_->ItemText(index));
}

void THIComboBox::SelectIndex(TData& value, std::uint16_t) {
  if (combo_ == nullptr || control_destroyed()) return;
  const std::int32_t index = AsInteger(value);
  // A value that fails to convert leaves the selection as it was.
  if (!Faulted()) combo_->Select(index);
}
