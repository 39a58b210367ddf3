// End-to-end tests of the calculator: the start-up state, the roads from the flow, the category
// and the diameter to the length shown, worked with real keys and clicks and read back from the
// controls' texts and the screen.
#include <cstring>
#include <sstream>

#include "e2e_support.h"

namespace e2e {
namespace {

class CalculatorTest : public CalculatorRun {
 protected:
  // What the formula gives for the inputs now shown (the last accepted flow when the field is
  // empty), as "58 black".
  static std::string Expected(long long flow, int category, int diameter) {
    return ExpectedShown(flow, category == 1 ? 1000 : 500, diameter);
  }
  // Waits until the result shows `expected`; true when it does.
  bool Shows(const std::string& expected) {
    return WaitUntil(calc.main, [&] {
      return Shown() == expected &&
             calc.LengthPosition() == std::stoi(expected.substr(0, expected.find(' ')));
    });
  }
};

TEST_F(CalculatorTest, StartsWith1100NoCategory200And58InBlack) {
  EXPECT_EQ(calc.FlowText(), L"1100");
  EXPECT_EQ(calc.CategoryText(), L"");
  EXPECT_EQ(calc.CategoryIndex(), -1);
  EXPECT_EQ(calc.CategoryEntries(), (std::vector<std::wstring>{L"Низкое", L"Среднее, Высокое"}));
  EXPECT_EQ(calc.Digits(), L"200");
  EXPECT_EQ(calc.Diameter(), 200);
  EXPECT_EQ(calc.LengthPosition(), 58);
  // The seen first line, then the same length again on the unseen second one.
  EXPECT_EQ(Text(calc.display), L"58\r\n58");
  EXPECT_EQ(Shown(), "58 black");
  EXPECT_FALSE(IsWindowEnabled(calc.length));
  EXPECT_FALSE(IsWindowVisible(calc.pressure_values) &&
               ScreenRect(calc.pressure_values).top < ScreenRect(calc.input_group).bottom)
      << "the pressure value box shows inside the input group";
  EXPECT_TRUE(Picture(ScreenRect(calc.main)).Save(Paths().pictures + L"\\start.png"));
}

// The Ctrl+C summary of the inputs shown, with the volume, the length shown and the length before
// rounding as it gives them.
std::wstring Summary(const std::wstring& flow, int category, int diameter, const wchar_t* volume,
                     const std::wstring& whole, const wchar_t* unrounded) {
  return L"Расход газа " + flow + L" нм3/час; давление: " +
         (category == 0 ? L"Низкое" : L"Среднее, Высокое") + L"; диаметр коллектора " +
         std::to_wstring(diameter) + L" мм; объём газа " + volume + L" м3; длина коллектора " +
         whole + L" м (" + unrounded + L" м)";
}

// Each row set with real keys and clicks, then read as it is seen and as Ctrl+C on the diameter
// slider copies it.
TEST_F(CalculatorTest, TheLengthShownForFlowCategoryAndDiameter) {
  const struct {
    const wchar_t* flow;
    int category;  // 0 "Низкое", 1 "Среднее, Высокое"
    int diameter;
    const char* shown;
    const wchar_t *volume, *unrounded;  // as the summary gives them, with the length shown
    const wchar_t* picture = nullptr;   // a screenshot of this row, for the README
  } cases[] = {
      {L"1100", 0, 200, "58 black", L"1,833", L"58,36"},
      {L"1100", 1, 200, "29 black", L"0,917", L"29,18"},
      {L"1100", 0, 200, "58 black", L"1,833", L"58,36"},
      {L"1100", 0, 153, "100 red", L"1,833", L"99,72", L"red100.png"},
      {L"1100", 0, 154, "98 black", L"1,833", L"98,43"},
      {L"1875", 0, 200, "99 black", L"3,125", L"99,47"},   // one below the top: not red yet
      {L"1100", 0, 10, "100 red", L"1,833", L"23342,72"},  // more than 23 km
      {L"1100", 0, 800, "4 black", L"1,833", L"3,65"},
      {L"1100", 1, 800, "2 black", L"0,917", L"1,82"},
      {L"0", 0, 200, "1 black", L"0,000", L"0,00"},  // the slider stops at 1
      {L"2000", 0, 200, "100 red", L"3,333", L"106,10"},
      {L"2147483647", 1, 800, "100 red", L"1789569,706", L"3560235,81"},  // largest
      {L"1", 0, 800, "1 black", L"0,002", L"0,00"},
      // The nearest to a half that whole flows and diameters come: 4.5e-8 below 90.5, 1.9e-7
      // above 84.5, 9.2e-8 below 59.5. A length first rounded to a few decimals (90.50, 84.50,
      // 59.50) shows the other neighbour in one of them, whichever way its halves then go. No
      // whole flow and diameter give an exact half; the result group's tests show those.
      {L"49007", 1, 758, "90 black", L"40,839", L"90,50"},
      {L"35537", 1, 668, "85 black", L"29,614", L"84,50"},
      {L"7677", 1, 370, "59 black", L"6,398", L"59,50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.flow) + " " + std::to_string(c.category) + " " +
                 std::to_string(c.diameter));
    if (calc.FlowText() != c.flow) {
      ASSERT_TRUE(act::EnterFlow(calc, c.flow));
    }
    if (calc.CategoryIndex() != c.category) {
      ASSERT_TRUE(act::PickCategory(calc, c.category));
    }
    if (calc.Diameter() != c.diameter) {
      ASSERT_TRUE(act::KeyDiameter(calc, c.diameter));
    }
    EXPECT_TRUE(Shows(c.shown)) << Shown();
    EXPECT_EQ(calc.Digits(), std::to_wstring(c.diameter));
    EXPECT_EQ(calc.CategoryText(), c.category == 0 ? L"Низкое" : L"Среднее, Высокое");
    if (c.picture != nullptr) {
      EXPECT_TRUE(Picture(ScreenRect(calc.main)).Save(Paths().pictures + L"\\" + c.picture));
    }
    if (Focus(calc.main) != calc.diameter) {
      ASSERT_TRUE(act::FocusDiameter(calc));
    }
    const DWORD copies = GetClipboardSequenceNumber();
    input::Chord(VK_CONTROL, 'C');
    EXPECT_EQ(CopiedText(copies),
              Summary(c.flow, c.category, c.diameter, c.volume,
                      std::wstring(c.shown, c.shown + std::strcspn(c.shown, " ")), c.unrounded));
  }
}

// Ctrl+C with real keys: the summary from the slider and from the flow field with no selection,
// the selected text from the flow field with one.
TEST_F(CalculatorTest, CtrlCCopiesTheSummaryOrTheSelectedFlowText) {
  const std::wstring summary = Summary(L"1100", 0, 200, L"1,833", L"58", L"58,36");
  struct Press {
    WORD key;
    bool shift = false;
  };
  const struct {
    bool slider;
    std::vector<Press> keys;  // in the flow field, after the caret is put at the end
    std::wstring copied;
  } cases[] = {
      {true, {}, summary},
      {false, {}, summary},
      {false, {{VK_HOME}}, summary},
      {false, {{VK_HOME}, {VK_RIGHT, true}, {VK_RIGHT, true}}, L"11"},
      {false, {{VK_LEFT, true}}, L"0"},
      {false, {{VK_HOME}, {VK_END, true}}, L"1100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.copied));
    if (c.slider) {
      ASSERT_TRUE(act::FocusDiameter(calc));
    } else {
      ASSERT_TRUE(act::ClickFlowEnd(calc));
      for (const Press& p : c.keys) p.shift ? input::Chord(VK_SHIFT, p.key) : input::Key(p.key);
    }
    Settle(calc.main);
    const DWORD copies = GetClipboardSequenceNumber();
    input::Chord(VK_CONTROL, 'C');
    EXPECT_EQ(CopiedText(copies), c.copied);
    EXPECT_EQ(calc.FlowText(), L"1100");
  }
}

// Picks one after another, with the keyboard and the mouse. Wine's dropped list takes some
// choices made with the arrow keys without the change notice it should send (the fifth and the
// last pick here); the list's closing tells them.
TEST_F(CalculatorTest, TheCategoryPickedWithTheKeyboardOrTheMouse) {
  const struct {
    bool keys;
    int index;
    const char* shown;
  } picks[] = {{true, 1, "29 black"},  {true, 0, "58 black"}, {false, 1, "29 black"},
               {true, 0, "58 black"},  {true, 1, "29 black"}, {true, 1, "29 black"},
               {false, 0, "58 black"}, {true, 1, "29 black"}, {true, 0, "58 black"}};
  int number = 0;
  for (const auto& p : picks) {
    SCOPED_TRACE("pick " + std::to_string(++number));
    ASSERT_TRUE(p.keys ? act::PickCategoryByKeys(calc, p.index) : act::PickCategory(calc, p.index));
    EXPECT_TRUE(Shows(p.shown)) << Shown();
  }
}

// A key among typed characters: the key `key`, or with Shift held.
constexpr wchar_t K(WORD key) {
  return static_cast<wchar_t>(0xE000 + key);
}
constexpr wchar_t ShiftK(WORD key) {
  return static_cast<wchar_t>(0xE100 + key);
}

void Press(const std::wstring& keys, HWND window) {
  for (wchar_t c : keys) {
    if (c >= 0xE100)
      input::Chord(VK_SHIFT, static_cast<WORD>(c - 0xE100));
    else if (c >= 0xE000)
      input::Key(static_cast<WORD>(c - 0xE000));
    else
      input::Type(c);
    Settle(window);
  }
}

// The flow edit as a trace of keys and what follows: the text with its caret (|), the length.
TEST_F(CalculatorTest, TheFlowEditTakesDigitsAndPutsTheLastAcceptedTextBackForAnythingElse) {
  const wchar_t home = K(VK_HOME), end = K(VK_END), left = K(VK_LEFT), del = K(VK_DELETE),
                back = K(VK_BACK), select_to_end = ShiftK(VK_END);
  const struct {
    std::wstring keys;
    const char* after;
  } steps[] = {
      // The very first edit is a letter: "1100" comes back with the caret at its start.
      {L"x", "|1100 58 black"},
      {{end, L'5'}, "11005| 100 red"},
      // The caret goes back to where it stood when the text was accepted.
      {{home, L'-'}, "11005| 100 red"},
      {{left, left, L'.'}, "11005| 100 red"},
      {{home, L' '}, "11005| 100 red"},
      // Cleared: nothing is recalculated; then every digit recalculates.
      {{home, select_to_end, del}, "| 100 red"},
      {L"2", "2| 1 black"},
      {L"0", "20| 1 black"},
      {L"0", "200| 11 black"},
      {L"0", "2000| 100 red"},
      // Leading zeros are digits too.
      {{home, select_to_end, L'0', L'0', L'0', L'0'}, "0000| 1 black"},
      {{back, back, back, back, L'7'}, "7| 1 black"},
      // A letter in an empty field puts the last accepted text back.
      {{back, L'a'}, "7| 1 black"},
      // The largest flow is taken, with a leading zero too; its value once more is refused.
      {std::wstring{back} + L"2147483647", "2147483647| 100 red"},
      {{home, L'0', end}, "02147483647| 100 red"},
      {L"0", "0|2147483647 100 red"},
      {{home, del, end, back, L'8'}, "214748364| 100 red"},
      {{back, L'6', home, L'1'}, "1|214748366 100 red"},
  };
  ASSERT_TRUE(act::ClickFlowEnd(calc));
  auto state = [&] {
    std::wstring text = calc.FlowText();
    const int caret = std::min<int>(calc.FlowSelection().second, static_cast<int>(text.size()));
    text.insert(static_cast<std::size_t>(caret), L"|");
    return Narrow(text) + " " + Shown();
  };
  // Once a step has not come, the rest is recorded as it comes, without waiting each out. What is
  // recorded is the reading that was waited for: a reading taken again may meet the display in
  // the middle of a paint of the same length.
  std::string trace, expected, seen;
  bool missed = false;
  for (const auto& step : steps) {
    // A step that ends where it began is seen to have come only when it has left that state: its
    // first key is waited for to move away first (on a busy machine the whole step may come after
    // its end was already seen).
    const std::string before = state();
    std::wstring keys = step.keys;
    if (before == step.after && keys.size() > 1) {
      Press(keys.substr(0, 1), calc.main);
      keys.erase(0, 1);
      if (!missed)
        missed = !WaitFor(
            calc.main, "the flow edit and the result away from \"" + before + "\"",
            [&] { return state() != before; }, state);
    }
    Press(keys, calc.main);
    seen = state();
    if (!missed)
      missed = !WaitFor(
          calc.main, "the flow edit and the result at \"" + std::string(step.after) + "\"",
          [&] { return (seen = state()) == step.after; }, state);
    trace += seen + "; ";
    expected += std::string(step.after) + "; ";
  }
  EXPECT_EQ(trace, expected);
}

// The diameter slider with its keys, as a trace of key and the diameter and length shown.
TEST_F(CalculatorTest, TheDiameterSliderMovesByOneWithArrowsAndByThirtyWithPageKeys) {
  ASSERT_TRUE(act::FocusDiameter(calc));
  const struct {
    WORD key;
    int diameter;
  } steps[] = {
      {VK_RIGHT, 201}, {VK_LEFT, 200}, {VK_LEFT, 199}, {VK_NEXT, 229},  {VK_PRIOR, 199},
      {VK_PRIOR, 169}, {VK_UP, 168},   {VK_DOWN, 169}, {VK_HOME, 10},   {VK_LEFT, 10},
      {VK_PRIOR, 10},  {VK_NEXT, 40},  {VK_END, 800},  {VK_RIGHT, 800}, {VK_NEXT, 800},
      {VK_PRIOR, 770}, {VK_LEFT, 769},
  };
  // Once a step has not come, the rest is recorded as it comes, without waiting each out; what is
  // recorded is the reading that was waited for (see the flow edit's trace).
  std::string trace, expected, seen;
  bool missed = false;
  for (const auto& step : steps) {
    input::Key(step.key);
    const std::string want = std::to_string(step.diameter) + " " + Expected(1100, 0, step.diameter);
    auto state = [&] { return Narrow(calc.Digits()) + " " + Shown(); };
    if (!missed)
      missed = !WaitFor(
          calc.main, "the digits and the result at \"" + want + "\"",
          [&] { return (seen = state()) == want && calc.Diameter() == step.diameter; },
          [&] { return state() + ", the slider at " + std::to_string(calc.Diameter()); });
    else {
      Settle(calc.main);
      seen = state();
    }
    trace += seen + "; ";
    expected += want + "; ";
  }
  EXPECT_EQ(trace, expected);
}

// Pressed on the thumb and dragged left: the digits and the length follow at every step.
TEST_F(CalculatorTest, DraggingTheDiameterThumbRecalculatesAtEveryStep) {
  const POINT thumb = calc.DiameterThumb();
  input::MoveTo(thumb);
  input::LeftDown();
  bool red_seen = false;
  const int pressed_at = calc.Diameter();
  int last = pressed_at;
  for (int dx = 1; dx <= 60 && last > 140; ++dx) {
    const int pointer_x = thumb.x - dx;
    input::MoveTo({pointer_x, thumb.y});
    // The slider has taken this move when its thumb's middle, as seen, is under the pointer
    // (within the pixels that rounding the value and finding the middle cost); on a busy machine
    // that may be a while after the move. Then the digits and the length must show its position.
    const auto thumb_middle = [&] { return calc.DiameterThumb().x; };
    int d = calc.Diameter();
    EXPECT_TRUE(WaitFor(
        calc.main, "the thumb under the pointer and the digits and the length following it",
        [&] {
          d = calc.Diameter();
          return std::abs(thumb_middle() - pointer_x) <= 2 && calc.Digits() == std::to_wstring(d) &&
                 Shown() == Expected(1100, 0, d);
        },
        [&] {
          return "the thumb's middle at " + std::to_string(thumb_middle()) +
                 " under the pointer at " + std::to_string(pointer_x) + ", the slider at " +
                 std::to_string(d) + ", the digits " + Narrow(calc.Digits()) + ", the length " +
                 Shown();
        }));
    SCOPED_TRACE("moved by " + std::to_string(dx) + ", at " + std::to_string(d));
    // The first move that the slider takes may put the thumb's middle under the mouse, on either
    // side of where it was pressed; from then on it follows the mouse to the left.
    if (last != pressed_at) {
      EXPECT_LE(d, last);
    }
    red_seen |= d <= 153;
    last = d;
  }
  input::LeftUp();
  Settle(calc.main);
  EXPECT_LE(last, 150) << "the thumb did not follow the mouse";
  EXPECT_TRUE(red_seen);
  // The release ends the move where it stood.
  EXPECT_EQ(calc.Diameter(), last);
  EXPECT_TRUE(Shows(Expected(1100, 0, last))) << Shown();
}

TEST_F(CalculatorTest, TheLengthSliderCannotBeMoved) {
  ASSERT_TRUE(act::FocusDiameter(calc));
  const POINT thumb = calc.LengthThumb();
  // Dragged and clicked beside the thumb: it stays, and the focus with the diameter slider.
  input::MoveTo(thumb);
  input::LeftDown();
  for (int dx = 5; dx <= 60; dx += 5) input::MoveTo({thumb.x + dx, thumb.y});
  input::LeftUp();
  input::Click({thumb.x + 80, thumb.y});
  input::Click({thumb.x - 80, thumb.y});
  Settle(calc.main);
  EXPECT_EQ(calc.LengthPosition(), 58);
  EXPECT_EQ(Shown(), "58 black");
  EXPECT_EQ(Focus(calc.main), calc.diameter);
  // Keys after the clicks go to the diameter slider, and the length follows only it: had a
  // click given the length slider the focus, the keys would reach it instead.
  input::Key(VK_RIGHT);
  input::Key(VK_NEXT);
  EXPECT_TRUE(WaitUntil(calc.main, [&] { return calc.Diameter() == 231; })) << calc.Diameter();
  EXPECT_TRUE(Shows(Expected(1100, 0, 231))) << Shown();
  EXPECT_EQ(calc.FlowText(), L"1100");
  EXPECT_NE(Focus(calc.main), calc.length);
}

}  // namespace
}  // namespace e2e
