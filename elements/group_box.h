// THIGroupBox: a framed, captioned area; its control is the parent of the group's other
// elements, which it clips to its client area.
#pragma once

#include <string>

#include "elements/control.h"
#include "platform/control.h"

class THIGroupBox : public THIWin {
 public:
  struct TSettings {
    std::string caption = {};
  };

  explicit THIGroupBox(platform::TControl* parent);
  void initialise() override;

  TSettings settings;
};
