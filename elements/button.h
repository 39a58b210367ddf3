// THIBitBtn: the flat owner-drawn button with a caption (and a picture, none here) that sends
// its `data` when clicked: the main window's web button.
#pragma once

#include <cstdint>
#include <string>

#include "elements/control.h"
#include "network/data.h"
#include "network/link.h"
#include "platform/button.h"
#include "platform/control.h"

class THIBitBtn : public THIWin {
 public:
  struct TSettings {
    std::string caption;              // cp1251
    TBitmapHandle picture = nullptr;  // drawn left of the caption; not owned; null: none
    std::uint32_t outline_colour = 0;
    std::uint8_t no_outline = 0;  // 1: no outline at rest
    TData data;                   // sent by `click`
  };

  explicit THIBitBtn(platform::TControl* parent_control) : THIWin(parent_control) {}

  TSettings settings;
  TLinkRec click;  // a copy of `data`, once per click

  platform::TOwnerButton& button() const { return *button_; }

  void initialise() override;

 private:
  static void ClickThunk(void* self);

  platform::TOwnerButton* button_ = nullptr;
};
