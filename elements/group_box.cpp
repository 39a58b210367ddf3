#include "elements/group_box.h"
#include "platform/control.h"
#include "platform/group_box.h"

#include <memory>

THIGroupBox::THIGroupBox(platform::TControl* parent) : THIWin(parent) {}

void THIGroupBox::initialise() {
  MakeControlAsSet();
  SetControl(std::make_unique<platform::TGroupBox>(parent_control(),
                                                   platform::TGroupBoxArgs{settings.caption}));
  InitialiseCommon();
}
