// Timer readings against std::chrono::steady_clock, and one profiled section against what it
// stands for by hand: two steady_clock readings and one map lookup. The section is nested in an
// open outer section, so its cost is the per-section cost, not the end-of-frame statistics.
#include "ZorvaneBase/Util/QorProfiler.h"
#include "ZorvaneBase/Util/QorTimer.h"

#include <benchmark/benchmark.h>

#include "BenchUtil.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace
{

constexpr std::size_t kCount = 1000;

using Clock = std::chrono::steady_clock;

// --- Readings ---

void BM_ReadOurs(benchmark::State& state)
{
    qor::Timer timer;
    zbench::Generate<unsigned long>(state, kCount,
                                    [&](std::size_t) { return timer.getMicroseconds(); });
}

void BM_ReadSteady(benchmark::State& state)
{
    zbench::Generate<int64_t>(state, kCount, [](std::size_t) {
        return int64_t(Clock::now().time_since_epoch().count());
    });
}

// --- A profiled section ---

void BM_ScopeOurs(benchmark::State& state)
{
    qor::Timer timer;
    qor::Profiler profiler;
    profiler.setTimer(&timer);
    profiler.setEnabled(true);
    profiler.endProfile("", 1);  // applies the enabling
    const std::string outer = "frame", inner = "draw";
    profiler.beginProfile(outer, 1);
    zbench::Generate<int>(state, kCount, [&](std::size_t i) {
        qor::Profile section(inner, 1);
        return int(i);
    });
    profiler.endProfile(outer, 1);
}

void BM_ScopeSteady(benchmark::State& state)
{
    struct Section
    {
        int64_t time = 0;
        uint32_t calls = 0;
    };
    std::map<std::string, Section> sections;
    const std::string inner = "draw";
    sections[inner];
    zbench::Generate<int>(state, kCount, [&](std::size_t i) {
        const Clock::time_point start = Clock::now();
        Section& s = sections.find(inner)->second;
        s.time += (Clock::now() - start).count();
        ++s.calls;
        return int(i);
    });
    benchmark::DoNotOptimize(sections);
}

}  // namespace

BENCHMARK(BM_ReadOurs)->Name("timer_read:zorvane");
BENCHMARK(BM_ReadSteady)->Name("timer_read:steady_clock");
BENCHMARK(BM_ScopeOurs)->Name("profile_scope:zorvane");
BENCHMARK(BM_ScopeSteady)->Name("profile_scope:steady_clock");

BENCHMARK_MAIN();
