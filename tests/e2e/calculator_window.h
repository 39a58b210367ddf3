// The calculator's main window as the tests find it: its controls by kind and place, and what
// they show.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "find_windows.h"
#include "program_run.h"
#include "screen.h"

namespace e2e {

// The main window of the calculator and its controls, found by kind and place, and what they
// show.
struct Calculator {
  HWND main = nullptr;
  HWND input_group = nullptr, result_group = nullptr;
  HWND flow = nullptr;             // the flow edit
  HWND category = nullptr;         // the category box
  HWND pressure_values = nullptr;  // the hidden pressure value box
  HWND diameter = nullptr;         // the diameter slider
  HWND length = nullptr;           // the length slider
  HWND digits = nullptr;           // the diameter digits
  HWND display = nullptr;          // the length display
  HWND web = nullptr;              // the web button

  // Finds the controls below the main window; false (with `missing` named) when one is not
  // there.
  bool Find(HWND main_window);
  std::string missing;

  std::wstring FlowText() const { return Text(flow); }
  // The flow edit's selection (the caret when both are the same).
  std::pair<int, int> FlowSelection() const;
  int CategoryIndex() const;
  std::wstring CategoryText() const { return Text(category); }
  std::vector<std::wstring> CategoryEntries() const;
  int Diameter() const;  // the diameter slider's position
  int LengthPosition() const;
  std::wstring Digits() const { return Text(digits); }
  // The first line of the length display, the one that is seen.
  std::wstring ShownLength() const;
  Colour LengthColour() const;
  // The diameter slider's thumb, found on the screen.
  POINT DiameterThumb() const;
  POINT LengthThumb() const;
};

// The entries of the main window's menu bar, found on the screen: the runs of text columns in
// the bar, left to right.
std::vector<RECT> MenuEntries(HWND main_window);

}  // namespace e2e
