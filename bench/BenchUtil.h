// Loops shared by the benchmark programs. Each times one pass over whole arrays, the same for
// every implementation, and keeps the results so that nothing is optimised away. Last, the one
// registration of an operation for every library a program compares (ZBENCH_PEERS).
#pragma once
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zbench
{

// out[i] = op(i) for i = 0 ... n-1: the one timed loop the helpers below are made of.
template <class Out, class Op>
void Generate(benchmark::State& state, std::size_t n, Op op)
{
    std::vector<Out> out(n);
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = op(i);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(n));
}

// out[i] = f(in[i]) for every element.
template <class Out, class In, class F>
void Map(benchmark::State& state, const std::vector<In>& in, F f)
{
    Generate<Out>(state, in.size(), [&](std::size_t i) { return f(in[i]); });
}

// out[i] = f(a[i], b[i]) for every element.
template <class Out, class A, class B, class F>
void Map2(benchmark::State& state, const std::vector<A>& a, const std::vector<B>& b, F f)
{
    Generate<Out>(state, a.size(), [&](std::size_t i) { return f(a[i], b[i]); });
}

// out[i] = f(in[i], in[i + 1]) with the last element paired with the first: products of
// neighbours without a second array.
template <class Out, class In, class F>
void MapNeighbours(benchmark::State& state, const std::vector<In>& in, F f)
{
    const std::size_t n = in.size();
    Generate<Out>(state, n, [&](std::size_t i) { return f(in[i], in[i + 1 == n ? 0 : i + 1]); });
}

// value = step(value, i) for i = 0 ... n-1, from the same start in every timed pass: each
// result is the next step's input, so the loop runs at the latency of one step (a bone
// hierarchy, an accumulated spin) where the loops above measure throughput.
template <class T, class Step>
void Chain(benchmark::State& state, std::size_t n, const T& start, Step step)
{
    for (auto _ : state)
    {
        T value = start;
        for (std::size_t i = 0; i < n; ++i)
            value = step(value, i);
        // Only a copy escapes, so that the chain itself may stay in registers.
        T last = value;
        benchmark::DoNotOptimize(last);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(n));
}

// f(i) for i = 0 ... n-1, for operations that write their results through arguments into
// arrays the caller keeps; the data of each of those arrays is kept from the optimiser.
template <class F, class... Out>
void ForEach(benchmark::State& state, std::size_t n, F f, Out*... outputs)
{
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < n; ++i)
            f(i);
        (benchmark::DoNotOptimize(outputs), ...);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(n));
}

// Adds up the values of the hits that f(i) reports as (hit, value), for i = 0 ... n-1, so that
// every answer counts.
template <class F>
void SumHits(benchmark::State& state, std::size_t n, F f)
{
    for (auto _ : state)
    {
        double sum = 0.0;
        for (std::size_t i = 0; i < n; ++i)
        {
            const std::pair<bool, double> hit = f(i);
            if (hit.first)
                sum += hit.second;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(n));
}

// Times f() as one pass over whole buffers of `items` elements and `bytes` bytes, for
// operations that take the whole buffer in one call (image conversions, copies).
template <class F>
void Pass(benchmark::State& state, std::size_t items, std::size_t bytes, F f)
{
    for (auto _ : state)
    {
        f();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(items));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// ---- One registration per operation ------------------------------------------------------
// A program that compares libraries has one adapter type per library: a struct with the same
// static members in each and a static `name`, "zorvane" for ours and the peer's name otherwise.
// Each operation is written once, as a benchmark template over the adapter, and registered once
// for all adapters by ZBENCH_PEERS, named "operation:name" as bench/report.py reads it.

template <class T>
struct AdapterTag
{
    using type = T;
};

// The benchmarks of one operation, one per adapter; settings apply to each of them.
class Peers
{
public:
    explicit Peers(std::vector<benchmark::internal::Benchmark*> each) : m_Each(std::move(each)) {}

    Peers Unit(benchmark::TimeUnit unit) const
    {
        for (benchmark::internal::Benchmark* b : m_Each)
            b->Unit(unit);
        return *this;
    }

    Peers Arg(int64_t arg) const
    {
        for (benchmark::internal::Benchmark* b : m_Each)
            b->Arg(arg);
        return *this;
    }

    Peers RangeMultiplier(int multiplier) const
    {
        for (benchmark::internal::Benchmark* b : m_Each)
            b->RangeMultiplier(multiplier);
        return *this;
    }

    Peers Range(int64_t first, int64_t last) const
    {
        for (benchmark::internal::Benchmark* b : m_Each)
            b->Range(first, last);
        return *this;
    }

private:
    std::vector<benchmark::internal::Benchmark*> m_Each;
};

// Registers pick(AdapterTag<I>{}), a benchmark function, as "operation:I::name" for each
// adapter I, in the order given (report.py lists the peers of a row in that order).
template <class... Impls, class Pick>
Peers RegisterPeers(const char* operation, Pick pick)
{
    return Peers({benchmark::RegisterBenchmark((std::string(operation) + ":" + Impls::name).c_str(),
                                               pick(AdapterTag<Impls>{}))...});
}

}  // namespace zbench

#define ZBENCH_CONCAT_(a, b) a##b
#define ZBENCH_CONCAT(a, b) ZBENCH_CONCAT_(a, b)

// ZBENCH_PEERS(fn, "operation", Ours, Glm, Eig) registers fn<Ours>, fn<Glm> and fn<Eig> as
// "operation:zorvane", "operation:glm" and "operation:eigen" before main runs, as BENCHMARK
// does; settings follow as on one benchmark: ZBENCH_PEERS(...).Unit(benchmark::kMillisecond);
#define ZBENCH_PEERS(fn, operation, ...)                                \
    static const ::zbench::Peers ZBENCH_CONCAT(zbenchPeers, __LINE__) = \
        ::zbench::RegisterPeers<__VA_ARGS__>(                           \
            operation, [](auto tag) { return &fn<typename decltype(tag)::type>; })

// ZBENCH_PEER_MEMBERS(run, "operation", Ours, Glm) registers Ours::run and Glm::run the same
// way, for adapters whose static member is the whole benchmark of that operation (where the
// libraries need different set-up around the one timed loop).
#define ZBENCH_PEER_MEMBERS(member, operation, ...)                     \
    static const ::zbench::Peers ZBENCH_CONCAT(zbenchPeers, __LINE__) = \
        ::zbench::RegisterPeers<__VA_ARGS__>(                           \
            operation, [](auto tag) { return &decltype(tag)::type::member; })
