// Formula texts with a few argument values. Input: the formula, then up to four arguments, each
// after a NUL byte; an argument's first byte gives its kind (i Integer, r Real, s String,
// n NULL, m error marker), the rest its text. Every input is evaluated twice in radians with a
// Real result and twice in degrees with an Integer result.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "network/errors.h"
#include "tools/formula_run.h"

namespace {

struct Outcome {
  bool success = false;
  std::int32_t error_kind = -1;
  std::int16_t position = -1;
  std::uint8_t kind = 0;
  std::int32_t int_value = 0;
  std::uint64_t real_bits = 0;
  bool operator==(const Outcome&) const = default;
};

[[noreturn]] void Finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  std::abort();
}

TData ArgumentValue(const std::string& segment) {
  TData v;
  const std::string body = segment.empty() ? std::string() : segment.substr(1);
  const char kind = segment.empty() ? 'n' : segment[0];
  const TFaultScope faults;
  switch (kind) {
    case 'i':
      SetInteger(v, TextToInt(body));
      break;
    case 'r':
      SetReal(v, TextToReal(body));
      break;
    case 'n':
      SetNull(v);
      break;
    case 'm':
      v.int_value = TextToInt(body);
      v.text_value = error_marker_text;
      break;
    default:
      SetText(v, body);
      break;
  }
  if (faults.fault() != nullptr)
    SetText(v, body);  // a Real text beyond the double range stays a String
  return v;
}

Outcome Run(formula_run::TFormulaRun& run) {
  THIMathParse& parser = run.parser;
  const test_doubles::TRecorder& result = run.result;
  const test_doubles::TRecorder& error = run.error;
  parser.SetDefaultValue(0);  // so that "%0" is the same in both runs
  TData incoming;
  SetInteger(incoming, 3);
  run.Calculate(incoming);
  Outcome o;
  o.position = parser.last_position();
  if ((result.count > 0) == (error.count > 0)) Finding("exactly one of result and error must fire");
  if (result.count > 0) {
    o.success = true;
    o.kind = result.value.kind;
    o.int_value = result.value.int_value;
    if (o.kind == data_real) {
      if (!std::isfinite(result.value.real_value)) Finding("NaN or infinity as result");
      std::memcpy(&o.real_bits, &result.value.real_value, sizeof o.real_bits);
    }
    if (o.position != -1) Finding("position after a success");
  } else {
    o.error_kind = error.value.int_value;
    if (o.error_kind != failure_syntax && o.error_kind != failure_calculation)
      Finding("unknown failure kind");
  }
  return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> segments(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && segments.size() < 5)
      segments.emplace_back();
    else
      segments.back().push_back(static_cast<char>(data[i]));
  }
  const std::string& formula = segments[0];

  std::vector<TData> arguments;
  for (std::size_t k = 1; k < segments.size(); ++k) arguments.push_back(ArgumentValue(segments[k]));
  formula_run::TFormulaRun run(formula, std::move(arguments));

  for (const bool degrees : {false, true}) {
    run.parser.SetAngleUnit(degrees);
    run.parser.SetResultKind(degrees ? THIMathParse::integer_result : THIMathParse::real_result);
    const Outcome first = Run(run);
    const Outcome second = Run(run);
    if (!(first == second)) Finding("two evaluations differ");
    if (!first.success) {
      const auto readable = std::min(formula.find('\x01'), formula.size());
      if (first.position < 0 || static_cast<std::size_t>(first.position) > readable)
        Finding("error position outside the text");
    }
  }
  return 0;
}
