// THIComboBox: a list of entries with at most one selected; only the user's pick fires
// `selection changed`.
#pragma once

#include <cstdint>
#include <string>

#include "elements/control.h"
#include "platform/combo_box.h"
#include "platform/control.h"

class THIComboBox : public THIWin {
 public:
  struct TSettings {
    std::string items = {};  // the entries, one per line, split at "\r\n"
    std::uint8_t style = 2;  // 0 drop-down with typing, 1 simple, 2 drop-down list without typing
    bool sorted = false;
    bool owner_drawn = false;  // also when `kind options` has the bit of value 8
  };

  explicit THIComboBox(platform::TControl* parent);
  void initialise() override;

  TSettings settings;
  // The Integer index of the entry the user picked.
  TLinkRec selection_changed;

  // Data output `selected index`: Integer, -1 when none is selected.
  void SelectedIndex(TData& value, std::uint16_t);
  // Data output `selected text`: String, NULL when none is selected.
  void SelectedText(TData& value, std::uint16_t);
  // Event input `select index`: selects entry AsInteger(value); an index outside the list
  // selects none. Fires nothing.
  void SelectIndex(TData& value, std::uint16_t);

 private:
  static void PickedThunk(void* self, int index);

  platform::TComboBox* combo_ = nullptr;
};
