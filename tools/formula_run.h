// A formula element with its arguments linked to sources of fixed values and its result and
// error outputs to recorders, calculated as a link of the network would ask it: what the
// command-line evaluator and the formula fuzz target run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "formula/mathparse.h"
#include "network/link.h"

namespace formula_run {

// A data output that answers one fixed value.
class TValueSource : public TElement {
 public:
  void Out(TData& v, std::uint16_t) { v = value; }
  TData value;
};

// Keeps what arrives on an event input.
class TCatcher : public TElement {
 public:
  void In(TData& v, std::uint16_t) {
    value = v;
    arrived = true;
  }
  TData value;
  bool arrived = false;
};

// The formula and its arguments are given here; the element's other settings are the caller's.
class TFormulaRun {
 public:
  TFormulaRun(const std::string& formula, std::vector<TData> arguments)
      : sources_(arguments.size()) {
    parser.SetArgumentCount(static_cast<std::int32_t>(arguments.size()));
    parser.SetFormula(formula);
    for (std::size_t k = 0; k < arguments.size(); ++k) {
      sources_[k].value = std::move(arguments[k]);
      parser.arguments[k] = Link<&TValueSource::Out>(sources_[k]);
    }
    parser.result = Link<&TCatcher::In>(result);
    parser.error = Link<&TCatcher::In>(error);
  }

  // One `calculate` with `incoming`, the dispatch switch on while it runs; the recorders keep
  // only what this one sends.
  void Calculate(TData incoming) {
    result.arrived = false;
    error.arrived = false;
    SetDispatch(true);
    FireEvent(Link<&THIMathParse::Calculate>(parser), incoming);
    SetDispatch(false);
  }

  THIMathParse parser;
  TCatcher result;
  TCatcher error;

 private:
  std::vector<TValueSource> sources_;
};

}  // namespace formula_run
