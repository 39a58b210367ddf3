// What a person does with the program, with real input, and tries again when a click or a key
// seemed lost on a busy machine; each action records its tries.
#pragma once

#include <windows.h>

#include <functional>
#include <source_location>
#include <string>
#include <vector>

#include "calculator_window.h"
#include "input.h"
#include "program_run.h"
#include "tries.h"

namespace e2e {

// Leaves a menu that the thread of `window` is in, with Escape (at most three).
void LeaveMenu(HWND window);

// Clicks at `screen` until `done` holds, as a person clicks again when a click seemed lost: at
// most three clicks, each given the bound; a menu that a lost click left entered is left with
// Escape first. True when `done` holds. The clicks are recorded as `kind`.
template <class Done>
bool ClickUntil(HWND window, POINT screen, Done done, const char* kind = "click",
                std::source_location where = std::source_location::current()) {
  for (int clicks = 1; clicks <= 3; ++clicks) {
    LeaveMenu(window);
    input::Click(screen);
    const auto seen = [&] {
      return "click " + std::to_string(clicks) + " of 3 at " + std::to_string(screen.x) + "," +
             std::to_string(screen.y) + "; " + Situation(window);
    };
    if (WaitFor(window, std::string("what a ") + kind + " is for", done, seen, where)) {
      RecordTries(kind, clicks, true);
      return true;
    }
  }
  RecordTries(kind, 3, false);
  return false;
}

// What a person does with the calculator, with real input; each waits until the program has
// taken it (false, with the wait that ran out reported, when it did not within the bound).
namespace act {
// Clicks into the flow edit, right of its text, with End if the caret is not at the end.
bool ClickFlowEnd(const Calculator& calculator);
// Clears the flow edit (its whole text selected, then Delete) and types `digits`.
bool EnterFlow(const Calculator& calculator, const std::wstring& digits);
// Opens the category box with a click and clicks entry `index` in its list.
bool PickCategory(const Calculator& calculator, int index);
// The category with the keyboard: the box focused by a click that opens it, then the arrow keys
// and Enter.
bool PickCategoryByKeys(const Calculator& calculator, int index);
// Clicks on the diameter slider's thumb, which gives it the keyboard focus and moves nothing.
bool FocusDiameter(const Calculator& calculator);
// Moves the diameter slider to `diameter` with its keys: Home or End, page keys, arrows.
bool KeyDiameter(const Calculator& calculator, int diameter);
// The visible drop-down list of a combo box of the program, or none.
HWND DroppedList(const Calculator& calculator);
HWND DroppedListOf(HWND main_window);
// Clicks on the middle of a drop-down combo box until `dropped` gives its list, each click
// waited for up to the bound (the first one in a box focused after a pick by keys, which Wine
// may take as the end of that pick, only until the program has handled it): the clicks it took
// (at most three), 0 when the list never opened.
int OpenListByMouse(HWND main_window, HWND box, const std::function<HWND()>& dropped);
// Picks entry `index` of a drop-down combo box below `main_window`, by mouse (the list opened
// with a click, then the entry clicked) or by keys (the list opened with a click, or Alt+Down
// when the box has the focus already, then the arrow keys and Enter); records its tries as
// "KIND by keys", "KIND by mouse, box focused" or "KIND by mouse, box not focused".
bool PickEntry(HWND main_window, HWND box, int index, bool keys, const std::string& kind);
// Chooses from the main window's menu bar with the keyboard until `done` holds: `enter` (F10 or
// Alt), once the bar has taken it the arrow keys `moves`, then Enter. Keys given before the bar
// has taken `enter` would go to the focused control. A person tries again when the bar did not
// light up or the choice seemed lost (Wine's menu loses its entry to a mouse move that it makes
// up when windows change places): at most three times, each wait given the bound, a menu still
// entered left with Escape first. True when `done` holds.
template <class Done>
bool ChooseMenuByKeys(const Calculator& calculator, WORD enter, const std::vector<WORD>& moves,
                      Done done, std::source_location where = std::source_location::current()) {
  const HWND main = calculator.main;
  for (int tries = 1; tries <= 3; ++tries) {
    const auto in_menu = [&] { return InMenuMode(main); };
    const auto seen = [&] { return "try " + std::to_string(tries) + " of 3; " + Situation(main); };
    LeaveMenu(main);
    input::RestStill(main);
    input::Key(enter);
    if (!WaitFor(main, "the menu bar entered", in_menu, seen, where)) continue;
    for (WORD key : moves) input::Key(key);
    input::Key(VK_RETURN);
    if (WaitFor(main, "what the menu choice is for", done, seen, where)) {
      RecordTries("menu by keys", tries, true);
      return true;
    }
  }
  RecordTries("menu by keys", 3, false);
  return false;
}
}  // namespace act

}  // namespace e2e
