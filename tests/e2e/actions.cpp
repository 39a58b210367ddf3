#include "actions.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>

#include "process_windows.h"

namespace e2e {

void LeaveMenu(HWND window) {
  const auto menu_left = [&] { return !InMenuMode(window); };
  for (int escapes = 0; escapes < 3 && !menu_left(); ++escapes) {
    // An Escape shuts the menu's open list, if there is one, else it leaves the menu.
    const bool list = MenuListShown();
    input::Key(VK_ESCAPE);
    WaitFor(
        window, list ? "the menu's list shut after Escape" : "the menu left after Escape",
        [&] { return menu_left() || (list && !MenuListShown()); },
        [&] { return Situation(window); });
  }
}

namespace act {

namespace {

// The flow edit as a report tells it: its text, its selection, and the thread's focus.
std::string FlowSeen(const Calculator& c) {
  const auto [start, end] = c.FlowSelection();
  return "the flow edit \"" + Narrow(c.FlowText()) + "\" selected " + std::to_string(start) + "-" +
         std::to_string(end) + "; " + Situation(c.main);
}

// A combo box as a report tells it: its list shut or open and where, and its selection.
std::string BoxSeen(HWND main, HWND box) {
  const HWND list = DroppedListOf(main);
  std::string seen = "the list shut";
  if (list != nullptr) {
    const RECT r = ClientScreenRect(list);
    seen = "the list open at " + std::to_string(r.left) + "," + std::to_string(r.top) + "-" +
           std::to_string(r.right) + "," + std::to_string(r.bottom);
  }
  return seen + ", selection " + std::to_string(static_cast<int>(Ask(box, CB_GETCURSEL))) + "; " +
         Situation(main);
}

}  // namespace

bool ClickFlowEnd(const Calculator& c) {
  const RECT r = ClientScreenRect(c.flow);
  if (!ClickUntil(c.main, {r.right - 4, (r.top + r.bottom) / 2},
                  [&] { return Focus(c.main) == c.flow; }))
    return false;
  // A text wider than the field may leave the caret short of its end.
  input::Key(VK_END);
  return WaitFor(
      c.main, "the flow edit focused with the caret at its end",
      [&] {
        const auto [start, end] = c.FlowSelection();
        return Focus(c.main) == c.flow && start == end &&
               end == static_cast<int>(c.FlowText().size());
      },
      [&] { return FlowSeen(c); });
}

bool EnterFlow(const Calculator& c, const std::wstring& digits) {
  if (!ClickFlowEnd(c)) return false;
  if (!c.FlowText().empty()) {
    input::Key(VK_HOME);
    input::Chord(VK_SHIFT, VK_END);
    input::Key(VK_DELETE);
    if (!WaitFor(
            c.main, "the flow edit cleared", [&] { return c.FlowText().empty(); },
            [&] { return FlowSeen(c); }))
      return false;
  }
  for (std::size_t i = 0; i < digits.size(); ++i) {
    input::Type(digits[i]);
    const std::wstring typed = digits.substr(0, i + 1);
    if (!WaitFor(
            c.main, "the flow edit showing \"" + Narrow(typed) + "\"",
            [&] { return c.FlowText() == typed; }, [&] { return FlowSeen(c); }))
      return false;
  }
  return true;
}

HWND DroppedList(const Calculator& c) {
  return DroppedListOf(c.main);
}

HWND DroppedListOf(HWND main) {
  DWORD process = 0;
  GetWindowThreadProcessId(main, &process);
  for (HWND w : process_windows::TopLevelWindows(process))
    if (IsWindowVisible(w) && ClassOf(w) == L"ComboLBox") return w;
  return nullptr;
}

namespace {

HWND last_pick_by_keys = nullptr;  // the box of the last pick, when it was by keys

// Clicks on the middle of the box until its list opens, each click waited for up to the bound.
// Wine's box that has the focus already after a pick with the keyboard may take the first click
// as the end of that pick, so a second click is given as a person would give it; a plain Win32
// combo box under the same Wine does the same. There, the first click is given again once the
// program has handled it (its queue settled twice over) without opening the list.
int OpenList(HWND main, HWND box, const std::function<HWND()>& dropped, bool after_keys) {
  const auto open = [&] { return dropped() != nullptr; };
  for (int clicks = 1; clicks <= 3; ++clicks) {
    input::Click(Centre(ScreenRect(box)));
    if (after_keys && clicks == 1) {
      const bool handled = Settle(main) && Settle(main);
      if (open()) return clicks;
      if (!handled) return 0;  // the program did not answer: reported
      ReportTryAgain(std::source_location::current(),
                     "the first click on the box after a pick by keys handled without its list");
      continue;
    }
    if (WaitFor(main, "the list open after click " + std::to_string(clicks) + " on the box", open,
                [&] { return BoxSeen(main, box); }))
      return clicks;
  }
  return 0;
}

}  // namespace

int OpenListByMouse(HWND main, HWND box, const std::function<HWND()>& dropped) {
  return OpenList(main, box, dropped, Focus(main) == box && last_pick_by_keys == box);
}

bool PickEntry(HWND main, HWND box, int index, bool keys, const std::string& kind) {
  const auto dropped = [&] { return DroppedListOf(main); };
  const auto picked = [&] {
    return dropped() == nullptr && static_cast<int>(Ask(box, CB_GETCURSEL)) == index;
  };
  const auto seen = [&] { return BoxSeen(main, box); };
  const std::string wanted = "entry " + std::to_string(index) + " picked and the list shut";
  const bool focused = Focus(main) == box;
  if (keys) {
    // A click gives the box the focus and opens its list; in a box that has the focus already,
    // Alt+Down opens it. Neither is given twice.
    if (!focused)
      input::Click(Centre(ScreenRect(box)));
    else
      input::Chord(VK_MENU, VK_DOWN);
    bool taken = WaitFor(
        main, focused ? "the list open after Alt+Down" : "the list open after a click on the box",
        [&] { return dropped() != nullptr; }, seen);
    if (taken) {
      int at = static_cast<int>(Ask(box, CB_GETCURSEL));
      for (; at < index; ++at) input::Key(VK_DOWN);
      for (; at > index; --at) input::Key(VK_UP);
      input::Key(VK_RETURN);
      taken = WaitFor(main, wanted + " after the arrow keys and Enter", picked, seen);
    }
    RecordTries(kind + " by keys", 1, taken);
    last_pick_by_keys = box;
    return taken;
  }
  const std::string mouse_kind =
      kind + (!focused                   ? " by mouse, box not focused"
              : last_pick_by_keys == box ? " by mouse, box focused after a pick by keys"
                                         : " by mouse, box focused");
  const bool after_keys = focused && last_pick_by_keys == box;
  last_pick_by_keys = nullptr;
  const int clicks = OpenList(main, box, dropped, after_keys);
  if (clicks == 0) {
    RecordTries(mouse_kind, 3, false);
    std::fprintf(stderr, "%s: the list did not open after 3 clicks\n", mouse_kind.c_str());
    return false;
  }
  const HWND list = dropped();
  const RECT r = ClientScreenRect(list);
  const int height = static_cast<int>(Ask(list, LB_GETITEMHEIGHT));
  const POINT at{r.left + 10, r.top + index * height + height / 2};
  input::Click(at);
  // What a failed pick saw, so that a rare failure can be told from a fault of the program.
  const bool taken = WaitFor(main, wanted + " after a click on it", picked, [&] {
    return "the list was at " + std::to_string(r.left) + "," + std::to_string(r.top) + "-" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + " after " +
           std::to_string(clicks) + " clicks to open, entries " + std::to_string(height) +
           " px high, clicked at " + std::to_string(at.x) + "," + std::to_string(at.y) + "; " +
           seen();
  });
  RecordTries(mouse_kind, clicks, taken);
  if (!taken) std::fprintf(stderr, "%s: entry %d not taken\n", mouse_kind.c_str(), index);
  return taken;
}

bool PickCategory(const Calculator& c, int index) {
  return PickEntry(c.main, c.category, index, false, "category pick");
}

bool PickCategoryByKeys(const Calculator& c, int index) {
  return PickEntry(c.main, c.category, index, true, "category pick");
}

bool FocusDiameter(const Calculator& c) {
  // A click on the thumb itself never moves it. The thumb is found on the screen, which a busy
  // program may not have brought up to its position yet (a click where the thumb had been was a
  // page step): it is read until the slider has nothing left to paint and two readings, the
  // program settled between them, agree.
  const int before = c.Diameter();
  POINT thumb = c.DiameterThumb();
  WaitFor(
      c.main, "the diameter thumb seen where the slider stands",
      [&] {
        Settle(c.main);
        if (GetUpdateRect(c.diameter, nullptr, FALSE)) return false;
        const POINT again = c.DiameterThumb();
        const bool same = again.x == thumb.x && again.y == thumb.y;
        thumb = again;
        return same;
      },
      [&] { return "the thumb seen at " + std::to_string(thumb.x) + "," + std::to_string(thumb.y); });
  ClickUntil(c.main, thumb, [&] { return Focus(c.main) == c.diameter; });
  return WaitFor(
      c.main, "the diameter slider focused, still at " + std::to_string(before),
      [&] { return Focus(c.main) == c.diameter && c.Diameter() == before; },
      [&] {
        const POINT now = c.DiameterThumb();
        return "the slider at " + std::to_string(c.Diameter()) + ", its thumb clicked at " +
               std::to_string(thumb.x) + "," + std::to_string(thumb.y) + " and now seen at " +
               std::to_string(now.x) + "," + std::to_string(now.y) + "; " + Situation(c.main);
      });
}

bool KeyDiameter(const Calculator& c, int diameter) {
  if (!FocusDiameter(c)) return false;
  if (diameter == 800) {
    input::Key(VK_END);
  } else {
    input::Key(VK_HOME);
    for (int at = 10; at + 30 <= diameter; at += 30) input::Key(VK_NEXT);
    for (int i = 0; i < (diameter - 10) % 30; ++i) input::Key(VK_RIGHT);
  }
  return WaitFor(
      c.main, "the diameter slider and its digits at " + std::to_string(diameter),
      [&] { return c.Diameter() == diameter && c.Digits() == std::to_wstring(diameter); },
      [&] {
        return "the slider at " + std::to_string(c.Diameter()) + ", the digits \"" +
               Narrow(c.Digits()) + "\"; " + Situation(c.main);
      });
}

}  // namespace act

}  // namespace e2e
