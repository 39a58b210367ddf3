// Group box: a framed caption whose window is the parent of the controls placed in it; they are
// clipped to its client area.
#pragma once

#include <string>

#include "platform/control.h"

namespace platform {

struct TGroupBoxArgs {
  std::string caption;  // cp1251
};
class TGroupBox : public TControl {
 public:
  TGroupBox(TControl* parent, const TGroupBoxArgs& args, const TMaking* making = nullptr);

 protected:
  bool HandleMessage(TMessage& message) override;
};

}  // namespace platform
