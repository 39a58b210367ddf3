/*
 * Creates the platform slider from the settings, turns its notices into start, move and end
 * events, and moves the thumb on request.
 */
#include "elements/track_bar.h"

#include <limits>
#include <memory>

#include "platform/track_bar.h"

void THITrackBar::initialise() {
  const platform::TMaking making = Making();
  auto track_bar = std::make_unique<platform::TTrackBar>(
      parent_control(),
      platform::TTrackBarArgs{settings.vertical, settings.tick_marks, settings.value_tips},
      &making);
  // The raw pointer is taken before the move below empties the unique_ptr.
  track_bar_ = track_bar.get();
  SetControl(std::move(track_bar));
  track_bar_->SetRange(settings.minimum, settings.maximum);
  track_bar_->SetTickFrequency(settings.tick_frequency);
  track_bar_->SetLineSize(1);
  track_bar_->SetPageSize(settings.page_size);
  track_bar_->MoveThumb(settings.position);
  // Connected after the thumb is placed, so the setup calls above reach no handler.
  track_bar_->SetNotice(&THITrackBar::Notice, this);
  InitialiseCommon();
}

void THITrackBar::Notice(void* self, int p, bool move_ended) {
  auto& e = *static_cast<THITrackBar*>(self);
  if (move_ended) {
    e.moving_ = false;
    FireInteger(e.drag_end, p);
    return;
  }
  // The first notice fires drag_start, then position; later ones fire position alone until an end
  // notice resets the flag.
  if (!e.moving_) {
    e.moving_ = true;
    FireInteger(e.drag_start, p);
  }
  FireInteger(e.position, p);
}

void THITrackBar::SetPosition(TData& value, std::uint16_t) {
  // Rounding to nearest, ties to even, keeps exactly the reals in [-2^31 - 0.5, 2^31 - 0.5).
  constexpr double low = -2147483648.5, high = 2147483647.5;
  std::int32_t wanted;
  // 2147483647.5 would round to the even 2147483648, past 32 bits, hence >=; -2147483648.5 rounds
  // to -2147483648, which fits, hence <.
  if (value.kind == data_real && value.real_value >= high)
    wanted = settings.maximum;
  else if (value.kind == data_real && value.real_value < low)
    wanted = settings.minimum;
  else
    wanted = AsInteger(value);
  // A failed conversion moves nothing and fires nothing.
  if (Faulted()) return;
  track_bar_->MoveThumb(wanted);
  FireInteger(position, track_bar_->thumb_position());
}
