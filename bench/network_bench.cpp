// Events along chains of forwarding elements and through a hub. A counting allocator shows that
// sending a non-text value allocates nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/allocations.h"
#include "network/hub.h"
#include "network/link.h"
#include "tests/portable/doubles.h"

namespace {

class Forwarder : public TElement {
 public:
  void In(TData& v, std::uint16_t) { Forward(v, out); }
  TLinkRec out;
};

// Time per handler call, and the allocations of 1000 further events counted exactly (outside
// the timed loop, so the harness's own bookkeeping does not count).
template <class Send>
void Report(benchmark::State& state, long hops, Send send) {
  state.counters["per_hop"] =
      benchmark::Counter(static_cast<double>(hops) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  const long before = AllocationCount();
  for (int i = 0; i < 1000; ++i) send();
  state.counters["allocs_per_event"] = static_cast<double>(AllocationCount() - before) / 1000;
}

// One Integer event through N forwarding elements and into a sink: N + 1 handler calls.
void BM_ForwardingChain(benchmark::State& state) {
  const auto length = static_cast<std::size_t>(state.range(0));
  std::vector<std::unique_ptr<Forwarder>> chain;
  for (std::size_t i = 0; i < length; ++i) chain.push_back(std::make_unique<Forwarder>());
  test_doubles::TRecorder sink;
  for (std::size_t i = 0; i + 1 < length; ++i) chain[i]->out = Link<&Forwarder::In>(*chain[i + 1]);
  chain.back()->out = Link<&test_doubles::TRecorder::Count>(sink);
  const TLinkRec start = Link<&Forwarder::In>(*chain.front());
  const auto send = [&] {
    TData v;
    SetInteger(v, 150);
    FireEvent(start, v);
    benchmark::DoNotOptimize(v);
  };
  SetDispatch(true);
  for (auto _ : state) send();
  Report(state, static_cast<long>(length) + 1, send);
  SetDispatch(false);
}
BENCHMARK(BM_ForwardingChain)->Arg(1)->Arg(10)->Arg(100);

// One Real event through a hub of 8 outputs, each with its own copy.
void BM_Hub8(benchmark::State& state) {
  THIHub hub;
  hub.SetOutputCount(8);
  test_doubles::TRecorder sinks[8];
  for (int i = 0; i < 8; ++i) hub.outputs[i] = Link<&test_doubles::TRecorder::Count>(sinks[i]);
  const TLinkRec start = Link<&THIHub::Input>(hub);
  const auto send = [&] {
    TData v;
    SetReal(v, 103.745);
    FireEvent(start, v);
    benchmark::DoNotOptimize(v);
  };
  SetDispatch(true);
  for (auto _ : state) send();
  Report(state, 8, send);
  SetDispatch(false);
}
BENCHMARK(BM_Hub8);

}  // namespace
