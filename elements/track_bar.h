// THITrackBar: a slider that reports its position, and the start and end of each move.
#pragma once

#include <cstdint>

#include "elements/control.h"
#include "network/link.h"
#include "platform/control.h"
#include "platform/track_bar.h"

class THITrackBar : public THIWin {
 public:
  enum TTickMarks : std::uint8_t { bottom_right, top_left, both, none };
  struct TSettings {
    bool vertical = false;
    TTickMarks tick_marks = bottom_right;
    bool value_tips = false;
    std::int32_t minimum = 0, maximum = 10, position = 0, tick_frequency = 1, page_size = 1;
  };

  explicit THITrackBar(platform::TControl* parent_control) : THIWin(parent_control) {}

  TSettings settings;

  // Event input `set position`: moves the slider to AsInteger of the value, kept within the
  // range, and reports where it stands on `position`. A real whose rounded value lies beyond
  // 32 bits stands at the nearer end of the range instead of wrapping around.
  void SetPosition(TData& value, std::uint16_t);

  // Event outputs: the position (an Integer) at every move, the first notification of a move,
  // the notification that ends it.
  TLinkRec position, drag_start, drag_end;

  void initialise() override;

 private:
  static void Notice(void* self, int position, bool move_ended);

  platform::TTrackBar* track_bar_ = nullptr;
  bool moving_ = false;  // a move has started and not yet ended
};
