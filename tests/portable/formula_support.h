// A formula element joined to fixed sources and to recorders on `result` and `error`, for the
// formula tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formula/mathparse.h"
#include "network/link.h"
#include "tests/portable/doubles.h"
#include "tests/portable/values.h"

namespace formula_test {

// -1 for a success, else the failure kind.
constexpr int ok = -1;
constexpr int syntax = failure_syntax;
constexpr int calc = failure_calculation;

struct Outcome {
  int kind = ok;
  double value = 0;   // the result of a success
  int position = -1;  // the element's last position
};

using test_doubles::TRecorder;
using test_doubles::TSource;
using test_values::Describe;
using test_values::Int;
using test_values::Kind;
using test_values::Real;
using test_values::Text;

// The error marker: a NULL value with the marker's text and the given int_value.
inline TData Marker(std::int32_t n) {
  TData v = Kind(data_null);
  v.int_value = n;
  v.text_value = error_marker_text;
  return v;
}

// The dispatch switch is on while a rig lives.
class Rig {
 public:
  explicit Rig(std::int32_t argument_count = 0) {
    SetDispatch(true);
    parser.SetArgumentCount(argument_count);
    parser.result = ::Link<&TRecorder::In>(result);
    parser.error = ::Link<&TRecorder::In>(error);
  }
  ~Rig() { SetDispatch(false); }
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  // Links argument n (1-based) to a new source answering `answer`.
  TSource& LinkSource(int n, TData answer) {
    sources.push_back(std::make_unique<TSource>(std::move(answer)));
    parser.arguments[static_cast<std::size_t>(n - 1)] = ::Link<&TSource::Answer>(*sources.back());
    return *sources.back();
  }

  // Fires `calculate` with `incoming` and tells what came out.
  Outcome Fire(TData incoming = TData()) {
    const int results = result.count;
    const int errors = error.count;
    FireEvent(::Link<&THIMathParse::Calculate>(parser), incoming);
    Outcome o;
    o.position = parser.last_position();
    if (result.count > results) o.value = AsReal(result.value);
    if (error.count > errors) o.kind = error.value.int_value;
    return o;
  }

  THIMathParse parser;
  TRecorder result;
  TRecorder error;
  std::vector<std::unique_ptr<TSource>> sources;
};

// Evaluates one formula in a fresh element whose arguments answer `args` in order.
inline Outcome Evaluate(const std::string& formula, const std::vector<TData>& args = {},
                        bool degrees = false) {
  Rig rig(static_cast<std::int32_t>(args.size()));
  for (std::size_t i = 0; i < args.size(); ++i) rig.LinkSource(static_cast<int>(i + 1), args[i]);
  rig.parser.SetFormula(formula);
  rig.parser.SetAngleUnit(degrees);
  return rig.Fire();
}

}  // namespace formula_test
