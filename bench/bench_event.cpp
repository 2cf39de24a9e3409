// Raising an event through its channel against a bare Boost.Signals2 signal (the library's
// channel is such a signal with a re-entrant lock, reached through a virtual Raise) and against
// a plain loop over std::functions, with 1 and 10 observers; and a raise while the event switch
// is off against a bare test of a bool.
//
// "raise" compares with the bare signal; "raise_vs_function_loop" shows what any signal costs
// over calling the observers directly.
#include "ZorvaneBase/Framework/Event/AEventSetter.h"
#include "ZorvaneBase/Framework/Event/ASignalEvent.h"

#include <benchmark/benchmark.h>

#include "BenchUtil.h"

#include <boost/signals2/signal.hpp>

#include <cstddef>
#include <functional>
#include <vector>

namespace
{

constexpr std::size_t kRaises = 256;

class BenchEvent : public Zorvane::ASignalEvent<BenchEvent>
{
public:
    int value = 0;
};

void Observe(BenchEvent& e)
{
    e.value += 1;
}

// Raises through the base class, as callers do, with the given number of observers connected
// and the event switch as given.
void TimeRaise(benchmark::State& state, int observers, bool enabled)
{
    std::vector<Zorvane::AEventHandle> handles;
    for (int k = 0; k < observers; ++k)
        handles.push_back(BenchEvent::RegisterObserver(Observe, 0));
    Zorvane::AEventSetter setter(enabled);
    BenchEvent event;
    // Read back on every raise, so that the call stays virtual.
    Zorvane::AEvent* volatile raised = &event;
    zbench::Generate<int>(state, kRaises, [&](std::size_t) {
        raised->Raise();
        return event.value;
    });
    BenchEvent::GetDispatcher().disconnect_all_slots();
}

void BM_RaiseOurs(benchmark::State& state)
{
    TimeRaise(state, int(state.range(0)), true);
}

void BM_RaiseSignal(benchmark::State& state)
{
    boost::signals2::signal<void(BenchEvent&)> signal;
    for (int k = 0; k < state.range(0); ++k)
        signal.connect(0, Observe);
    BenchEvent event;
    zbench::Generate<int>(state, kRaises, [&](std::size_t) {
        signal(event);
        return event.value;
    });
}

void BM_RaiseFunctionLoop(benchmark::State& state)
{
    std::vector<std::function<void(BenchEvent&)>> observers(std::size_t(state.range(0)), Observe);
    BenchEvent event;
    zbench::Generate<int>(state, kRaises, [&](std::size_t) {
        for (const auto& observer : observers)
            observer(event);
        return event.value;
    });
}

void BM_DisabledRaiseOurs(benchmark::State& state)
{
    TimeRaise(state, 1, false);
}

void BM_DisabledRaiseBoolTest(benchmark::State& state)
{
    boost::signals2::signal<void(BenchEvent&)> signal;
    signal.connect(Observe);
    volatile bool enabled = false;
    BenchEvent event;
    zbench::Generate<int>(state, kRaises, [&](std::size_t) {
        if (enabled)
            signal(event);
        return event.value;
    });
}

}  // namespace

BENCHMARK(BM_RaiseOurs)->Name("raise:zorvane")->Arg(1)->Arg(10);
BENCHMARK(BM_RaiseSignal)->Name("raise:signals2")->Arg(1)->Arg(10);
BENCHMARK(BM_RaiseOurs)->Name("raise_vs_function_loop:zorvane")->Arg(1)->Arg(10);
BENCHMARK(BM_RaiseFunctionLoop)->Name("raise_vs_function_loop:std_function")->Arg(1)->Arg(10);
BENCHMARK(BM_DisabledRaiseOurs)->Name("raise_disabled:zorvane");
BENCHMARK(BM_DisabledRaiseBoolTest)->Name("raise_disabled:bool_test");

BENCHMARK_MAIN();
