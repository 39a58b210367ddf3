// Label: a line of static text that can take the size of its text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/control.h"

namespace platform {

struct TLabelArgs {
  std::string caption;         // cp1251
  std::uint8_t alignment = 0;  // 0 left, 1 right, 2 centre
};
class TLabel : public TControl {
 public:
  TLabel(TControl* parent, const TLabelArgs& args, const TMaking* making = nullptr);
  // The label made next with `making` is made at the size of its text, at `dpi`.
  static void FitMaking(TMaking& making, const TLabelArgs& args, int dpi);
  // Sizes the window so that its client area is the size of its text in its current font.
  void FitToText();

 protected:
  // A label fitted to its text is fitted again in its font at the new scale.
  void ScaleChanged() override;

 private:
  bool fitted_ = false;
};

}  // namespace platform
