// clang-format off
#include "platform/control.h"
#include "platform/message.h"
#include "platform/process.h"
#include "platform/track_bar.h"
#include "platform/internal.h"
#include <commctrl.h>
// clang-format on

#include <algorithm>

namespace platform {
namespace {

std::uint32_t TrackBarStyle(const TTrackBarArgs& a) {
  static constexpr std::uint32_t tick_style[4] = {TBS_BOTTOM, TBS_TOP, TBS_BOTH, TBS_NOTICKS};
  std::uint32_t style =
      WS_CHILD | WS_TABSTOP | WS_CLIPSIBLINGS | TBS_AUTOTICKS | tick_style[a.tick_marks & 3];
  if (a.vertical) style |= TBS_VERT;
  if ((a.tick_marks & 3) == 2) style |= TBS_FIXEDLENGTH;
  if (a.value_tips) style |= TBS_TOOLTIPS;
  return style;
}

// The slider's class lives in the common controls; they are registered before the first one.
const wchar_t* TrackBarClass() {
  static const bool registered = (InitCommonControlsAll(), true);
  (void)registered;
  return TRACKBAR_CLASSW;
}

}  // namespace

TTrackBar::TTrackBar(TControl* parent, const TTrackBarArgs& arguments, const TMaking* making)
    : TControl(parent, 150, arguments.vertical ? 150 : 45),
      both_sides_((arguments.tick_marks & 3) == 2),
      vertical_(arguments.vertical) {
  CreateHandle(TrackBarClass(), TrackBarStyle(arguments), 0, nullptr, {}, making);
}

void TTrackBar::SetRange(int minimum, int maximum) {
  setting_range_ = true;
  SendMessageW(handle(), TBM_SETRANGEMIN, FALSE, minimum);
  SendMessageW(handle(), TBM_SETRANGEMAX, TRUE, maximum);
  setting_range_ = false;
}

void TTrackBar::SetTickFrequency(int frequency) {
  SendMessageW(handle(), TBM_SETTICFREQ, static_cast<WPARAM>(frequency), 0);
}

void TTrackBar::SetLineSize(int size) {
  SendMessageW(handle(), TBM_SETLINESIZE, 0, size);
}

void TTrackBar::SetPageSize(int size) {
  SendMessageW(handle(), TBM_SETPAGESIZE, 0, size);
}

void TTrackBar::MoveThumb(int position) {
  SendMessageW(handle(), TBM_SETPOS, TRUE, position);
}

int TTrackBar::thumb_position() const {
  return static_cast<int>(SendMessageW(handle(), TBM_GETPOS, 0, 0));
}

void TTrackBar::SetNotice(TTrackBarNotice notice, void* target) {
  notice_ = notice;
  notice_target_ = target;
}

// A disabled window gets no input from the system; a key or click sent to it anyway is dropped
// too, so the thumb moves only under the program's hand.
bool TTrackBar::HandleMessage(TMessage& m) {
  // The range is the program's alone: one sent or posted by another program is dropped, so no
  // position outside it is ever shown, stored or calculated. Their answer means nothing.
  if (m.id >= TBM_SETRANGE && m.id <= TBM_SETRANGEMAX && !setting_range_) {
    m.result = 0;
    return true;
  }
  // Ticks on both sides leave the thumb what the thickness spares them, so that a thin slider
  // shows both rows; the slider lays itself out again in its own handling of the size.
  if (m.id == WM_SIZE && both_sides_) {
    const int thickness = vertical_ ? LOWORD(m.lparam) : HIWORD(m.lparam);
    const int thumb = std::clamp(thickness - Scaled(18), Scaled(8), Scaled(21));
    SendMessageW(handle(), TBM_SETTHUMBLENGTH, static_cast<WPARAM>(thumb), 0);
    return false;
  }
  if (IsWindowEnabled(handle())) return m.id == WM_MOUSEWHEEL && Wheel(m);
  const bool input = (m.id >= WM_KEYFIRST && m.id <= WM_KEYLAST) ||
                     (m.id >= WM_MOUSEFIRST && m.id <= WM_MOUSELAST && m.id != WM_MOUSEMOVE);
  return input;
}

// Windows' slider takes each notch of the wheel away from the user as a line step toward its
// lower end (TB_LINEUP: left, or up for a vertical slider), each notch toward the user as a step
// toward the upper end (TB_LINEDOWN), and ends the move (TB_ENDTRACK) as a key does. A slider that
// ignores the wheel (Wine's) is given the same steps here; one that moved itself is left alone.
// Windows expects 0 from a window that took the wheel.
bool TTrackBar::Wheel(TMessage& m) {
  const int before = thumb_position();
  m.result = DefaultHandling(m);
  if (thumb_position() != before) {
    wheel_delta_ = 0;
    return true;
  }
  wheel_delta_ += GET_WHEEL_DELTA_WPARAM(m.wparam);
  const int notches = wheel_delta_ / WHEEL_DELTA;
  wheel_delta_ %= WHEEL_DELTA;
  const int line = static_cast<int>(SendMessageW(handle(), TBM_GETLINESIZE, 0, 0));
  bool moved = false;
  for (int i = 0; i < (notches < 0 ? -notches : notches); ++i) {
    const int at = thumb_position();
    MoveThumb(notches > 0 ? at - line : at + line);
    if (thumb_position() == at) break;  // at its end
    NotifyParent(notches > 0 ? TB_LINEUP : TB_LINEDOWN);
    moved = true;
  }
  if (moved) NotifyParent(TB_ENDTRACK);
  m.result = 0;
  return true;
}

void TTrackBar::NotifyParent(int code) {
  SendMessageW(GetParent(handle()), vertical_ ? WM_VSCROLL : WM_HSCROLL,
               MAKEWPARAM(static_cast<WORD>(code), 0), reinterpret_cast<LPARAM>(handle()));
}

// WM_HSCROLL or WM_VSCROLL from the slider; Windows expects 0 when it is processed. The position
// is read from the slider: the word in wparam carries it only for the thumb's own codes.
bool TTrackBar::HandleNotification(TMessage& m) {
  if (m.id != WM_HSCROLL && m.id != WM_VSCROLL) return false;
  if (notice_ != nullptr)
    notice_(notice_target_, thumb_position(), LOWORD(m.wparam) == TB_ENDTRACK);
  m.result = 0;
  return true;
}

}  // namespace platform
