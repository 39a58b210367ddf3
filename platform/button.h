// Owner-drawn button: flat, drawn whole by DrawOwnerButton in its state, the pointer over it
// tracked so that it is drawn raised.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/control.h"

namespace platform {

enum class TButtonState { rest, hot, pressed, focused, disabled };
struct TButtonLook {
  std::uint32_t back_colour = 0x8000000F;  // colour values, resolved when drawn
  std::uint32_t outline_colour = 0;
  std::uint32_t text_colour = 0x80000008;
  bool no_outline = false;
  TBitmapHandle picture = nullptr;  // drawn left of the caption; null: none
  HFONT__* font = nullptr;          // null: the device context's font
  std::wstring caption;
  int dpi = 96;  // the scale of the caption's and the picture's offsets from the edges
};
// The button's one drawing routine, for the window and for tests.
void DrawOwnerButton(HDC__* dc, const TRect& area, const TButtonLook& look, TButtonState state);

class TOwnerButton : public TControl {
 public:
  using TClickNotice = void (*)(void* target);

  TOwnerButton(TControl* parent, std::string_view caption_cp1251, const TMaking* making = nullptr);

  void SetLook(std::uint32_t outline_colour, bool no_outline, TBitmapHandle picture);
  void SetClickNotice(TClickNotice notice, void* target) {
    click_notice_ = notice, click_target_ = target;
  }
  // The state the button is drawn in now.
  TButtonState state(bool pressed, bool focused) const;
  bool hot() const { return hot_; }

 protected:
  bool HandleMessage(TMessage& message) override;
  bool HandleNotification(TMessage& message) override;

 private:
  TClickNotice click_notice_ = nullptr;
  void* click_target_ = nullptr;
  std::uint32_t outline_colour_ = 0;
  bool no_outline_ = false;
  TBitmapHandle picture_ = nullptr;
  bool hot_ = false;
};

}  // namespace platform
