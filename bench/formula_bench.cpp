// The calculator's length formula: one `calculate` with three linked String arguments, beside the
// same arithmetic written directly in C++. The counting allocator shows what one evaluation
// allocates.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/allocations.h"
#include "formula/mathparse.h"
#include "network/data.h"
#include "network/link.h"

namespace {

class StringSource : public TElement {
 public:
  explicit StringSource(std::string text) { SetText(value_, std::move(text)); }
  void Out(TData& v, std::uint16_t) { v = value_; }

 private:
  TData value_;
};

class Sink : public TElement {
 public:
  void In(TData& v, std::uint16_t) { benchmark::DoNotOptimize(v.real_value); }
};

void BM_FormulaCalculate(benchmark::State& state) {
  StringSource flow("1100");
  StringSource pressure("500");
  StringSource diameter("200");
  Sink sink;
  THIMathParse parser;
  parser.SetArgumentCount(4);
  parser.SetFormula("(%1/1.2 / %2) / ((pi * (%3 * 0.001)^2) /4)");
  parser.SetResultKind(1);
  parser.SetDefaultValue(0);
  parser.SetAngleUnit(false);
  parser.arguments[0] = Link<&StringSource::Out>(flow);
  parser.arguments[1] = Link<&StringSource::Out>(pressure);
  parser.arguments[2] = Link<&StringSource::Out>(diameter);
  parser.result = Link<&Sink::In>(sink);
  const TLinkRec calculate = Link<&THIMathParse::Calculate>(parser);
  const auto send = [&] {
    TData v;
    SetInteger(v, 150);
    FireEvent(calculate, v);
    benchmark::DoNotOptimize(v);
  };
  SetDispatch(true);
  for (auto _ : state) send();
  const long before = AllocationCount();
  for (int i = 0; i < 1000; ++i) send();
  state.counters["allocs_per_calculate"] = static_cast<double>(AllocationCount() - before) / 1000;
  SetDispatch(false);
}
BENCHMARK(BM_FormulaCalculate);

// The same steps without the network: the three texts read by the number texts, then the
// arithmetic in doubles.
void BM_DirectArithmetic(benchmark::State& state) {
  const std::string flow = "1100";
  const std::string pressure = "500";
  const std::string diameter = "200";
  for (auto _ : state) {
    benchmark::DoNotOptimize(flow.data());
    const double a = TextToReal(flow);
    const double b = TextToReal(pressure);
    const double c = TextToReal(diameter);
    const double d = c * 0.001;
    const double length = (a / 1.2 / b) / ((3.141592653589793 * (d * d)) / 4);
    benchmark::DoNotOptimize(length);
  }
}
BENCHMARK(BM_DirectArithmetic);

}  // namespace
