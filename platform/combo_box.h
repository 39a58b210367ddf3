// Combo box: a list of entries with one selected; tells its owner each entry the user picks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/control.h"

namespace platform {

struct TComboBoxArgs {
  std::uint8_t style = 2;  // 0 drop-down with typing, 1 simple, 2 drop-down list without typing
  bool sorted = false;
  bool owner_drawn = false;  // the control draws its entries itself, in its colours and font
};
class TComboBox : public TControl {
 public:
  using TPickedNotice = void (*)(void* target, int index);

  TComboBox(TControl* parent, const TComboBoxArgs& args, const TMaking* making = nullptr);
  // Told when the user picks an entry (not when the program selects one): with each change
  // notice, and when the list closes on a selection that no notice has told.
  void SetPickedNotice(TPickedNotice notice, void* target);

  void AddItem(std::string_view cp1251);
  int count() const;
  std::string ItemText(int index) const;
  // -1 when no entry is selected.
  int selected_index() const;
  // An index outside the list selects no entry. Tells nothing.
  void Select(int index);
  // A part of the text in the field of a combo box that is typed into is selected.
  bool HasSelectedText() const override;

 protected:
  bool HandleMessage(TMessage& message) override;
  bool HandleNotification(TMessage& message) override;
  void ScaleChanged() override { FitField(); }

 private:
  void DrawEntry(const void* draw_item);
  // The closed box is as tall as at 96 dpi, scaled like every other length (its top and bottom
  // edges); the system would size it to its font alone. The dropped list's entries keep
  // following the font.
  void FitField();

  int closed_at_96_ = 0;  // the closed box's height at 96 dpi, measured once

  TPickedNotice picked_notice_ = nullptr;
  void* picked_target_ = nullptr;
  int told_ = -1;           // the selection last told, or selected by the program
  bool alt_taken_ = false;  // the Alt held down saw Alt+Up or Alt+Down taken by the box
};

}  // namespace platform
