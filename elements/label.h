// THILabel: a caption text; with `auto size` it takes the size of its text in its font.
#pragma once

#include <cstdint>
#include <string>

#include "elements/control.h"
#include "platform/control.h"
#include "platform/label.h"

class THILabel : public THIWin {
 public:
  struct TSettings {
    std::string caption = {};
    bool auto_size = true;
    std::uint8_t alignment = 0;  // 0 left, 1 right, 2 centre
  };

  explicit THILabel(platform::TControl* parent);
  void initialise() override;

  // Event input `set caption`: shows AsText(value), resized to it with `auto size`.
  void SetCaption(TData& value, std::uint16_t);

  TSettings settings;

 private:
  platform::TLabel* label_ = nullptr;
};
