// The slider element: its notifications as a trace of its outputs, the program's moves, keys.
#include <gtest/gtest.h>

// clang-format off
#include "elements/track_bar.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/win32.h"
#include "tests/win/win_support.h"
#include <commctrl.h>
// clang-format on

#include <memory>
#include <string>

namespace {

// Records "name value" for each event, joined by "; ".
class TValueRecorder : public TElement {
 public:
  // The index bound into the link picks the name, so one method serves all linked outputs and the
  // trace keeps the order in which they fired, across outputs as well as within one.
  void Event(TData& value, std::uint16_t index) {
    if (!trace.empty()) trace += "; ";
    trace += names[index] + " " + AsText(value);
  }
  // The name is stored first, so size() - 1 is its own index: the first name gets 0, the second 1.
  // Names are not removed, so a second Make in the same test appends its three names as 3 to 5 and
  // the earlier links still find theirs.
  TLinkRec Input(const char* name) {
    names.emplace_back(name);
    return Link<&TValueRecorder::Event>(*this, static_cast<std::uint16_t>(names.size() - 1));
  }
  // Grows until a test clears it; tests that loop over cases clear it after each one.
  std::string trace;
  std::vector<std::string> names;
};

class TrackBar : public testing::Test {
 protected:
  void SetUp() override {
    win_test::ResetProgramState();
    platform::EnsureApplication();
    form = std::make_unique<platform::TForm>(nullptr);
    form->SetClientSize(400, 200);
  }
  // The slider was made on the form, so it goes first; the program state is reset once both are
  // gone.
  void TearDown() override {
    slider.reset();
    form.reset();
    win_test::ResetProgramState();
  }
  // Replaces the slider of an earlier call, if there is one. The outputs are linked after
  // Initialised, so the trace starts from a slider that already has its settings.
  THITrackBar& Make(std::uint8_t enabled, THITrackBar::TSettings own) {
    slider = std::make_unique<THITrackBar>(form.get());
    TWinSettings common;
    Initialised(*slider, common.At(5, 32, 300, 40).Enabled(enabled).Cursor(hand_cursor), own);
    slider->position = recorder.Input("position");
    slider->drag_start = recorder.Input("drag start");
    slider->drag_end = recorder.Input("drag end");
    form->SetVisible(true);
    SetDispatch(true);
    return *slider;
  }
  // Asked for anew on each call, because Make replaces the slider and its window with it.
  HWND window() const { return slider->control()->handle(); }
  int Position() const { return static_cast<int>(SendMessageW(window(), TBM_GETPOS, 0, 0)); }
  // The notification the slider sends its parent with `code`, the thumb standing at `at`.
  void Notify(int code, int at) {
    // The thumb is placed before the notification goes out, so the control and the message agree
    // on the position. TBM_SETPOS itself notifies nobody, which leaves the WM_HSCROLL below as the
    // one notification.
    SendMessageW(window(), TBM_SETPOS, TRUE, at);
    SendMessageW(form->handle(), WM_HSCROLL, MAKEWPARAM(code, at),
                 reinterpret_cast<LPARAM>(window()));
  }

  std::unique_ptr<platform::TForm> form;
  std::unique_ptr<THITrackBar> slider;
  // Declared last and so destroyed first; the resets in TearDown end the slider while its recorder
  // still exists.
  TValueRecorder recorder;
};

// With a minimum of 10, a position differs from its distance to the lower end: 200 stands 190
// steps above it.
const THITrackBar::TSettings diameter{.tick_marks = THITrackBar::bottom_right,
                                      .minimum = 10,
                                      .maximum = 800,
                                      .position = 200,
                                      .tick_frequency = 20,
                                      .page_size = 30};

TEST_F(TrackBar, SettingsReachTheControl) {
  Make(1, diameter);
  EXPECT_EQ(SendMessageW(window(), TBM_GETRANGEMIN, 0, 0), 10);
  EXPECT_EQ(SendMessageW(window(), TBM_GETRANGEMAX, 0, 0), 800);
  EXPECT_EQ(Position(), 200);
  // The settings above give no line size. The key and wheel tests depend on this 1, which takes an
  // arrow key or a notch from 200 to 201 or 199.
  EXPECT_EQ(SendMessageW(window(), TBM_GETLINESIZE, 0, 0), 1);
  EXPECT_EQ(SendMessageW(window(), TBM_GETPAGESIZE, 0, 0), 30);
  // Automatic ticks every 20 between the two ends: 10, 30, ..., 790, and the ends themselves.
  EXPECT_EQ(SendMessageW(window(), TBM_GETNUMTICS, 0, 0), 2 + 39);
  const auto style = static_cast<std::uint32_t>(GetWindowLongW(window(), GWL_STYLE));
  // Horizontal and bottom ticks are zero-valued styles, so they show only in the absence of the
  // opposite bits.
  EXPECT_EQ(style & (TBS_VERT | TBS_TOP | TBS_BOTH | TBS_NOTICKS), 0u);
  EXPECT_NE(style & TBS_AUTOTICKS, 0u);
  EXPECT_EQ(recorder.trace, "");  // settings report nothing

  slider.reset();
  Make(1, {.vertical = true, .tick_marks = THITrackBar::both, .value_tips = true});
  const auto both = static_cast<std::uint32_t>(GetWindowLongW(window(), GWL_STYLE));
  EXPECT_NE(both & TBS_VERT, 0u);
  EXPECT_NE(both & TBS_BOTH, 0u);
  EXPECT_NE(both & TBS_TOOLTIPS, 0u);
}

TEST_F(TrackBar, ThinSliderWithTicksOnBothSidesShowsBoth) {
  // Built without Make: the form stays hidden and no output is linked, as only the geometry is
  // asked for.
  slider = std::make_unique<THITrackBar>(form.get());
  TWinSettings common;
  Initialised(*slider, common.At(10, 100, 300, 30).Edge(thin_border),
              {.tick_marks = THITrackBar::both, .minimum = 1, .maximum = 100});
  // Both rectangles are in client coordinates and can be compared directly. In a client area 28
  // high, the thumb would have to lie between 5 and 23.
  RECT thumb{}, client{};
  SendMessageW(window(), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  GetClientRect(window(), &client);
  EXPECT_GE(thumb.top, 5);  // room for a row of ticks above and below
  EXPECT_LE(thumb.bottom, client.bottom - 5);
}

TEST_F(TrackBar, NotificationsBecomeMoveEvents) {
  struct Step {
    int code;
    int at;
  };
  // The first move after creation or after an end fires the drag start and then the position;
  // further moves fire the position alone. TB_THUMBPOSITION counts as one more move, which is why
  // 501 appears twice in the drag.
  struct Case {
    const char* what;
    std::vector<Step> steps;
    const char* trace;
  } cases[] = {
      {"a drag",
       {{TB_THUMBTRACK, 500}, {TB_THUMBTRACK, 501}, {TB_THUMBPOSITION, 501}, {TB_ENDTRACK, 501}},
       "drag start 500; position 500; position 501; position 501; drag end 501"},
      {"a key step and its end",
       {{TB_LINEDOWN, 201}, {TB_ENDTRACK, 201}},
       "drag start 201; position 201; drag end 201"},
      {"a page click",
       {{TB_PAGEUP, 170}, {TB_ENDTRACK, 170}},
       "drag start 170; position 170; drag end 170"},
      {"an end alone fires only the end", {{TB_ENDTRACK, 300}}, "drag end 300"},
      {"every move after an end starts again",
       {{TB_LINEUP, 199}, {TB_ENDTRACK, 199}, {TB_LINEUP, 198}, {TB_LINEUP, 197}},
       "drag start 199; position 199; drag end 199; drag start 198; position 198; position 197"},
      {"home, end and the wheel's steps are moves",
       {{TB_TOP, 10}, {TB_BOTTOM, 800}},
       "drag start 10; position 10; position 800"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new slider for each case, because some cases stop without TB_ENDTRACK and would leave a
    // drag open for the next one.
    Make(1, diameter);
    for (const Step& s : c.steps) Notify(s.code, s.at);
    EXPECT_EQ(recorder.trace, c.trace);
    recorder.trace.clear();
    slider.reset();
  }
}

TEST_F(TrackBar, VerticalNotificationsCountToo) {
  Make(1, {.vertical = true, .maximum = 10});
  SendMessageW(window(), TBM_SETPOS, TRUE, 3);
  // The message carries 0 in its high word while the trace expects 3, so the position has to come
  // from the control and not from the message.
  SendMessageW(form->handle(), WM_VSCROLL, MAKEWPARAM(TB_LINEDOWN, 0),
               reinterpret_cast<LPARAM>(window()));
  EXPECT_EQ(recorder.trace, "drag start 3; position 3");
}

TEST_F(TrackBar, KeysMoveByLineAndPage) {
  Make(1, diameter);
  ASSERT_TRUE(slider->control()->Focus());
  // The steps build on one another from 200: right to 201, left back to 200, a page of 30 to 230
  // and back, then the upper end. Reordering them changes the expected values.
  struct Case {
    WPARAM key;
    int to;
  } cases[] = {{VK_RIGHT, 201}, {VK_LEFT, 200}, {VK_NEXT, 230}, {VK_PRIOR, 200}, {VK_END, 800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    // The key going down makes the move; its release brings the TB_ENDTRACK behind "drag end".
    SendMessageW(window(), WM_KEYDOWN, c.key, 0);
    SendMessageW(window(), WM_KEYUP, c.key, 0);
    win_test::DrainMessages();
    const std::string p = std::to_string(c.to);
    EXPECT_EQ(recorder.trace, "drag start " + p + "; position " + p + "; drag end " + p);
    recorder.trace.clear();
  }
}

// A range that another program sends or posts is dropped: the keys still reach the ends of the
// slider's own range, and a move from the program stays within it.
TEST_F(TrackBar, ARangeFromAnotherProgramIsDropped) {
  // TBM_SETRANGE packs both ends into one LPARAM, the minimum in the low word; the other two
  // messages carry a single end as the whole value.
  const struct {
    const char* what;
    UINT id;
    WPARAM redraw;
    LPARAM range;
    bool posted;
  } cases[] = {
      {"widened to 1..2000", TBM_SETRANGE, TRUE, MAKELPARAM(1, 2000), false},
      {"widened to 1..2000, posted", TBM_SETRANGE, TRUE, MAKELPARAM(1, 2000), true},
      {"the minimum lowered", TBM_SETRANGEMIN, TRUE, 0, false},
      {"the maximum raised", TBM_SETRANGEMAX, TRUE, 5000, false},
      {"narrowed to 10..300", TBM_SETRANGEMAX, TRUE, 300, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Make(1, diameter);
    ASSERT_TRUE(slider->control()->Focus());
    // A sent message reaches the window procedure at once, a posted one only when DrainMessages
    // takes it from the queue, so both ways in are covered.
    if (c.posted)
      PostMessageW(window(), c.id, c.redraw, c.range);
    else
      SendMessageW(window(), c.id, c.redraw, c.range);
    win_test::DrainMessages();
    EXPECT_EQ(SendMessageW(window(), TBM_GETRANGEMIN, 0, 0), 10);
    EXPECT_EQ(SendMessageW(window(), TBM_GETRANGEMAX, 0, 0), 800);
    // Had a foreign range been accepted, these keys would show it: Home would stop at 1 or 0
    // instead of 10, End at 2000, 5000 or 300 instead of 800.
    for (WPARAM key : {VK_HOME, VK_END}) {
      SendMessageW(window(), WM_KEYDOWN, key, 0);
      SendMessageW(window(), WM_KEYUP, key, 0);
    }
    win_test::DrainMessages();
    EXPECT_EQ(
        recorder.trace,
        "drag start 10; position 10; drag end 10; drag start 800; position 800; drag end 800");
    recorder.trace.clear();
    TData beyond;
    // 2000 would fit a maximum of 2000 or 5000, so a report of 800 shows that the slider's own
    // range does the limiting.
    SetInteger(beyond, 2000);
    slider->SetPosition(beyond, 0);
    EXPECT_EQ(recorder.trace, "position 800");
    recorder.trace.clear();
  }
}

// Each notch of the wheel is a line step, away from the user toward the lower end, with the
// notifications a key gives; a turn of less than a notch waits for the rest of it.
TEST_F(TrackBar, TheWheelMovesByLineSteps) {
  // All steps of one message form one drag: two notches give one start, two positions and one end.
  // A step that cannot move fires nothing, so three notches from 11 report only the move to 10,
  // and a notch at 800 leaves the trace empty.
  const struct {
    const char* what;
    int start;
    std::vector<int> deltas;  // one message each
    const char* trace;
  } cases[] = {
      {"a notch toward the user",
       200,
       {-WHEEL_DELTA},
       "drag start 201; position 201; drag end 201"},
      {"a notch away from the user",
       200,
       {WHEEL_DELTA},
       "drag start 199; position 199; drag end 199"},
      {"two notches in one message",
       200,
       {2 * WHEEL_DELTA},
       "drag start 199; position 199; position 198; drag end 198"},
      {"half notches add up", 200, {-60, -60}, "drag start 201; position 201; drag end 201"},
      {"at the upper end nothing moves", 800, {-WHEEL_DELTA}, ""},
      {"the end is kept", 11, {3 * WHEEL_DELTA}, "drag start 10; position 10; drag end 10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Make(1, diameter);
    SendMessageW(window(), TBM_SETPOS, TRUE, c.start);
    // The delta travels in the high word as a signed 16-bit number. WHEEL_DELTA is 120, so the
    // first -60 completes no step and the second makes up the notch.
    for (int delta : c.deltas)
      SendMessageW(window(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(100, 100));
    win_test::DrainMessages();
    EXPECT_EQ(recorder.trace, c.trace);
    recorder.trace.clear();
    slider.reset();
  }
}

// The value is rounded first and then held within 1..100: 0.4 becomes 0 and is raised to 1, while
// 2.5 goes to the even 2.
TEST_F(TrackBar, SetPositionReportsWhereTheSliderStands) {
  struct Case {
    const char* what;
    TData value;
    int at;
  } cases[] = {
      {"an integer inside",
       [] {
         TData v;
         SetInteger(v, 58);
         return v;
       }(),
       58},
      {"a real rounds, ties to even",
       [] {
         TData v;
         SetReal(v, 2.5);
         return v;
       }(),
       2},
      {"a real rounds up",
       [] {
         TData v;
         SetReal(v, 99.72);
         return v;
       }(),
       100},
      {"above the range",
       [] {
         TData v;
         SetReal(v, 100.5);
         return v;
       }(),
       100},
      {"below the range",
       [] {
         TData v;
         SetReal(v, 0.4);
         return v;
       }(),
       1},
      {"digits",
       [] {
         TData v;
         SetText(v, "77");
         return v;
       }(),
       77},
      {"a real beyond 32 bits stands at the top, not wrapped",
       [] {
         TData v;
         // Wrapped to 32 bits this would be -1294967296 and end at the bottom, so 100 shows that
         // the limit is applied to the full value.
         SetReal(v, 3e9);
         return v;
       }(),
       100},
      {"beyond beyond 64 bits too",
       [] {
         TData v;
         SetReal(v, 1e300);
         return v;
       }(),
       100},
      {"hugely negative stands at the bottom",
       [] {
         TData v;
         SetReal(v, -4.5e10);
         return v;
       }(),
       1},
      {"the last real that fits",
       [] {
         TData v;
         // Rounds to 2147483647, the largest 32-bit signed integer, before the range brings it
         // down to 100.
         SetReal(v, 2147483647.4);
         return v;
       }(),
       100},
  };
  // The slider is disabled here, which stops the user's input but not moves from the program.
  Make(0, {.tick_marks = THITrackBar::both,
           .minimum = 1,
           .maximum = 100,
           .position = 20,
           .tick_frequency = 10,
           .page_size = 16});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy goes into the event, so the table's own value stays as written.
    TData v = c.value;
    FireEvent(Link<&THITrackBar::SetPosition>(*slider), v);
    win_test::DrainMessages();
    // Only `position`: moving the slider from the program sends no notification.
    EXPECT_EQ(recorder.trace, "position " + std::to_string(c.at));
    EXPECT_EQ(Position(), c.at);
    recorder.trace.clear();
  }
}

TEST_F(TrackBar, DisabledSliderTakesNoUserInput) {
  Make(0, {.minimum = 1, .maximum = 100, .position = 20, .tick_frequency = 10, .page_size = 16});
  EXPECT_FALSE(slider->control()->Focus());
  RECT r;
  GetClientRect(window(), &r);
  // Near the right edge, well beyond a thumb at 20 in 1..100, on the side where a press would
  // raise the position.
  const LPARAM far_right = MAKELPARAM(r.right - 3, r.bottom / 2);
  // The messages go straight to the window, past the system's own withholding of input from
  // disabled windows. Key, press and wheel all push upward, so they cannot cancel out and leave 20
  // by chance.
  SendMessageW(window(), WM_KEYDOWN, VK_RIGHT, 0);
  SendMessageW(window(), WM_KEYUP, VK_RIGHT, 0);
  SendMessageW(window(), WM_LBUTTONDOWN, MK_LBUTTON, far_right);
  SendMessageW(window(), WM_LBUTTONUP, 0, far_right);
  SendMessageW(window(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), far_right);
  win_test::DrainMessages();
  // Position and trace are both checked: a silent move would show in the first, a notification
  // without a move in the second.
  EXPECT_EQ(Position(), 20);
  EXPECT_EQ(recorder.trace, "");
}

}  // namespace
