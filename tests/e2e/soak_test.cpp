// A soak of random use: a seeded run of random user actions (keys and clicks in the flow field,
// category picks, slider keys, drags and the wheel, the wheel over the length display, menu
// choices, help windows opened and closed), after each of which the length shown, and its colour,
// are what the formula gives for the inputs then shown. It ends with no error box, as many windows
// and GDI objects as after the opening tour (but for the window DCs that Wine keeps cached),
// every category pick taken, the tries again of the actions within their bounds, and exit code 0
// on close.
//   SOAK_SECONDS  how long the actions go on (default 150)
//   SOAK_SEED     the seed; a failing run prints its seed, to be given here to replay it
#include <cstdlib>
#include <deque>
#include <random>
#include <sstream>

#include "e2e_support.h"

namespace e2e {
namespace {

long Setting(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

bool AllDigits(const std::wstring& text) {
  return !text.empty() && text.find_first_not_of(L"0123456789") == std::wstring::npos;
}

// The value of a text of digits, or -1 beyond the largest flow.
long long FlowValue(const std::wstring& digits) {
  long long value = 0;
  for (wchar_t c : digits) {
    value = value * 10 + (c - L'0');
    if (value > largest_flow) return -1;
  }
  return value;
}

// The process's GDI objects at rest. Wine draws each blink of the flow edit's caret with a window
// DC, twice a second while the program is idle (measured: 1 of 2,000 readings in a row after the
// tour found one DC more in use), so of a few readings the one with the fewest DCs in use is
// taken; a DC that is never released is in use in every one.
std::map<std::string, int> RestingGdiObjects(const ProgramRun& run) {
  const auto in_use = [](const std::map<std::string, int>& objects) {
    const auto dcs = objects.find("DC");
    return dcs != objects.end() ? dcs->second : 0;
  };
  std::map<std::string, int> fewest = run.GdiObjects();
  for (int i = 0; i < 8; ++i) {
    Sleep(50);
    std::map<std::string, int> now = run.GdiObjects();
    if (in_use(now) < in_use(fewest)) fewest = now;
  }
  return fewest;
}

// The inputs and results as the model expects them after an action.
struct Model {
  std::wstring accepted = L"1100";  // the flow edit's last accepted text and its caret
  int accepted_caret = 0;
  long long flow = 1100;  // the flow in force
  std::wstring text = L"1100";
  int caret = -1;  // -1: read back from the control, not predicted
  int category = -1;
  int diameter = 200;  // -1: read back (after a drag)
  bool about = false, licence = false;
};

class Soak {
 public:
  Soak(ProgramRun& run, const Calculator& calc, unsigned seed)
      : run_(run), calc_(calc), random_(seed) {}

  // One random action and the check of what follows; false, with `failure`, on a difference.
  bool Step(int number) {
    number_ = number;
    const bool help_open = model_.about || model_.licence;
    const bool touring = number <= tour_length;
    const int choice = touring ? tour[number - 1].choice : Pick(0, 99);
    variant_ = touring ? tour[number - 1].variant : -1;
    if (help_open) {
      if (choice < 50)
        CloseHelp();
      else
        MenuByKeys(touring ? (model_.about ? 1 : 0) : Pick(0, 1));
    } else if (choice < 30) {
      FlowKey();
    } else if (choice < 36) {
      FlowClick();
    } else if (choice < 46) {
      CategoryPick();
    } else if (choice < 70) {
      SliderKey();
    } else if (choice < 80) {
      SliderDrag();
    } else if (choice < 84) {
      Wheel(choice >= 82);
    } else if (choice < 92) {
      MenuByMouse(Variant());
    } else if (choice < 98) {
      MenuByKeys(Variant());
    } else {
      CaptionMenu();
    }
    return Check();
  }

  // The opening tour goes once through every kind of action and its variants (the category by
  // mouse and by keys, each help window by mouse and by keys, both open at once, and the wheel
  // over the slider and over the length display, where Wine keeps three more bitmaps from then
  // on, and the caption's menu, for whose first showing Wine makes three brushes and a font), so
  // that whatever the program and the system make on first use exists when the windows and GDI
  // objects are counted after it. Wine's cache of window DCs may still grow after it: see
  // the count at the end.
  struct TourStep {
    int choice;
    int variant;  // the pick by keys or the licence: 1; by mouse or the help text: 0
  };
  static constexpr TourStep tour[] = {
      {0, -1},  {31, -1}, {40, 0},  {40, 1}, {50, -1}, {75, -1}, {80, -1},
      {82, -1}, {85, 0},  {60, -1}, {0, -1}, {0, -1},  {85, 1},  {0, -1},
      {93, 0},  {0, -1},  {95, 1},  {0, -1}, {40, 0},  {35, -1}, {98, -1},
  };
  static constexpr int tour_length = static_cast<int>(std::size(tour));

  // Brings the program to the same state for counting its windows and objects: the help
  // windows closed, the flow edit focused.
  bool Neutral() {
    for (int i = 0; i < 2 && (model_.about || model_.licence); ++i) {
      CloseHelp();
      if (!Check()) return false;
    }
    if (!act::ClickFlowEnd(calc_)) {
      std::ostringstream out;
      out << "the flow edit took no focus: focus " << Focus(calc_.main) << " (flow " << calc_.flow
          << "), caret " << calc_.FlowSelection().second << " in \"" << Narrow(calc_.FlowText())
          << "\"";
      failure = out.str();
      for (const std::string& action : trace) failure += "\n  " + action;
    }
    model_.text = calc_.FlowText();
    model_.caret = -1;
    return Check();
  }

  std::string failure;
  std::deque<std::string> trace;  // the last actions

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  // 0 or 1: the tour's variant while touring, else a random one.
  int Variant() { return variant_ >= 0 ? variant_ : Pick(0, 1); }
  void Note(const std::string& action) {
    trace.push_back(std::to_string(number_) + " " + action);
    if (trace.size() > 12) trace.pop_front();
  }

  bool FocusFlow() {
    if (Focus(calc_.main) == calc_.flow) return true;
    return act::ClickFlowEnd(calc_);
  }

  void FlowKey() {
    if (!FocusFlow()) return Note("flow focus failed");
    const auto [start, end] = calc_.FlowSelection();
    const std::wstring t = calc_.FlowText();
    std::wstring typed;
    const int kind = Pick(0, 9);
    std::wstring changed = t;
    int caret = start;
    bool change = true;
    const int length = static_cast<int>(t.size());
    std::pair<int, int> selection{start, end};  // after a key that leaves the text as it is
    if (kind <= 3 && t.size() < 12) {
      typed = std::wstring(1, static_cast<wchar_t>(L'0' + Pick(0, 9)));
      changed = t.substr(0, start) + typed + t.substr(end);
      caret = start + 1;
      input::Type(typed[0]);
    } else if (kind == 4) {
      const wchar_t others[] = L"xZ-. q";
      typed = std::wstring(1, others[Pick(0, 5)]);
      changed = t.substr(0, start) + typed + t.substr(end);
      input::Type(typed[0]);
    } else if (kind == 5 || (kind <= 3)) {
      typed = L"<back>";
      if (start != end) {
        changed = t.substr(0, start) + t.substr(end);
      } else if (start > 0) {
        changed = t.substr(0, start - 1) + t.substr(start);
        caret = start - 1;
      } else {
        change = false;
      }
      input::Key(VK_BACK);
    } else if (kind == 6) {
      typed = L"<delete>";
      if (start != end)
        changed = t.substr(0, start) + t.substr(end);
      else if (end < static_cast<int>(t.size()))
        changed = t.substr(0, start) + t.substr(start + 1);
      else
        change = false;
      input::Key(VK_DELETE);
    } else if (kind == 7) {
      typed = L"<select all>";
      input::Key(VK_HOME);
      input::Chord(VK_SHIFT, VK_END);
      selection = {0, length};
      change = false;
    } else {
      // Left and Right only where nothing is selected: which end of a selection they start from
      // cannot be read back.
      const WORD keys[] = {VK_HOME, VK_END, VK_LEFT, VK_RIGHT};
      WORD key = keys[Pick(0, 3)];
      if (start != end && (key == VK_LEFT || key == VK_RIGHT))
        key = key == VK_LEFT ? VK_HOME : VK_END;
      const int to = key == VK_HOME   ? 0
                     : key == VK_END  ? length
                     : key == VK_LEFT ? std::max(0, start - 1)
                                      : std::min(length, start + 1);
      typed = L"<move>";
      input::Key(key);
      selection = {to, to};
      change = false;
    }
    Note("flow key " + Narrow(typed) + " in \"" + Narrow(t) + "\"");
    model_.text = t;
    model_.caret = -1;
    if (!change) {
      // The caret is read back from the edit, once the key has put it where it goes: on a busy
      // machine that may be a while.
      if (!WaitFor(
              calc_.main, "the flow edit's selection after the key",
              [&] { return calc_.FlowSelection() == selection; },
              [&] {
                const auto [now_start, now_end] = calc_.FlowSelection();
                return std::to_string(now_start) + "-" + std::to_string(now_end) + ", not " +
                       std::to_string(selection.first) + "-" + std::to_string(selection.second);
              }))
        failure = "the key in the flow edit was not taken: " + LastRunOut();
      return;
    }
    if (changed.empty()) {
      model_.text = L"";
      model_.caret = 0;
    } else if (AllDigits(changed) && FlowValue(changed) >= 0) {
      model_.text = model_.accepted = changed;
      model_.caret = model_.accepted_caret = caret;
      model_.flow = FlowValue(changed);
    } else {
      model_.text = model_.accepted;
      model_.caret = model_.accepted_caret;
    }
  }

  void FlowClick() {
    const RECT r = ClientScreenRect(calc_.flow);
    const POINT at{Pick(r.left + 1, r.right - 2), (r.top + r.bottom) / 2};
    // Where the edit puts the caret for a click there, as it answers itself; the caret is read
    // back only once the click has put it there, which on a busy machine may be a while. A click
    // soon after one close by is a double click, which selects the word: all of the digits.
    const int caret =
        LOWORD(Ask(calc_.flow, EM_CHARFROMPOS, 0, MAKELPARAM(at.x - r.left, at.y - r.top)));
    const int length = static_cast<int>(calc_.FlowText().size());
    input::Click(at);
    Note("flow click");
    const bool taken = WaitFor(
        calc_.main, "the caret where the click in the flow edit puts it",
        [&] {
          const auto selection = calc_.FlowSelection();
          return Focus(calc_.main) == calc_.flow && (selection == std::make_pair(caret, caret) ||
                                                     selection == std::make_pair(0, length));
        },
        [&] {
          const auto [start, end] = calc_.FlowSelection();
          return "the selection " + std::to_string(start) + "-" + std::to_string(end) + ", not " +
                 std::to_string(caret) + "; " + Situation(calc_.main);
        });
    if (!taken) failure = "the click in the flow edit was not taken: " + LastRunOut();
    model_.text = calc_.FlowText();
    model_.caret = -1;
  }

  void CategoryPick() {
    const int index = Pick(0, 1);
    const bool keys = Variant() == 1;
    Note(std::string("category ") + std::to_string(index) + (keys ? " by keys" : " by mouse"));
    // The list opens for every pick (measured: 0 of 1,762 picks here found it shut, and 0 of
    // 1,998 in a plain Win32 combo box under the same Wine): a pick not taken is a fault.
    if (keys ? act::PickCategoryByKeys(calc_, index) : act::PickCategory(calc_, index)) {
      model_.category = index;
      return;
    }
    failure = "the category pick was not taken: list " +
              std::string(act::DroppedList(calc_) != nullptr ? "open" : "shut") + ", category " +
              std::to_string(calc_.CategoryIndex()) + "; " + LastRunOut();
  }

  void SliderKey() {
    if (Focus(calc_.main) != calc_.diameter && !act::FocusDiameter(calc_)) {
      failure = "the diameter slider took no focus: " + LastRunOut();
      return;
    }
    const struct {
      WORD key;
      int step;
      const char* name;
    } keys[] = {{VK_LEFT, -1, "left"},    {VK_RIGHT, 1, "right"},     {VK_UP, -1, "up"},
                {VK_DOWN, 1, "down"},     {VK_PRIOR, -30, "page up"}, {VK_NEXT, 30, "page down"},
                {VK_HOME, -1000, "home"}, {VK_END, 1000, "end"}};
    const auto& k = keys[Pick(0, 7)];
    const int from = calc_.Diameter();
    input::Key(k.key);
    Note(std::string("slider ") + k.name + " from " + std::to_string(from));
    model_.diameter = std::clamp(from + k.step, 10, 800);
  }

  void SliderDrag() {
    const POINT thumb = calc_.DiameterThumb();
    const int dx = Pick(-40, 40);
    input::MoveTo(thumb);
    input::LeftDown();
    for (int i = 1; i <= 4; ++i) {
      input::MoveTo({thumb.x + dx * i / 4, thumb.y});
      Settle(calc_.main);
    }
    input::LeftUp();
    Note("slider drag by " + std::to_string(dx));
    model_.diameter = -1;
  }

  // Over the diameter slider each notch is a line step, toward the lower end for a notch away
  // from the user; over the length display the wheel changes nothing that is seen.
  void Wheel(bool display) {
    const int notches = Pick(1, 3) * (Pick(0, 1) == 0 ? -1 : 1);
    const RECT r = ScreenRect(display ? calc_.display : calc_.diameter);
    input::MoveTo({Pick(r.left + 2, r.right - 3), Pick(r.top + 2, r.bottom - 3)});
    const int from = calc_.Diameter();
    input::Wheel(notches);
    Note("wheel " + std::to_string(notches) + (display ? " over the display" : " over the slider") +
         " at " + std::to_string(from));
    model_.diameter = display ? from : std::clamp(from - notches, 10, 800);
  }

  // The menu bar lies under the help windows at their first place; the mouse is used only when
  // none is open.
  void MenuByMouse(int entry) {
    const RECT client = ClientScreenRect(calc_.main);
    // The entries' texts start a few pixels in; "О программе" is some 40 pixels wide.
    const POINT at{client.left + (entry == 0 ? 20 : 85),
                   client.top - GetSystemMetrics(SM_CYMENU) / 2};
    ClickUntil(calc_.main, at, [&] { return HelpActive(entry == 0 ? 436 : 502); });
    Note(entry == 0 ? "menu about by mouse" : "menu licence by mouse");
    (entry == 0 ? model_.about : model_.licence) = true;
  }

  // A click on the main window's bare client area, beside the maker's button, makes it active;
  // false, with `failure`, when it did not.
  bool ActivateMain() {
    const RECT client = ClientScreenRect(calc_.main);
    if (ClickUntil(calc_.main, {client.left + 3, ScreenRect(calc_.web).top - 2},
                   [&] { return Active(calc_.main) == calc_.main; }))
      return true;
    failure = "the main window could not be activated: " + LastRunOut();
    return false;
  }

  void MenuByKeys(int entry) {
    if (!ActivateMain()) return;
    const WORD enter = Pick(0, 1) == 0 ? VK_F10 : VK_MENU;
    // The check after the action tells what the menu did when the choice was not taken.
    act::ChooseMenuByKeys(calc_, enter,
                          entry == 1 ? std::vector<WORD>{VK_RIGHT} : std::vector<WORD>{},
                          [&] { return HelpActive(entry == 0 ? 436 : 502); });
    Note(entry == 0 ? "menu about by keys" : "menu licence by keys");
    (entry == 0 ? model_.about : model_.licence) = true;
  }

  // The caption's menu, opened with Alt+Space and closed with Escape: its list first, then, if
  // the menu is still entered, the menu. Nothing of the calculation changes.
  void CaptionMenu() {
    if (!ActivateMain()) return;
    const auto seen = [&] { return Situation(calc_.main); };
    input::RestStill(calc_.main);
    input::Chord(VK_MENU, VK_SPACE);
    if (!WaitFor(calc_.main, "the caption's menu open after Alt+Space", MenuListShown, seen)) {
      failure = "the caption's menu did not open: " + LastRunOut();
      return;
    }
    input::Key(VK_ESCAPE);
    if (!WaitFor(
            calc_.main, "the caption's menu shut after Escape", [] { return !MenuListShown(); },
            seen)) {
      failure = "the caption's menu did not shut: " + LastRunOut();
      return;
    }
    LeaveMenu(calc_.main);
    Note("caption menu");
  }

  void CloseHelp() {
    // The uppermost one: the system lists top-level windows from the top down.
    HWND help = nullptr;
    for (HWND w : run_.Windows())
      if (help == nullptr && IsWindowVisible(w) && Caption(w) == help_caption) help = w;
    if (help == nullptr) {
      failure = "no help window to close";
      return;
    }
    const POINT close_box = CaptionPoint(help, HTCLOSE);
    if (close_box.x >= 0) input::Click(close_box);
    const bool licence = ScreenRect(help).right - ScreenRect(help).left == 502;
    Note(licence ? "close licence" : "close about");
    (licence ? model_.licence : model_.about) = false;
  }

  // Whether the active window is the help window `width` wide, as it is right after its choice.
  bool HelpActive(int width) const {
    const HWND active = Active(calc_.main);
    return active != calc_.main && IsWindowVisible(active) && Caption(active) == help_caption &&
           ScreenRect(active).right - ScreenRect(active).left == width;
  }
  int HelpVisible(int width) const {
    for (HWND w : run_.Windows())
      if (IsWindowVisible(w) && Caption(w) == help_caption &&
          ScreenRect(w).right - ScreenRect(w).left == width)
        return 1;
    return 0;
  }

  // What is seen, and what the model expects to be seen, in one line each.
  std::string Seen() const {
    const auto [start, end] = calc_.FlowSelection();
    std::ostringstream out;
    out << "flow \"" << Narrow(calc_.FlowText()) << "\"";
    if (model_.caret >= 0) out << " caret " << end << (start == end ? "" : " selected");
    out << ", category " << calc_.CategoryIndex() << ", diameter " << Narrow(calc_.Digits())
        << " at " << calc_.Diameter() << ", length " << Narrow(calc_.ShownLength()) << " at "
        << calc_.LengthPosition() << " "
        << (model_.about || model_.licence ? "covered" : Name(calc_.LengthColour())) << ", help "
        << HelpVisible(436) << HelpVisible(502);
    return out.str();
  }
  std::string Expected() const {
    const int diameter = model_.diameter >= 0 ? model_.diameter : calc_.Diameter();
    const int shown = ShownLength(Length(model_.flow, model_.category == 1 ? 1000 : 500, diameter));
    std::ostringstream out;
    out << "flow \"" << Narrow(model_.text) << "\"";
    if (model_.caret >= 0) out << " caret " << model_.caret;
    out << ", category " << model_.category << ", diameter " << diameter << " at " << diameter
        << ", length " << shown << " at " << shown << " "
        << (model_.about || model_.licence ? "covered"
            : shown == 100                 ? "red"
                                           : "black")
        << ", help " << model_.about << model_.licence;
    return out.str();
  }

  bool Check() {
    if (!failure.empty()) return false;
    if (!run_.Boxes().empty()) {
      failure = "a message box appeared";
      return false;
    }
    std::string seen, expected;
    const bool same = WaitFor(
        calc_.main, "what the model expects",
        [&] {
          expected = Expected();
          seen = Seen();
          return seen == expected;
        },
        [&] { return seen; });
    if (!same) {
      failure = "seen     " + seen + "\nexpected " + expected + "\n" + Situation(calc_.main);
      return false;
    }
    if (model_.caret < 0) model_.text = calc_.FlowText();
    if (model_.diameter < 0) model_.diameter = calc_.Diameter();
    return true;
  }

  ProgramRun& run_;
  const Calculator& calc_;
  std::mt19937 random_;
  Model model_;
  int number_ = 0;
  int variant_ = -1;
};

TEST(Soak, RandomUseKeepsTheLengthRightAndLeavesNothingBehind) {
  const long seconds = Setting("SOAK_SECONDS", 150);
  const auto seed = static_cast<unsigned>(Setting("SOAK_SEED", static_cast<long>(GetTickCount())));
  std::printf("soak: seed %u, %ld seconds (replay with SOAK_SEED=%u)\n", seed, seconds, seed);
  RecordProperty("seed", std::to_string(seed));
  ProgramRun run(Paths().program);
  HWND main = run.WaitMainWindow();
  ASSERT_NE(main, nullptr);
  Calculator calc;
  ASSERT_TRUE(calc.Find(main)) << calc.missing;
  Soak soak(run, calc, seed);
  TriesTaken().clear();
  int windows = -1, actions = 0;
  std::map<std::string, int> gdi;
  const DWORD start = GetTickCount();
  // The tour first, however long it takes; then random actions until the time is up.
  for (; actions < Soak::tour_length || GetTickCount() - start < static_cast<DWORD>(seconds) * 1000;
       ++actions) {
    if (!soak.Step(actions + 1)) {
      std::string last;
      for (const std::string& action : soak.trace) last += "  " + action + "\n";
      FAIL() << "seed " << seed << ", action " << actions + 1 << ":\n"
             << soak.failure << "\nthe last actions:\n"
             << last << "tries:\n"
             << TriesReport() << "replay with SOAK_SEED=" << seed;
    }
    if (actions + 1 == Soak::tour_length) {
      ASSERT_TRUE(soak.Neutral()) << soak.failure;
      windows = run.WindowCount();
      gdi = RestingGdiObjects(run);
    }
  }
  int gdi_all = 0;
  for (const auto& [kind, count] : gdi) gdi_all += count;
  std::printf("soak: %d actions in %lu ms; windows %d, GDI objects %d after the opening tour\n",
              actions, GetTickCount() - start, windows, gdi_all);
  std::printf("soak: tries by kind of action:\n%s", TriesReport().c_str());
  RecordProperty("actions", actions);
  EXPECT_GT(actions, Soak::tour_length) << "no random action after the tour";
  // A second click on the category box is allowed where a plain Win32 combo box under the same
  // Wine needs one too: in a box that has the focus from a pick by keys, which takes the first
  // click as the end of that pick. Measured with the ComboBoxClicks case below (200 picks, the
  // same tries in both boxes): 16 of 33 mouse picks right after a pick by keys took a second
  // click, 0 of 31 in a box focused by a pick by mouse, 0 of 12 in a box without the focus; in
  // a 60 s soak 7 of 8 right after a pick by keys, 0 of the other 114 mouse picks (7 of 122
  // mouse picks, some 5 %). So there: one second click a pick at most, and some 5 % of all
  // mouse picks, bounded at twice that and a few.
  std::map<std::string, Tries> tries = TriesTaken();
  const char after_keys[] = "category pick by mouse, box focused after a pick by keys";
  const Tries second = tries[after_keys];
  tries.erase(after_keys);
  int mouse_picks = second.actions;
  for (const auto& [kind, t] : tries)
    if (kind.rfind("category pick by mouse", 0) == 0) mouse_picks += t.actions;
  EXPECT_LE(second.extra, second.actions) << after_keys << ", seed " << seed;
  EXPECT_LE(second.retried, 3 + mouse_picks / 10) << after_keys << ", seed " << seed;
  // Any other try again is a person's answer to a busy machine: a handful in a soak at most.
  for (const auto& [kind, t] : tries)
    EXPECT_LE(t.retried + t.failed, 3) << kind << ", seed " << seed;
  ASSERT_TRUE(soak.Neutral()) << soak.failure;
  EXPECT_TRUE(run.Boxes().empty());
  EXPECT_EQ(run.WindowCount(), windows) << "seed " << seed;
  // Wine keeps the DCs of windows in a cache of its own, as disabled DCs while not in use, and
  // how many it keeps depends on the order in which windows were shown, moved and painted. As
  // measured in a plain Win32 program under the same Wine: a window that asks for a DC while no
  // cached one is free for it gets a new one, a window shown, hidden or moved frees the unused
  // DCs of the windows it touches for any window, and at 64 the cache stops growing and hands out
  // unused ones. Here (seed 241366, the count logged after each action) it kept 3 more when the
  // licence window opened over the about window a second time, after the tour, for the licence
  // window and its text field, and then no more in 8,000 actions. So the cache may have grown,
  // each new DC with its region and its object of kind 5; everything else is as after the tour:
  // a DC held from GetDC or BeginPaint and not released, a memory DC or a DC made with CreateDC
  // is a "DC" in use, and so is any leak of a DC.
  const std::map<std::string, int> after = RestingGdiObjects(run);
  std::map<std::string, int> expected = gdi;
  const auto cached = after.find("cached DC");
  if (cached != after.end()) {
    const int grown = cached->second - expected["cached DC"];
    std::printf("soak: Wine's cached window DCs: %d after the tour, %d at the end\n",
                expected["cached DC"], cached->second);
    if (grown > 0)
      for (const char* kind : {"cached DC", "region", "kind 5"}) expected[kind] += grown;
    EXPECT_LE(cached->second, 64) << "seed " << seed;
  }
  EXPECT_EQ(after, expected) << "after the tour " << ::testing::PrintToString(gdi) << ", seed "
                             << seed;
  // Closed as a person would: the help windows with their close boxes, then Alt+F4.
  const RECT client = ClientScreenRect(main);
  ASSERT_TRUE(ClickUntil(main, {client.left + 3, ScreenRect(calc.web).top - 2},
                         [&] { return Active(main) == main; }));
  input::Chord(VK_MENU, VK_F4);
  EXPECT_EQ(run.WaitExit(), 0u) << "seed " << seed;
}

// The soak's count of DCs under Wine: a plain Win32 program's DCs given back with ReleaseDC are
// counted as Wine's cached DCs, a DC held from GetDC and a memory DC are counted in use.
TEST(Soak, ItsCountTellsDcsInUseFromThoseWineKeepsCached) {
  std::map<std::string, int> objects[2];
  for (const bool hold : {false, true}) {
    ProgramRun run(Paths().probe, hold ? L"dcs hold" : L"dcs");
    ASSERT_NE(run.WaitWindow([](HWND w) { return Caption(w) == L"Plain DCs"; }), nullptr);
    objects[hold] = RestingGdiObjects(run);
  }
  if (objects[0].count("all") != 0) GTEST_SKIP() << "the system counts its GDI objects in all";
  EXPECT_GE(objects[0]["cached DC"], 3) << ::testing::PrintToString(objects[0]);
  EXPECT_EQ(objects[1]["DC"], objects[0]["DC"] + 2)
      << ::testing::PrintToString(objects[0]) << " without, "
      << ::testing::PrintToString(objects[1]) << " with the two held";
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// The measurement behind the soak's bound on second clicks, run on demand
// (--gtest_also_run_disabled_tests --gtest_filter=ComboBoxClicks.*; COMBO_PICKS picks each, 200
// by default): the same random picks, by mouse and by keys with clicks into the edit between
// them, in a plain Win32 combo box under the same Wine and in the calculator's category box,
// with the tries of each kind printed.
TEST(ComboBoxClicks, DISABLED_APlainWin32BoxAndTheCategoryBoxTakeTheSamePicks) {
  const int picks = static_cast<int>(Setting("COMBO_PICKS", 200));
  for (const bool plain : {true, false}) {
    SCOPED_TRACE(plain ? "plain Win32 box" : "category box");
    ProgramRun run(plain ? Paths().probe : Paths().program, plain ? L"combo" : L"");
    HWND main = plain ? run.WaitWindow([](HWND w) { return Caption(w) == L"Plain combo box"; })
                      : run.WaitMainWindow();
    ASSERT_NE(main, nullptr);
    HWND box = nullptr, edit = nullptr;
    Calculator calc;
    if (plain) {
      Settle(main);
      for (HWND c : Descendants(main)) {
        if (ClassOf(c) == L"ComboBox") box = c;
        if (ClassOf(c) == L"Edit" && GetParent(c) == main) edit = c;
      }
    } else {
      ASSERT_TRUE(calc.Find(main)) << calc.missing;
      box = calc.category, edit = calc.flow;
    }
    ASSERT_TRUE(box != nullptr && edit != nullptr);
    TriesTaken().clear();
    std::mt19937 random(1);
    int failed = 0;
    for (int i = 0; i < picks; ++i) {
      const unsigned what = random() % 5;
      if (what == 0) {
        ClickUntil(
            main, Centre(ScreenRect(edit)), [&] { return Focus(main) == edit; }, "edit");
        continue;
      }
      failed += !act::PickEntry(main, box, static_cast<int>(random() % 2), what > 2, "pick");
      if (act::DroppedListOf(main) != nullptr) input::Key(VK_ESCAPE);
    }
    std::printf("%s:\n%s", plain ? "plain Win32 box" : "category box", TriesReport().c_str());
    EXPECT_EQ(failed, 0);
  }
}

}  // namespace
}  // namespace e2e
