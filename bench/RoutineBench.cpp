// Cost of the frame loop resuming many waiting routines.
#include <benchmark/benchmark.h>

#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"

namespace {

class Host : public engine::Component {};

// Never returns, so every started routine is still waiting at each step and the resume count per
// frame stays fixed.
engine::Routine spin() {
    for (;;)
        co_await engine::NextFrame{};
}

void BM_FrameResumingRoutines(benchmark::State& state) {
    engine::HeadlessBackend backend;
    engine::Engine engine{backend};
    auto& host = engine.scene().createObject("host").addComponent<Host>();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        host.startRoutine(spin());
    // One step outside the timing keeps first-frame work out of the figure.
    engine.step();
    for (auto _ : state)
        engine.step();
    state.SetItemsProcessed(state.iterations() * count);
    // Inverting the rate gives seconds per resume: 1000 routines in a 20 us frame make 2e-8,
    // printed as 20n.
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameResumingRoutines)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
