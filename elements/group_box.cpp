#include "elements/group_box.h"

#include <memory>

#include "platform/control.h"
#include "platform/group_box.h"

THIGroupBox::THIGroupBox(platform::TControl* parent) : THIWin(parent) {}

void THIGroupBox::initialise() {
  const platform::TMaking making = Making();
  SetControl(std::make_unique<platform::TGroupBox>(
      parent_control(), platform::TGroupBoxArgs{settings.caption}, &making));
  InitialiseCommon();
}
