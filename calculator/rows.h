// Small steps that let a container write a row of its table as one line.
#pragma once

#include <cstdint>
#include <string>

#include "elements/form.h"
#include "network/globalvar.h"
#include "network/hub.h"

// A hub given its input count, then its output count.
inline THIHub& Counted(THIHub& hub, std::uint8_t inputs, std::uint8_t outputs) {
  hub.SetInputCount(inputs);
  hub.SetOutputCount(outputs);
  return hub;
}

// A shared variable bound to `name`; with an initial text, that text is stored at once.
inline THIGlobalVar& Named(THIGlobalVar& variable, const std::string& name) {
  variable.SetName(name);
  return variable;
}
inline THIGlobalVar& Named(THIGlobalVar& variable, const std::string& name,
                           const std::string& initial) {
  variable.SetName(name);
  variable.SetInitialValue(TextData(initial));
  return variable;
}

// What a window of the calculator gives of its own beside the common settings. The tables give
// every window the rest alike, the values it has at creation: opacity 255, window state 0, task
// bar hidden 0, no dragging by the client area, no position store, the outer size.
struct TWindowRow {
  const char* caption;
  std::uint8_t border_style;
  const char* icon;  // the icon resource's name; without one the window shows its parent's icon
};
// One window's row: the common settings, the window's own in the order it takes them, then
// `initialise`.
THIMainForm& Initialised(THIMainForm& window, const TWinSettings& common, const TWindowRow& own);
