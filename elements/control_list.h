// THIWinList: the base of the visual kinds that hold lines of text (the help windows' text
// pane): an event output with the whole text after each change, and inputs for the lines.
#pragma once

#include <cstdint>

#include "elements/control.h"
#include "network/link.h"

class THIWinList : public THIWin {
 public:
  using THIWin::THIWin;

  // `add`: the arriving text becomes a new last line.
  virtual void Add(TData& value, std::uint16_t) = 0;
  // `text`: the arriving text replaces all lines.
  virtual void Replace(TData& value, std::uint16_t) = 0;
  // `clear`: no lines are left.
  virtual void Clear(TData& value, std::uint16_t) = 0;

  TLinkRec on_change;  // String: the whole text, after each change
};
