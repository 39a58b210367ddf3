// The calculator's length formula: one `calculate` with three linked String arguments, beside the
// same arithmetic written directly in C++. The counting allocator shows what one evaluation
// allocates.
#include "bench/formula_bench.h"

#include <benchmark/benchmark.h>

#include <string>

#include "bench/allocations.h"
#include "formula/mathparse.h"
#include "network/data.h"
#include "network/link.h"
#include "tests/portable/doubles.h"

namespace {

// The calculator's length formula over its three sources; one Send is one `calculate`: an
// Integer fired at the element, which reads the sources and forwards its Real to the recorder.
class CollectorFormula {
 public:
  CollectorFormula()
      : flow_(TextData("1100")), pressure_(TextData("500")), diameter_(TextData("200")) {
    parser_.SetArgumentCount(4);
    parser_.SetFormula("(%1/1.2 / %2) / ((pi * (%3 * 0.001)^2) /4)");
    parser_.SetResultKind(THIMathParse::real_result);
    parser_.SetDefaultValue(0);
    parser_.SetAngleUnit(false);
    parser_.arguments[0] = Link<&test_doubles::TSource::Answer>(flow_);
    parser_.arguments[1] = Link<&test_doubles::TSource::Answer>(pressure_);
    parser_.arguments[2] = Link<&test_doubles::TSource::Answer>(diameter_);
    parser_.result = Link<&test_doubles::TRecorder::Count>(result_);
    calculate_ = Link<&THIMathParse::Calculate>(parser_);
    SetDispatch(true);
  }
  ~CollectorFormula() { SetDispatch(false); }
  CollectorFormula(const CollectorFormula&) = delete;
  CollectorFormula& operator=(const CollectorFormula&) = delete;

  void Send() {
    TData v;
    SetInteger(v, 150);
    FireEvent(calculate_, v);
    benchmark::DoNotOptimize(v);
  }

 private:
  test_doubles::TSource flow_;
  test_doubles::TSource pressure_;
  test_doubles::TSource diameter_;
  test_doubles::TRecorder result_;
  THIMathParse parser_;
  TLinkRec calculate_;
};

void BM_FormulaCalculate(benchmark::State& state) {
  CollectorFormula formula;
  for (auto _ : state) formula.Send();
  const long before = AllocationCount();
  for (int i = 0; i < 1000; ++i) formula.Send();
  state.counters["allocs_per_calculate"] = static_cast<double>(AllocationCount() - before) / 1000;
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

void SendCalculateCalls(long calls) {
  CollectorFormula formula;
  for (long i = 0; i < calls; ++i) formula.Send();
}
