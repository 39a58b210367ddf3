#include "actions.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>

#include "process_windows.h"

namespace e2e {

void LeaveMenu(HWND window) {
  const auto menu_left = [&] { return !InMenuMode(window); };
  for (int escapes = 0; escapes < 3 && !menu_left(); ++escapes) {
    input::Key(VK_ESCAPE);
    WaitUntil(window, menu_left, 1000);
  }
}

namespace act {

bool ClickFlowEnd(const Calculator& c) {
  const RECT r = ClientScreenRect(c.flow);
  if (!ClickUntil(c.main, {r.right - 4, (r.top + r.bottom) / 2},
                  [&] { return Focus(c.main) == c.flow; }))
    return false;
  // A text wider than the field may leave the caret short of its end.
  input::Key(VK_END);
  return WaitUntil(c.main, [&] {
    const auto [start, end] = c.FlowSelection();
    return Focus(c.main) == c.flow && start == end && end == static_cast<int>(c.FlowText().size());
  });
}

bool EnterFlow(const Calculator& c, const std::wstring& digits) {
  if (!ClickFlowEnd(c)) return false;
  if (!c.FlowText().empty()) {
    input::Key(VK_HOME);
    input::Chord(VK_SHIFT, VK_END);
    input::Key(VK_DELETE);
    if (!WaitUntil(c.main, [&] { return c.FlowText().empty(); })) return false;
  }
  for (std::size_t i = 0; i < digits.size(); ++i) {
    input::Type(digits[i]);
    if (!WaitUntil(c.main, [&] { return c.FlowText() == digits.substr(0, i + 1); })) return false;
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

int OpenListByMouse(HWND main, HWND box, const std::function<HWND()>& dropped) {
  // Wine's box that has the focus already, after a pick with the keyboard, may take the first
  // click as the end of that pick, so a second click is given as a person would give it; a
  // plain Win32 combo box under the same Wine does the same. A list that opens slowly is not
  // clicked shut again: each click waits for it first.
  for (int clicks = 1; clicks <= 3; ++clicks) {
    input::Click(Centre(ScreenRect(box)));
    if (WaitUntil(
            main, [&] { return dropped() != nullptr; }, 1500))
      return clicks;
  }
  return 0;
}

namespace {
HWND last_pick_by_keys = nullptr;  // the box of the last pick, when it was by keys
}  // namespace

bool PickEntry(HWND main, HWND box, int index, bool keys, const std::string& kind) {
  const auto dropped = [&] { return DroppedListOf(main); };
  const auto picked = [&] {
    return dropped() == nullptr && static_cast<int>(Ask(box, CB_GETCURSEL)) == index;
  };
  const bool focused = Focus(main) == box;
  if (keys) {
    // A click gives the box the focus and opens its list; in a box that has the focus already,
    // Alt+Down opens it. Neither is given twice.
    if (!focused)
      input::Click(Centre(ScreenRect(box)));
    else
      input::Chord(VK_MENU, VK_DOWN);
    bool taken = WaitUntil(main, [&] { return dropped() != nullptr; });
    if (taken) {
      int at = static_cast<int>(Ask(box, CB_GETCURSEL));
      for (; at < index; ++at) input::Key(VK_DOWN);
      for (; at > index; --at) input::Key(VK_UP);
      input::Key(VK_RETURN);
      taken = WaitUntil(main, picked);
    }
    RecordTries(kind + " by keys", 1, taken);
    last_pick_by_keys = box;
    return taken;
  }
  const std::string mouse_kind =
      kind + (!focused                   ? " by mouse, box not focused"
              : last_pick_by_keys == box ? " by mouse, box focused after a pick by keys"
                                         : " by mouse, box focused");
  last_pick_by_keys = nullptr;
  const int clicks = OpenListByMouse(main, box, dropped);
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
  const bool taken = WaitUntil(main, picked);
  RecordTries(mouse_kind, clicks, taken);
  if (!taken) {
    // What a failed pick saw, so that a rare failure can be told from a fault of the program.
    const RECT now = list != nullptr ? ClientScreenRect(list) : RECT{};
    std::fprintf(stderr,
                 "%s: entry %d not taken after %d clicks to open; list at %ld,%ld-%ld,%ld (now "
                 "%ld,%ld-%ld,%ld, %s), entries %d px high, clicked at %ld,%ld; selection %d\n",
                 mouse_kind.c_str(), index, clicks, r.left, r.top, r.right, r.bottom, now.left,
                 now.top, now.right, now.bottom, dropped() != nullptr ? "open" : "shut", height,
                 at.x, at.y, static_cast<int>(Ask(box, CB_GETCURSEL)));
  }
  return taken;
}

bool PickCategory(const Calculator& c, int index) {
  return PickEntry(c.main, c.category, index, false, "category pick");
}

bool PickCategoryByKeys(const Calculator& c, int index) {
  return PickEntry(c.main, c.category, index, true, "category pick");
}

bool FocusDiameter(const Calculator& c) {
  // A click on the thumb itself never moves it.
  const int before = c.Diameter();
  ClickUntil(c.main, c.DiameterThumb(), [&] { return Focus(c.main) == c.diameter; });
  return WaitUntil(c.main, [&] { return Focus(c.main) == c.diameter && c.Diameter() == before; });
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
  return WaitUntil(
      c.main, [&] { return c.Diameter() == diameter && c.Digits() == std::to_wstring(diameter); });
}

}  // namespace act

}  // namespace e2e
