// Vector operations side by side with glm::dvec3 and Eigen::Vector3d on the same data, single,
// over 10^6 elements and, for the cross product and normalisation, in a chain where each result
// is the next one's input (latency); and the table sine against std::sin.
#include "ZorvaneBase/Math/QorMath.h"
#include "ZorvaneBase/Math/QorVector3.h"

#include <benchmark/benchmark.h>

#include "BenchUtil.h"

#include <Eigen/Core>
#include <Eigen/Geometry>
#include <glm/glm.hpp>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

namespace
{

// Number of pairs in the a and b arrays, and of angles. It must stay at or above kChainFactors,
// because the constructor reads the chain factors from the first entries of qb.
constexpr std::size_t kCount = 1000000;
// With 256 factors, 4096 steps go through the factor list 16 times. The length bounds given for
// the factors hold for this step count, this factor count and this seed together, so a change to
// one of them means working the bounds out again.
constexpr std::size_t kChain = 4096;
constexpr std::size_t kChainFactors = 256;

// The same pseudo-random components for every implementation.
struct Data
{
    std::vector<qor::Vector3> qa, qb;
    std::vector<glm::dvec3> ga, gb;
    // Eigen::Vector3d is 24 bytes and has no extra alignment requirement, so a plain std::vector
    // can hold it. A vectorisable type such as Vector4d can need more care.
    std::vector<Eigen::Vector3d> ea, eb;
    // Values in [-10, 10), which as radians is a little over one and a half turns either way, so
    // negative angles and angles beyond a full turn both occur.
    std::vector<double> angles;
    // Factors for the cross-product chain: random directions of length 1.45, which on these
    // directions keeps the chain's length between 1e-13 and 15 over its 4096 steps (no
    // overflow, no subnormals).
    std::vector<qor::Vector3> qc;
    std::vector<glm::dvec3> gc;
    std::vector<Eigen::Vector3d> ec;

    Data()
    {
        std::mt19937_64 gen(20270101);
        std::uniform_real_distribution<double> dist(-10.0, 10.0);
        for (std::size_t i = 0; i < kCount; ++i)
        {
            // Each draw initialises its own variable, which fixes the order of the calls. Calling
            // dist(gen) directly in the argument lists below would leave the order to the
            // compiler, and each library would also get different numbers.
            const double a0 = dist(gen), a1 = dist(gen), a2 = dist(gen);
            const double b0 = dist(gen), b1 = dist(gen), b2 = dist(gen);
            qa.emplace_back(a0, a1, a2);
            qb.emplace_back(b0, b1, b2);
            ga.emplace_back(a0, a1, a2);
            gb.emplace_back(b0, b1, b2);
            ea.emplace_back(a0, a1, a2);
            eb.emplace_back(b0, b1, b2);
            angles.push_back(dist(gen));
        }
        for (std::size_t i = 0; i < kChainFactors; ++i)
        {
            // A copy, so that scaling the factor leaves the entry in qb as drawn.
            qor::Vector3 c = qb[i];
            c.normalise();
            // A cross product multiplies the length by 1.45 times the sine of the angle between
            // the vectors: it grows above about 43.6 degrees and shrinks below. With unit factors
            // no step could lengthen the vector, and the chain would drift towards zero.
            c *= 1.45;
            qc.push_back(c);
            // The peers copy the finished factor rather than normalising their own, so rounding
            // differences between the libraries cannot send the chains apart at the start.
            gc.emplace_back(c.x, c.y, c.z);
            ec.emplace_back(c.x, c.y, c.z);
        }
    }
};

// Built on the first call and shared from then on. The benchmarks below call it before their timed
// loops or while evaluating arguments, so generating the data is not part of the measured work.
const Data& data()
{
    static const Data d;
    return d;
}

// --- Operations per implementation ---
struct Ours
{
    static constexpr const char* name = "zorvane";
    using V = qor::Vector3;
    static const std::vector<V>& a() { return data().qa; }
    static const std::vector<V>& b() { return data().qb; }
    static const std::vector<V>& c() { return data().qc; }
    static V add(const V& x, const V& y) { return x + y; }
    static double dot(const V& x, const V& y) { return x.dotProduct(y); }
    static V cross(const V& x, const V& y) { return x.crossProduct(y); }
    static double length(const V& x) { return x.length(); }
    // Takes its argument by value because normalise() works in place: the copy changes, and the
    // shared input keeps its length for the next pass.
    static V normalise(V x)
    {
        x.normalise();
        return x;
    }
    static double index(const V& x, std::size_t i) { return x[i]; }
};

// Has the same static members as Ours, since the benchmark templates reach a library only through
// I::. A further implementation needs V, the three data accessors and the same six operations.
struct Glm
{
    static constexpr const char* name = "glm";
    using V = glm::dvec3;
    static const std::vector<V>& a() { return data().ga; }
    static const std::vector<V>& b() { return data().gb; }
    static const std::vector<V>& c() { return data().gc; }
    static V add(const V& x, const V& y) { return x + y; }
    static double dot(const V& x, const V& y) { return glm::dot(x, y); }
    static V cross(const V& x, const V& y) { return glm::cross(x, y); }
    static double length(const V& x) { return glm::length(x); }
    // glm::normalize does not check for a zero vector and would give NaN for one.
    static V normalise(const V& x) { return glm::normalize(x); }
    static double index(const V& x, std::size_t i) { return x[static_cast<glm::length_t>(i)]; }
};

struct Eig
{
    static constexpr const char* name = "eigen";
    using V = Eigen::Vector3d;
    static const std::vector<V>& a() { return data().ea; }
    static const std::vector<V>& b() { return data().eb; }
    static const std::vector<V>& c() { return data().ec; }
    // In Eigen, x + y is an expression object that refers to its operands. Returning V forces the
    // sum to be computed here, so the work is measured and no reference outlives the call.
    static V add(const V& x, const V& y) { return x + y; }
    static double dot(const V& x, const V& y) { return x.dot(y); }
    static V cross(const V& x, const V& y) { return x.cross(y); }
    static double length(const V& x) { return x.norm(); }
    static V normalise(const V& x) { return x.normalized(); }
    static double index(const V& x, std::size_t i) { return x[static_cast<Eigen::Index>(i)]; }
};

// --- Single operations on one pair ---
// Each timed iteration repeats the operation kRepeat times on the same pair (values hidden from
// the optimiser each time): a loop of a single 2-3 cycle operation is dominated by how the
// loop happens to be aligned in the binary, not by the operation.
constexpr int kRepeat = 8;
// No item count is set, so the time per iteration covers all eight additions: a reading of 16 ns
// means 2 ns each.
template <class I>
void singleAdd(benchmark::State& state)
{
    // Local, non-const copies, because DoNotOptimize makes the compiler treat them as possibly
    // modified, while the shared data is const.
    typename I::V x = I::a()[0], y = I::b()[0];
    for (auto _ : state)
    {
        for (int k = 0; k < kRepeat; ++k)
        {
            // Without hiding the inputs in each round, the compiler could compute the sum once and
            // reuse it for all eight.
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(y);
            typename I::V r = I::add(x, y);
            // Marks the result as used; otherwise the addition could be removed as dead code.
            benchmark::DoNotOptimize(r);
        }
    }
}

template <class I>
void singleDot(benchmark::State& state)
{
    typename I::V x = I::a()[0], y = I::b()[0];
    for (auto _ : state)
    {
        for (int k = 0; k < kRepeat; ++k)
        {
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(y);
            double r = I::dot(x, y);
            benchmark::DoNotOptimize(r);
        }
    }
}

// No product feeds the next one, so the processor may overlap them. chainCross measures the case
// where each has to wait for the one before.
template <class I>
void singleCross(benchmark::State& state)
{
    typename I::V x = I::a()[0], y = I::b()[0];
    for (auto _ : state)
    {
        for (int k = 0; k < kRepeat; ++k)
        {
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(y);
            typename I::V r = I::cross(x, y);
            benchmark::DoNotOptimize(r);
        }
    }
}

template <class I>
void singleLength(benchmark::State& state)
{
    typename I::V x = I::a()[0];
    for (auto _ : state)
    {
        for (int k = 0; k < kRepeat; ++k)
        {
            benchmark::DoNotOptimize(x);
            double r = I::length(x);
            benchmark::DoNotOptimize(r);
        }
    }
}

template <class I>
void singleNormalise(benchmark::State& state)
{
    typename I::V x = I::a()[0];
    for (auto _ : state)
    {
        for (int k = 0; k < kRepeat; ++k)
        {
            benchmark::DoNotOptimize(x);
            // The result goes to r and not back to x, so each round normalises the original vector
            // rather than one that already has unit length.
            typename I::V r = I::normalise(x);
            benchmark::DoNotOptimize(r);
        }
    }
}

// --- Bulk operations over 10^6 elements ---
template <class I>
void bulkAdd(benchmark::State& state)
{
    // With 24-byte vectors each input array takes 24 MB, so the bulk figures include the cost of
    // moving memory as well as the arithmetic.
    zbench::Map2<typename I::V>(state, I::a(), I::b(),
                                [](const auto& x, const auto& y) { return I::add(x, y); });
}

template <class I>
void bulkDot(benchmark::State& state)
{
    zbench::Map2<double>(state, I::a(), I::b(),
                         [](const auto& x, const auto& y) { return I::dot(x, y); });
}

template <class I>
void bulkCross(benchmark::State& state)
{
    zbench::Map2<typename I::V>(state, I::a(), I::b(),
                                [](const auto& x, const auto& y) { return I::cross(x, y); });
}

template <class I>
void bulkLength(benchmark::State& state)
{
    zbench::Map<double>(state, I::a(), [](const auto& x) { return I::length(x); });
}

template <class I>
void bulkNormalise(benchmark::State& state)
{
    zbench::Map<typename I::V>(state, I::a(), [](const auto& x) { return I::normalise(x); });
}

// --- Chains: each result is the next step's input ---
template <class I>
void chainCross(benchmark::State& state)
{
    // Fetched once outside the lambda, so the steps do not repeat the initialisation check of the
    // static in data().
    const auto& c = I::c();
    zbench::Chain(state, kChain, I::a()[0], [&](const typename I::V& v, std::size_t i) {
        // The index wraps round the factor list: step 255 uses the last factor, step 256 the first
        // again, and step 300 uses c[44].
        return I::cross(v, c[i % kChainFactors]);
    });
}

template <class I>
void chainNormalise(benchmark::State& state)
{
    // After the first step the input already has length 1 up to rounding, so the values stay in
    // range for any chain length and no scaling factors are needed.
    zbench::Chain(state, kChain, I::a()[0],
                  [](const typename I::V& v, std::size_t) { return I::normalise(v); });
}

// Component access by a run-time index: sums a[i][i % 3].
template <class I>
void bulkIndex(benchmark::State& state)
{
    const auto& a = I::a();
    for (auto _ : state)
    {
        double sum = 0.0;
        // Elements 0, 1, 2 and 3 contribute x, y, z and x again. Under strict floating-point rules
        // the additions must happen in order, so the time includes that dependency and the modulo,
        // not just the access.
        for (std::size_t i = 0; i < a.size(); ++i)
            sum += I::index(a[i], i % 3);
        benchmark::DoNotOptimize(sum);
    }
    // Counts one item per element, so the reported rate is per component access and not per pass
    // over the array.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * a.size()));
}

// --- Table sine against the standard sine ---
void sinTableOurs(benchmark::State& state)
{
    // Sin is called as a static function, so this object matters only through its constructor and
    // destructor. It is created before the run starts and lives until the run has ended.
    qor::Math math;
    zbench::Map<double>(state, data().angles, [](double a) { return qor::Math::Sin(a, true); });
}

void sinTableStd(benchmark::State& state)
{
    // std::sin is overloaded, so a lambda picks the double version; the bare name could not be
    // deduced as an argument.
    zbench::Map<double>(state, data().angles, [](double a) { return std::sin(a); });
}

}  // namespace

ZBENCH_PEERS(singleAdd, "vector3_add", Ours, Glm, Eig);
ZBENCH_PEERS(singleDot, "vector3_dot", Ours, Glm, Eig);
ZBENCH_PEERS(singleCross, "vector3_cross", Ours, Glm, Eig);
ZBENCH_PEERS(singleLength, "vector3_length", Ours, Glm, Eig);
ZBENCH_PEERS(singleNormalise, "vector3_normalise", Ours, Glm, Eig);
// The 1e6 in this and the following names is plain text and does not follow kCount, so both have
// to be changed together.
ZBENCH_PEERS(bulkAdd, "vector3_add_1e6", Ours, Glm, Eig);
ZBENCH_PEERS(bulkDot, "vector3_dot_1e6", Ours, Glm, Eig);
ZBENCH_PEERS(bulkCross, "vector3_cross_1e6", Ours, Glm, Eig);
ZBENCH_PEERS(bulkLength, "vector3_length_1e6", Ours, Glm, Eig);
ZBENCH_PEERS(bulkNormalise, "vector3_normalise_1e6", Ours, Glm, Eig);
ZBENCH_PEERS(bulkIndex, "vector3_index_1e6", Ours, Glm, Eig);
ZBENCH_PEERS(chainCross, "vector3_cross_chain", Ours, Glm, Eig);
ZBENCH_PEERS(chainNormalise, "vector3_normalise_chain", Ours, Glm, Eig);

BENCHMARK(sinTableOurs)->Name("sin_1e6:zorvane");
BENCHMARK(sinTableStd)->Name("sin_1e6:std");

BENCHMARK_MAIN();
