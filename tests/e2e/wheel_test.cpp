// End-to-end tests of the mouse wheel and of the length display under the mouse and the keys:
// the wheel moves the diameter slider by its line step and the length follows it; whatever the
// wheel, a click, a drag or the keys do over or in the display, it goes on showing the length on
// its first line, at its own size and in its colour; and so it does after another program has
// scrolled it.
#include <algorithm>
#include <functional>

#include "e2e_support.h"

namespace e2e {
namespace {

// The smallest rectangle of a picture (in its own pixels) that holds all its red pixels, as the
// colour test counts them; empty when there are none.
RECT RedBox(const Picture& picture) {
  RECT box{picture.width(), picture.height(), 0, 0};
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const COLORREF c = picture.AtOffset(x, y);
      if (c == length_red) {
        box.left = std::min<LONG>(box.left, x), box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1),
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
    }
  return box.right == 0 ? RECT{} : box;
}

std::string Describe(const RECT& r) {
  if (IsRectEmpty(&r)) return "no red";
  return "red at " + std::to_string(r.left) + "," + std::to_string(r.top) + " " +
         std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

class WheelTest : public CalculatorRun {
 protected:
  // What the formula gives for a diameter with the flow 1100 and low pressure, which the tests
  // keep.
  static std::string Expected(int diameter) { return ExpectedShown(1100, 500, diameter); }
  // Waits until the diameter, its digits, the length slider and the length seen agree with the
  // formula for `diameter`.
  bool ShowsDiameter(int diameter) {
    return WaitUntil(calc.main, [&] {
      const std::string expected = Expected(diameter);
      return calc.Diameter() == diameter && calc.Digits() == std::to_wstring(diameter) &&
             Shown() == expected &&
             calc.LengthPosition() == std::stoi(expected.substr(0, expected.find(' ')));
    });
  }
  std::string SeenInDisplay() const {
    return Describe(RedBox(Picture(ClientScreenRect(calc.display))));
  }
  // The display's selection, as "from-to": what shows in the selection's colours, where the
  // system draws them (Wine's control does not, in a display that has the focus).
  std::string DisplaySelection() const {
    DWORD_PTR both = 0;
    SendMessageTimeoutW(calc.display, EM_GETSEL, 0, 0, SMTO_NORMAL, answer_ms, &both);
    return std::to_string(LOWORD(both)) + "-" + std::to_string(HIWORD(both));
  }
};

// Windows' slider takes a notch away from the user as a line step toward its lower end (up, for
// a vertical one, where its minimum is), a notch toward the user as a step toward the upper
// end. Wine's slider ignores the wheel; the program gives it the same steps there.
TEST_F(WheelTest, EachNotchOverTheDiameterSliderMovesItOneLineStep) {
  const RECT slider = ScreenRect(calc.diameter);
  // Over the channel, left of the thumb at 200: the wheel does not care where.
  input::MoveTo({slider.left + 30, (slider.top + slider.bottom) / 2});
  const struct {
    int notches;
    int diameter;
  } steps[] = {{-1, 201}, {-3, 204}, {2, 202}, {1, 201}};
  for (const auto& s : steps) {
    SCOPED_TRACE(std::to_string(s.notches) + " notches");
    input::Wheel(s.notches);
    EXPECT_TRUE(ShowsDiameter(s.diameter)) << "diameter " << calc.Diameter() << ", digits "
                                           << Narrow(calc.Digits()) << ", length " << Shown();
  }

  // At the lower end a notch away from the user moves nothing; a notch toward the user leaves it.
  ASSERT_TRUE(act::KeyDiameter(calc, 10));
  input::MoveTo({slider.right - 30, (slider.top + slider.bottom) / 2});
  input::Wheel(1);
  EXPECT_TRUE(ShowsDiameter(10));
  input::Wheel(-1);
  EXPECT_TRUE(ShowsDiameter(11));

  // The length slider is the result's: the wheel over it changes nothing.
  const RECT length = ScreenRect(calc.length);
  input::MoveTo({length.left + 30, (length.top + length.bottom) / 2});
  input::Wheel(-2);
  input::Wheel(1);
  Settle(calc.main);
  EXPECT_TRUE(ShowsDiameter(11));
  EXPECT_EQ(calc.LengthPosition(), 100);
}

// A red 100 is seen red whatever the user does to the display: its first line stays in view at
// the display's own size, with nothing selected over it and the caret before it (a caret moved
// down would take the view down with it), now and after the next result.
TEST_F(WheelTest, TheLengthDisplayKeepsShowingTheLengthInItsColour) {
  ASSERT_TRUE(act::KeyDiameter(calc, 150));
  ASSERT_TRUE(ShowsDiameter(150));
  const std::string seen = SeenInDisplay();
  ASSERT_NE(seen, "no red");
  const RECT display = ScreenRect(calc.display);
  const POINT middle = Centre(display);
  const auto wheel = [&](int notches, bool control) {
    return [=] {
      input::MoveTo(middle);
      if (control) input::KeyDown(VK_CONTROL);
      input::Wheel(notches);
      if (control) input::KeyUp(VK_CONTROL);
    };
  };
  const auto click_then = [&](WORD modifier, WORD key) {
    return [=] {
      input::Click(middle);
      if (modifier != 0)
        input::Chord(modifier, key);
      else
        input::Key(key);
    };
  };
  const struct {
    const char* what;
    std::function<void()> act;
  } cases[] = {
      {"a notch toward the user", wheel(-1, false)},
      {"Ctrl and notches away from the user (zoom in)", wheel(4, true)},
      {"Ctrl and notches toward the user (zoom out)", wheel(-4, true)},
      {"a click, then Down", click_then(0, VK_DOWN)},
      {"a click, then Page Down", click_then(0, VK_NEXT)},
      {"a click, then Ctrl+End", click_then(VK_CONTROL, VK_END)},
      {"a click, then Shift+Down", click_then(VK_SHIFT, VK_DOWN)},
      {"a click, then Ctrl+A", click_then(VK_CONTROL, 'A')},
      {"a double click", [&] { input::DoubleClick(middle); }},
      {"a drag from the first line to below the display",
       [&] {
         input::MoveTo({display.left + 4, display.top + 6});
         input::LeftDown();
         for (int step = 1; step <= 6; ++step) {
           input::MoveTo({display.left + 4 + 8 * step, display.top + 6 + 10 * step});
           Settle(calc.main);
         }
         Sleep(300);  // the control's own scrolling while the pointer is outside it
         Settle(calc.main);
         input::LeftUp();
       }},
  };
  int diameter = 150;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_TRUE(WaitUntil(calc.main, [&] { return SeenInDisplay() == seen; }))
        << SeenInDisplay() << ", not " << seen;
    // Nothing selected, the caret before the length.
    EXPECT_EQ(DisplaySelection(), "0-0");
    EXPECT_EQ(calc.Diameter(), diameter) << "the display's input moved the slider";
    // The next result, given from the slider's keys (its thumb is clicked for the focus).
    diameter = diameter == 150 ? 151 : 150;
    ASSERT_TRUE(act::KeyDiameter(calc, diameter));
    ASSERT_TRUE(ShowsDiameter(diameter));
    EXPECT_TRUE(WaitUntil(calc.main, [&] { return SeenInDisplay() == seen; }))
        << "after the next result: " << SeenInDisplay() << ", not " << seen;
  }
  EXPECT_TRUE(Picture(ScreenRect(calc.main)).Save(Paths().pictures + L"\\display-used.png"));
}

// Another program scrolls the display to its second line (the same length again, black and
// bold): the display shows its first line again, and so it does through the next results, the
// same length among them. The control may answer that its first line is in view all the while:
// only the screen tells.
TEST_F(WheelTest, TheLengthDisplayScrolledByAnotherProgramShowsTheLengthAgain) {
  ASSERT_TRUE(act::KeyDiameter(calc, 150));
  ASSERT_TRUE(ShowsDiameter(150));
  const std::string seen = SeenInDisplay();
  ASSERT_NE(seen, "no red");
  const struct {
    const char* what;
    UINT id;
    WPARAM wparam;
    LPARAM lparam;
  } scrolls[] = {
      {"EM_SCROLL a line down", EM_SCROLL, SB_LINEDOWN, 0},
      {"EM_LINESCROLL one line", EM_LINESCROLL, 0, 1},
  };
  int diameter = 150;
  for (const auto& s : scrolls) {
    SCOPED_TRACE(s.what);
    SendMessageTimeoutW(calc.display, s.id, s.wparam, s.lparam, SMTO_NORMAL, answer_ms, nullptr);
    EXPECT_TRUE(WaitUntil(calc.main, [&] { return SeenInDisplay() == seen; }))
        << SeenInDisplay() << ", not " << seen;
    diameter = diameter == 150 ? 151 : 150;  // 100 again
    ASSERT_TRUE(act::KeyDiameter(calc, diameter));
    ASSERT_TRUE(ShowsDiameter(diameter));
    EXPECT_TRUE(WaitUntil(calc.main, [&] { return SeenInDisplay() == seen; }))
        << "after the next result: " << SeenInDisplay() << ", not " << seen;
  }
}

}  // namespace
}  // namespace e2e
