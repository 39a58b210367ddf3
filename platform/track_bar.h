// Track bar: the common controls' slider.
#pragma once

#include "platform/control.h"

namespace platform {

struct TTrackBarArgs {
  bool vertical = false;
  std::uint8_t tick_marks = 0;  // 0 bottom (right), 1 top (left), 2 both sides, 3 none
  bool value_tips = false;
};
// Told on every scroll notification of the slider, with the position it stands at and whether
// the notification ends a move.
using TTrackBarNotice = void (*)(void* target, int position, bool move_ended);
// Ticks come every `tick frequency` positions by themselves; with ticks on both sides the thumb
// takes what the thickness leaves between them. Moving the thumb from the program
// sends no notification. A disabled slider ignores the key and mouse messages that still reach
// it, so only the program moves it.
class TTrackBar : public TControl {
 public:
  TTrackBar(TControl* parent, const TTrackBarArgs& arguments, const TMaking* making = nullptr);

  // Only this sets the range: one that another program sends is dropped.
  void SetRange(int minimum, int maximum);
  void SetTickFrequency(int frequency);
  void SetLineSize(int size);
  void SetPageSize(int size);
  // The slider keeps the thumb within its range.
  void MoveThumb(int position);
  int thumb_position() const;
  void SetNotice(TTrackBarNotice notice, void* target);

 protected:
  bool HandleMessage(TMessage& message) override;
  bool HandleNotification(TMessage& message) override;

 private:
  bool Wheel(TMessage& message);
  // Tells the parent of a move, as the slider's own notifications do.
  void NotifyParent(int code);

  TTrackBarNotice notice_ = nullptr;
  void* notice_target_ = nullptr;
  bool both_sides_;
  bool vertical_;
  bool setting_range_ = false;  // the range messages under way are ours
  int wheel_delta_ = 0;         // the wheel's turn not yet given as whole notches
};

}  // namespace platform
