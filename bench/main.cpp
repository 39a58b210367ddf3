// The benchmarks, and after them the length formula's time against the same arithmetic written
// directly, measured in the same run. "--calculate-calls=N" instead makes N calls of the length
// formula and nothing else, for counting instructions.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/formula_bench.h"

namespace {

// Keeps the CPU time per iteration of the two benchmarks compared: the median when the runs are
// repeated, else the one run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      const std::string& name = run.run_name.function_name;
      if (name == "BM_FormulaCalculate") Keep(formula_, run, median);
      if (name == "BM_DirectArithmetic") Keep(direct_, run, median);
    }
  }

  void PrintRatio() const {
    if (formula_.time <= 0 || direct_.time <= 0) return;
    std::printf("calculate / direct arithmetic: %.2f (CPU time, %s)\n",
                formula_.time / direct_.time,
                formula_.median && direct_.median ? "medians" : "one run each");
  }

 private:
  struct TKept {
    double time = 0;
    bool median = false;
  };
  static void Keep(TKept& kept, const Run& run, bool median) {
    if (kept.median && !median) return;  // a median, once given, stands for the runs
    kept.time = run.GetAdjustedCPUTime();
    kept.median = median;
  }

  TKept formula_;
  TKept direct_;
};

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* calls_flag = "--calculate-calls=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], calls_flag, std::strlen(calls_flag)) == 0) {
      SendCalculateCalls(std::atol(argv[i] + std::strlen(calls_flag)));
      return 0;
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio();
  benchmark::Shutdown();
  return 0;
}
