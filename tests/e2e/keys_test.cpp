// End-to-end tests of the keyboard focus and of the window's own keys: where the focus is at
// start and after a click or a help window, and Alt+F4, F10 and Alt from every control.
#include <filesystem>
#include <functional>

#include "e2e_support.h"

namespace e2e {
namespace {

// The control a window is, by its name in the calculator.
std::string ControlName(const Calculator& c, HWND w) {
  const std::pair<HWND, const char*> names[] = {
      {c.main, "the main window"},
      {c.web, "the web button"},
      {c.flow, "the flow edit"},
      {c.category, "the category box"},
      {c.diameter, "the diameter slider"},
      {c.display, "the length display"},
      {nullptr, "nothing"},
  };
  for (const auto& [window, name] : names)
    if (window == w) return name;
  return Narrow(ClassOf(w));
}

// Presses `key` until the thread of `main` is in the menu bar's loop, as a person presses again a
// key that seemed lost: at most three times, each given the bound.
bool EntersMenuBar(HWND main, WORD key) {
  for (int tries = 1; tries <= 3; ++tries) {
    LeaveMenu(main);
    input::Key(key);
    if (WaitFor(
            main, std::string("the menu bar entered by ") + (key == VK_F10 ? "F10" : "Alt"),
            [&] { return InMenuMode(main); }, [&] { return Situation(main); })) {
      RecordTries("menu bar entered", tries, true);
      return true;
    }
  }
  RecordTries("menu bar entered", 3, false);
  return false;
}

// The category box focused as a person leaves it after a look at its list: clicked open and
// shut with Escape.
HWND FocusCategory(const Calculator& c) {
  act::OpenListByMouse(c.main, c.category, [&] { return act::DroppedList(c); });
  input::Key(VK_ESCAPE);
  WaitUntil(c.main, [&] { return act::DroppedList(c) == nullptr; });
  return c.category;
}

class FocusTest : public CalculatorRun {
 protected:
  bool FocusIs(HWND expected) const {
    return WaitFor(
        calc.main, "the focus on " + ControlName(calc, expected),
        [&] { return Focus(calc.main) == expected; }, [&] { return Focused(); });
  }
  std::string Focused() const { return "the focus is on " + ControlName(calc, Focus(calc.main)); }
};

// At start the main window holds the keyboard focus itself: typed keys go nowhere and Space does
// not press the web button, which shows no focus mark. Neither a click on an empty part of the
// window nor a help window closed gives a control the focus; the first Tab reaches the web
// button, and Space then presses it, once.
TEST_F(FocusTest, AtStartNoControlHasTheFocusUntilTheUserPicksOne) {
  std::filesystem::remove(std::filesystem::path(Paths().opened_log));
  const HWND main = calc.main;
  EXPECT_TRUE(FocusIs(main)) << Focused();
  input::Type(L"2500 ");
  Settle(main);
  EXPECT_EQ(calc.FlowText(), L"1100");
  EXPECT_EQ(Shown(), "58 black");

  const RECT client = ClientScreenRect(main);
  const POINT empty{client.left + 3, ScreenRect(calc.web).top - 2};
  ASSERT_TRUE(ClickUntil(main, empty, [&] { return Active(main) == main; }));
  EXPECT_TRUE(FocusIs(main)) << "after a click on an empty part: " << Focused();

  // "О программе", some 40 pixels wide from the bar's left edge, opens the about window; Alt+F4
  // in its pane closes it again.
  const POINT about_entry{client.left + 20, client.top - GetSystemMetrics(SM_CYMENU) / 2};
  HWND help = nullptr;
  ASSERT_TRUE(ClickUntil(main, about_entry, [&] {
    help = Active(main);
    return help != main && Caption(help) == help_caption;
  }));
  input::Chord(VK_MENU, VK_F4);
  ASSERT_TRUE(WaitUntil(main, [&] { return !IsWindowVisible(help) && Active(main) == main; }));
  EXPECT_TRUE(FocusIs(main)) << "after a help window closed: " << Focused();

  input::Key(VK_TAB);
  EXPECT_TRUE(FocusIs(calc.web)) << "after the first Tab: " << Focused();
  input::Key(VK_SPACE);
  EXPECT_EQ(OpenedAfter(1), std::vector<std::string>{maker_site});
}

// Whatever control has the focus, F10 and Alt enter the menu bar and Alt+F4 ends the program
// with 0; in the category box Alt+Down and Alt+Up still open and close its list. Wine's
// drop-down list answers every system key itself, acting on Alt+Up and Alt+Down and dropping the
// others: a plain Win32 drop-down list under the same Wine, focused by a click and Escape, kept
// Alt+F4, F10 and Alt from its window, whose menu bar and close a plain edit beside it reached
// (PlainWin32.DISABLED_WhatWineGivesADropDownListAndAnOwnerDrawnMenuBar). Windows' list leaves
// them to the window.
TEST(WindowKeys, FromEveryControlF10AndAltEnterTheMenuBarAndAltF4EndsTheProgram) {
  const struct {
    const char* what;
    std::function<HWND(const Calculator&)> focus;  // gives the focus to a control, returns it
  } cases[] = {
      {"the main window, nothing touched", [](const Calculator& c) { return c.main; }},
      {"the web button, Shift+Tab from the flow edit",
       [](const Calculator& c) {
         act::ClickFlowEnd(c);
         input::Chord(VK_SHIFT, VK_TAB);
         return c.web;
       }},
      {"the flow edit, clicked",
       [](const Calculator& c) {
         act::ClickFlowEnd(c);
         return c.flow;
       }},
      {"the category box, clicked open and shut with Escape", &FocusCategory},
      {"the diameter slider, its thumb clicked",
       [](const Calculator& c) {
         act::FocusDiameter(c);
         return c.diameter;
       }},
      {"the length display, clicked",
       [](const Calculator& c) {
         ClickUntil(c.main, Centre(ScreenRect(c.display)),
                    [&] { return Focus(c.main) == c.display; });
         return c.display;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run(Paths().program);
    ASSERT_TRUE(run.started());
    const HWND main = run.WaitMainWindow();
    ASSERT_NE(main, nullptr) << "no main window";
    Calculator calc;
    ASSERT_TRUE(calc.Find(main)) << "not found: " << calc.missing;
    Settle(main);
    const HWND focused = c.focus(calc);
    if (!WaitUntil(main, [&] { return Focus(main) == focused; })) {
      ADD_FAILURE() << "the focus is on " << ControlName(calc, Focus(main));
      continue;
    }
    if (focused == calc.category) {
      input::Chord(VK_MENU, VK_DOWN);
      EXPECT_TRUE(WaitUntil(main, [&] { return act::DroppedList(calc) != nullptr; }))
          << "Alt+Down opened no list";
      input::Chord(VK_MENU, VK_UP);
      EXPECT_TRUE(WaitUntil(main, [&] { return act::DroppedList(calc) == nullptr; }))
          << "Alt+Up left the list open";
    }
    for (const WORD key : {VK_F10, VK_MENU}) {
      SCOPED_TRACE(key == VK_F10 ? "F10" : "Alt");
      EXPECT_TRUE(EntersMenuBar(main, key));
      LeaveMenu(main);
      EXPECT_TRUE(WaitUntil(main, [&] { return Focus(main) == focused; }))
          << "the focus came back to " << ControlName(calc, Focus(main));
    }
    input::Chord(VK_MENU, VK_F4);
    EXPECT_EQ(run.WaitExit(), 0u) << "Alt+F4 did not end the program";
  }
}

// Alt+`key` as fingers often leave the keys: Alt let go before the key.
void AltChordLetGoFirst(WORD key) {
  input::KeyDown(VK_MENU);
  input::KeyDown(key);
  input::KeyUp(VK_MENU);
  input::KeyUp(key);
}

// The category box's own system keys and the keys after them: Return shuts the list Alt+Down
// opened, taking the entry the arrows highlighted, if any, with no menu entered and no help
// window opened; after Alt+Up has shut it, F10 enters the menu bar as ever. The Alt of either
// chord enters nothing, also let go before the arrow, and the next Alt alone, pressed once,
// enters the menu bar.
TEST(WindowKeys, TheCategoryBoxsAltDownAndAltUpEnterNoMenuAndLeaveTheNextKeysTheirOwn) {
  const struct {
    const char* what;
    std::vector<WORD> chords;  // with Alt, each opening or shutting the list in turn
    std::vector<WORD> then;
    int selection;     // the box's selection after the keys
    bool in_menu_bar;  // after the keys
  } cases[] = {
      {"Alt+Down, Return", {VK_DOWN}, {VK_RETURN}, -1, false},  // nothing highlighted
      {"Alt+Down, Down, Return", {VK_DOWN}, {VK_DOWN, VK_RETURN}, 0, false},
      {"Alt+Down, Alt+Up, F10", {VK_DOWN, VK_UP}, {VK_F10}, -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run(Paths().program);
    ASSERT_TRUE(run.started());
    const HWND main = run.WaitMainWindow();
    ASSERT_NE(main, nullptr) << "no main window";
    Calculator calc;
    ASSERT_TRUE(calc.Find(main)) << "not found: " << calc.missing;
    Settle(main);
    FocusCategory(calc);
    if (!WaitUntil(main, [&] { return Focus(main) == calc.category; })) {
      ADD_FAILURE() << "the focus is on " << ControlName(calc, Focus(main));
      continue;
    }
    bool open = false;
    for (const WORD key : c.chords) {
      AltChordLetGoFirst(key);
      open = !open;
      EXPECT_TRUE(WaitUntil(main, [&] { return (act::DroppedList(calc) != nullptr) == open; }))
          << (key == VK_DOWN ? "Alt+Down" : "Alt+Up")
          << (open ? " opened no list" : " left it open");
      Settle(main);
      EXPECT_FALSE(InMenuMode(main)) << "the Alt of the chord entered the menu bar";
    }
    for (const WORD key : c.then) input::Key(key);
    const auto seen = [&] {
      HWND help = nullptr;
      for (HWND w : run.Windows())
        if (IsWindowVisible(w) && Caption(w) == help_caption) help = w;
      return std::string(act::DroppedList(calc) != nullptr ? "the list open" : "the list shut") +
             ", selection " + std::to_string(calc.CategoryIndex()) +
             (help != nullptr ? ", a help window shown" : "") + "; " + Situation(main);
    };
    const std::string wanted =
        std::string("the list shut") + ", selection " + std::to_string(c.selection) + "; ";
    EXPECT_TRUE(WaitFor(
        main, wanted + (c.in_menu_bar ? "in the menu bar" : "no menu"),
        [&] {
          return seen().starts_with(wanted) && InMenuMode(main) == c.in_menu_bar &&
                 Active(main) == main;
        },
        seen))
        << seen();
    LeaveMenu(main);
    EXPECT_TRUE(WaitUntil(main, [&] { return Focus(main) == calc.category; }))
        << "the focus went to " << ControlName(calc, Focus(main));
    input::Key(VK_MENU);
    EXPECT_TRUE(WaitFor(
        main, "the menu bar entered by the next Alt", [&] { return InMenuMode(main); },
        [&] { return Situation(main); }));
    LeaveMenu(main);
    EXPECT_EQ(Narrow(calc.ShownLength()) + " " + Name(calc.LengthColour()), "58 black");
    input::Chord(VK_MENU, VK_F4);
    EXPECT_EQ(run.WaitExit(), 0u) << "Alt+F4 did not end the program";
  }
}

// The measurement behind the category box's system keys, the menu bar's hot entry and a close
// during the menu's loop, run on
// demand (--gtest_also_run_disabled_tests --gtest_filter=PlainWin32.*): what Wine gives plain
// Win32 programs, printed.
TEST(PlainWin32, DISABLED_WhatWineGivesADropDownListAndAnOwnerDrawnMenuBar) {
  // A drop-down list and an edit beside it, in a window with a menu bar: which keeps the
  // window's keys.
  for (const bool in_box : {true, false}) {
    ProgramRun run(Paths().probe, L"combo");
    const HWND main = run.WaitWindow([](HWND w) { return Caption(w) == L"Plain combo box"; });
    ASSERT_NE(main, nullptr);
    Settle(main);
    HWND box = nullptr, edit = nullptr;
    for (HWND c : Descendants(main)) {
      if (ClassOf(c) == L"ComboBox") box = c;
      if (ClassOf(c) == L"Edit" && GetParent(c) == main) edit = c;
    }
    ASSERT_TRUE(box != nullptr && edit != nullptr);
    const HWND focused = in_box ? box : edit;
    ClickUntil(main, Centre(ScreenRect(focused)), [&] { return Focus(main) == focused; });
    input::Key(VK_ESCAPE);
    Settle(main);
    std::printf("focus in the %s:", in_box ? "drop-down list" : "edit");
    for (const WORD key : {VK_F10, VK_MENU}) {
      std::printf(" %s %s the menu bar,", key == VK_F10 ? "F10" : "Alt",
                  EntersMenuBar(main, key) ? "entered" : "did not enter");
      LeaveMenu(main);
    }
    input::Chord(VK_MENU, VK_F4);
    const DWORD exit_code = run.WaitExit();
    std::printf(" Alt+F4 %s\n", exit_code == STILL_ACTIVE ? "kept the window" : "closed it");
  }

  // An owner-drawn menu bar whose entries show the state they are drawn with: red hot
  // (ODS_HOTLIGHT), blue chosen (ODS_SELECTED), green neither.
  ProgramRun run(Paths().probe, L"menu");
  const HWND main = run.WaitWindow([](HWND w) { return Caption(w) == L"Plain owner-drawn menu"; });
  ASSERT_NE(main, nullptr);
  ClickUntil(main, CaptionPoint(main, HTCAPTION), [&] { return Active(main) == main; });
  const RECT client = ClientScreenRect(main);
  const int bar_middle = client.top - GetSystemMetrics(SM_CYMENU) / 2;
  const POINT entries[2] = {{client.left + 30, bar_middle}, {client.left + 90, bar_middle}};
  const auto states = [&](const char* when) {
    Settle(main);
    Sleep(300);  // any drawing the pointer causes
    std::printf("%s:", when);
    for (const POINT& at : entries) {
      const COLORREF c = Picture({at.x, at.y, at.x + 1, at.y + 1}).At(at.x, at.y);
      std::printf(" %s", GetRValue(c) > 200   ? "hot"
                         : GetBValue(c) > 200 ? "chosen"
                         : GetGValue(c) > 100 ? "neither"
                                              : "(not drawn)");
    }
    std::printf("\n");
  };
  input::MoveTo({client.left + 200, client.top + 80});
  states("pointer in the client area");
  input::MoveTo(entries[0]);
  states("pointer over the first entry");
  input::MoveTo(entries[1]);
  states("pointer over the second entry");
  EntersMenuBar(main, VK_F10);
  states("F10");
  input::MoveTo(entries[0]);
  states("F10, pointer over the first entry");

  // A close another program posts while the menu bar is entered by F10.
  EntersMenuBar(main, VK_F10);
  const DWORD posted = GetTickCount();
  PostMessageW(main, WM_CLOSE, 0, 0);
  const DWORD exit_code = run.WaitExit();
  std::printf("F10, then a posted WM_CLOSE: %s after %lu ms\n",
              exit_code == STILL_ACTIVE ? "still running" : "ended",
              static_cast<unsigned long>(GetTickCount() - posted));
}

}  // namespace
}  // namespace e2e
