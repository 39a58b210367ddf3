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
#include "tests/portable/doubles.h"

namespace formula_run {

// The formula and its arguments are given here; the element's other settings are the caller's.
class TFormulaRun {
 public:
  TFormulaRun(const std::string& formula, std::vector<TData> arguments)
      : sources_(arguments.size()) {
    parser.SetArgumentCount(static_cast<std::int32_t>(arguments.size()));
    parser.SetFormula(formula);
    for (std::size_t k = 0; k < arguments.size(); ++k) {
      sources_[k].answer = std::move(arguments[k]);
      parser.arguments[k] = Link<&test_doubles::TSource::Answer>(sources_[k]);
    }
    parser.result = Link<&test_doubles::TRecorder::In>(result);
    parser.error = Link<&test_doubles::TRecorder::In>(error);
  }

  // One `calculate` with `incoming`, the dispatch switch on while it runs; the recorders count
  // only what this one sends.
  void Calculate(TData incoming) {
    result.count = 0;
    error.count = 0;
    SetDispatch(true);
    FireEvent(Link<&THIMathParse::Calculate>(parser), incoming);
    SetDispatch(false);
  }

  THIMathParse parser;
  test_doubles::TRecorder result;
  test_doubles::TRecorder error;

 private:
  std::vector<test_doubles::TSource> sources_;
};

}  // namespace formula_run
