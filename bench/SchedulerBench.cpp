#include "engine/core/Clock.h"
#include "engine/core/Loop.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace Torvane::Engine {
namespace {

// One frame's timer work with many timers pending, a few of them falling due each frame.
void BM_SchedulerFrame(benchmark::State& state) {
    Loop loop(std::make_unique<VirtualClock>());
    auto& scheduler = loop.GetScheduler();
    const auto pending = static_cast<int>(state.range(0));
    int runs = 0;
    for (int i = 0; i < pending; ++i) {
        // Spread over ten seconds, repeating, so the count stays the same frame after frame.
        scheduler.Every(
            10.0, [&runs] { ++runs; }, 10.0 * i / pending);
    }
    for (auto _ : state) {
        loop.RunFrame();
    }
    benchmark::DoNotOptimize(runs);
    state.counters["pending"] = static_cast<double>(scheduler.PendingCount());
}
BENCHMARK(BM_SchedulerFrame)->Arg(10000);

}  // namespace
}  // namespace Torvane::Engine
