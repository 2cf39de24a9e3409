// Loops shared by the benchmark programs. Each times one pass over whole arrays, the same for
// every implementation, and keeps the results so that nothing is optimised away.
#pragma once
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zbench {

// out[i] = f(in[i]) for every element.
template <class Out, class In, class F>
void Map(benchmark::State& state, const std::vector<In>& in, F f)
{
    std::vector<Out> out(in.size());
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < in.size(); ++i)
            out[i] = f(in[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

// out[i] = f(a[i], b[i]) for every element.
template <class Out, class A, class B, class F>
void Map2(benchmark::State& state, const std::vector<A>& a, const std::vector<B>& b, F f)
{
    std::vector<Out> out(a.size());
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < a.size(); ++i)
            out[i] = f(a[i], b[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(a.size()));
}

// out[i] = f(in[i], in[i + 1]) with the last element paired with the first: products of
// neighbours without a second array.
template <class Out, class In, class F>
void MapNeighbours(benchmark::State& state, const std::vector<In>& in, F f)
{
    const std::size_t n = in.size();
    std::vector<Out> out(n);
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = f(in[i], in[(i + 1) % n]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(n));
}

}  // namespace zbench
