// THIMemo: the multi-line text pane of the help windows.
#pragma once

#include <cstdint>
#include <string>

#include "elements/control_list.h"
#include "platform/control.h"
#include "platform/memo.h"

class THIMemo : public THIWinList {
 public:
  struct TSettings {
    std::string memo_text;         // cp1251, CR LF line breaks
    std::uint8_t scroll_bars = 0;  // 0 none, 1 horizontal, 2 vertical, 3 both
    std::uint8_t editable = 1;     // 0: the user cannot change the text
  };

  explicit THIMemo(platform::TControl* parent_control) : THIWinList(parent_control) {}

  TSettings settings;

  platform::TMemo& memo() const { return *memo_; }

  void Add(TData& value, std::uint16_t) override;
  void Replace(TData& value, std::uint16_t) override;
  void Clear(TData& value, std::uint16_t) override;

  void initialise() override;

 private:
  static void ChangeThunk(void* self);

  platform::TMemo* memo_ = nullptr;
};
