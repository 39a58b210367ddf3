// Small steps that let a container write a row of its table as one line.
#pragma once

#include <cstdint>
#include <string>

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
