// Matrix3 against glm::dmat3 and Eigen::Matrix3d on the same data: the matrix product and the
// matrix-vector product, each over independent operands (throughput) and in a chain where each
// result is the next one's input (latency), the chains on rotations so that they stay bounded.

// Every loop of this program starts on the same boundary, so that the ratios compare the code
// and not where the linker happened to place each loop (worth up to 15% on these short bodies).
#pragma GCC optimize("align-loops=64")

#include "ZorvaneBase/Math/QorMatrix3.h"

#include <benchmark/benchmark.h>

#include "BenchUtil.h"

#include <Eigen/Dense>
#include <glm/glm.hpp>

#include <cmath>
#include <cstddef>
#include <vector>

namespace
{

constexpr size_t kMatrices = 256;
constexpr size_t kVectors = 4096;
constexpr size_t kChain = 4096;

// Deterministic values in [-2, 2].
double Value(size_t i)
{
    return std::sin(double(i) * 0.7311 + 0.25) * 2.0;
}

struct Data
{
    std::vector<qor::Matrix3> ours;
    std::vector<glm::dmat3> glm;
    std::vector<Eigen::Matrix3d> eigen;
    std::vector<qor::Vector3> oursVec;
    std::vector<glm::dvec3> glmVec;
    std::vector<Eigen::Vector3d> eigenVec;
    std::vector<qor::Matrix3> oursRot;
    std::vector<glm::dmat3> glmRot;
    std::vector<Eigen::Matrix3d> eigenRot;

    void add(const qor::Matrix3& m, std::vector<qor::Matrix3>& o, std::vector<glm::dmat3>& g,
             std::vector<Eigen::Matrix3d>& e)
    {
        glm::dmat3 gm;
        Eigen::Matrix3d em;
        for (size_t r = 0; r < 3; ++r)
            for (size_t c = 0; c < 3; ++c)
            {
                gm[int(c)][int(r)] = m[r][c]; // glm indexes column first
                em(int(r), int(c)) = m[r][c];
            }
        o.push_back(m);
        g.push_back(gm);
        e.push_back(em);
    }

    Data()
    {
        for (size_t k = 0; k < kMatrices; ++k)
        {
            qor::Matrix3 m;
            glm::dmat3 g;
            Eigen::Matrix3d x;
            for (size_t r = 0; r < 3; ++r)
                for (size_t c = 0; c < 3; ++c)
                {
                    const double e = Value(k * 9 + r * 3 + c) + (r == c ? 3.0 : 0.0);
                    m[r][c] = e;
                    g[int(c)][int(r)] = e; // glm indexes column first
                    x(int(r), int(c)) = e;
                }
            ours.push_back(m);
            glm.push_back(g);
            eigen.push_back(x);

            qor::Vector3 axis(Value(k * 5 + 50001), Value(k * 5 + 50002), Value(k * 5 + 50003));
            axis.normalise();
            qor::Matrix3 rot;
            rot.FromAngleAxis(axis, qor::Radian(Value(k * 5 + 50004) * 1.5));
            add(rot, oursRot, glmRot, eigenRot);
        }
        for (size_t i = 0; i < kVectors; ++i)
        {
            const double a = Value(3 * i + 100001), b = Value(3 * i + 100002), c = Value(3 * i + 100003);
            oursVec.emplace_back(a, b, c);
            glmVec.emplace_back(a, b, c);
            eigenVec.emplace_back(a, b, c);
        }
    }
};

const Data& Shared()
{
    static const Data d;
    return d;
}

// ---- Matrix3 x Matrix3 --------------------------------------------------------------------

void BM_MultiplyOurs(benchmark::State& state)
{
    zbench::MapNeighbours<qor::Matrix3>(state, Shared().ours,
                                        [](const auto& a, const auto& b) { return a * b; });
}

void BM_MultiplyGlm(benchmark::State& state)
{
    zbench::MapNeighbours<glm::dmat3>(state, Shared().glm,
                                      [](const auto& a, const auto& b) { return a * b; });
}

void BM_MultiplyEigen(benchmark::State& state)
{
    zbench::MapNeighbours<Eigen::Matrix3d>(
        state, Shared().eigen, [](const auto& a, const auto& b) -> Eigen::Matrix3d { return a * b; });
}

// ---- Matrix3 x Vector3 --------------------------------------------------------------------

void BM_TransformOurs(benchmark::State& state)
{
    const auto& m = Shared().ours;
    const auto& in = Shared().oursVec;
    zbench::Generate<qor::Vector3>(state, kVectors, [&](size_t i) { return m[i % kMatrices] * in[i]; });
}

void BM_TransformGlm(benchmark::State& state)
{
    const auto& m = Shared().glm;
    const auto& in = Shared().glmVec;
    zbench::Generate<glm::dvec3>(state, kVectors, [&](size_t i) { return m[i % kMatrices] * in[i]; });
}

void BM_TransformEigen(benchmark::State& state)
{
    const auto& m = Shared().eigen;
    const auto& in = Shared().eigenVec;
    zbench::Generate<Eigen::Vector3d>(
        state, kVectors, [&](size_t i) -> Eigen::Vector3d { return m[i % kMatrices] * in[i]; });
}

// ---- Chains: each result is the next step's input ------------------------------------------

void BM_MultiplyChainOurs(benchmark::State& state)
{
    const auto& m = Shared().oursRot;
    zbench::Chain(state, kChain, m[0], [&](const qor::Matrix3& r, size_t i) { return r * m[i % kMatrices]; });
}

void BM_MultiplyChainGlm(benchmark::State& state)
{
    const auto& m = Shared().glmRot;
    zbench::Chain(state, kChain, m[0], [&](const glm::dmat3& r, size_t i) { return r * m[i % kMatrices]; });
}

void BM_MultiplyChainEigen(benchmark::State& state)
{
    const auto& m = Shared().eigenRot;
    zbench::Chain(state, kChain, m[0],
                  [&](const Eigen::Matrix3d& r, size_t i) -> Eigen::Matrix3d { return r * m[i % kMatrices]; });
}

// The chain on the right: each step applies a further transform in front (r = m * r).
void BM_PremultiplyChainOurs(benchmark::State& state)
{
    const auto& m = Shared().oursRot;
    zbench::Chain(state, kChain, m[0], [&](const qor::Matrix3& r, size_t i) { return m[i % kMatrices] * r; });
}

void BM_PremultiplyChainGlm(benchmark::State& state)
{
    const auto& m = Shared().glmRot;
    zbench::Chain(state, kChain, m[0], [&](const glm::dmat3& r, size_t i) { return m[i % kMatrices] * r; });
}

void BM_PremultiplyChainEigen(benchmark::State& state)
{
    const auto& m = Shared().eigenRot;
    zbench::Chain(state, kChain, m[0],
                  [&](const Eigen::Matrix3d& r, size_t i) -> Eigen::Matrix3d { return m[i % kMatrices] * r; });
}

void BM_TransformChainOurs(benchmark::State& state)
{
    const auto& m = Shared().oursRot;
    zbench::Chain(state, kChain, Shared().oursVec[0],
                  [&](const qor::Vector3& v, size_t i) { return m[i % kMatrices] * v; });
}

void BM_TransformChainGlm(benchmark::State& state)
{
    const auto& m = Shared().glmRot;
    zbench::Chain(state, kChain, Shared().glmVec[0],
                  [&](const glm::dvec3& v, size_t i) { return m[i % kMatrices] * v; });
}

void BM_TransformChainEigen(benchmark::State& state)
{
    const auto& m = Shared().eigenRot;
    zbench::Chain(state, kChain, Shared().eigenVec[0],
                  [&](const Eigen::Vector3d& v, size_t i) -> Eigen::Vector3d { return m[i % kMatrices] * v; });
}

} // namespace

BENCHMARK(BM_MultiplyOurs)->Name("matrix3_multiply:zorvane");
BENCHMARK(BM_MultiplyGlm)->Name("matrix3_multiply:glm");
BENCHMARK(BM_MultiplyEigen)->Name("matrix3_multiply:eigen");
BENCHMARK(BM_TransformOurs)->Name("matrix3_transform_vector3:zorvane");
BENCHMARK(BM_TransformGlm)->Name("matrix3_transform_vector3:glm");
BENCHMARK(BM_TransformEigen)->Name("matrix3_transform_vector3:eigen");

BENCHMARK(BM_MultiplyChainOurs)->Name("matrix3_multiply_chain:zorvane");
BENCHMARK(BM_MultiplyChainGlm)->Name("matrix3_multiply_chain:glm");
BENCHMARK(BM_MultiplyChainEigen)->Name("matrix3_multiply_chain:eigen");
BENCHMARK(BM_PremultiplyChainOurs)->Name("matrix3_premultiply_chain:zorvane");
BENCHMARK(BM_PremultiplyChainGlm)->Name("matrix3_premultiply_chain:glm");
BENCHMARK(BM_PremultiplyChainEigen)->Name("matrix3_premultiply_chain:eigen");
BENCHMARK(BM_TransformChainOurs)->Name("matrix3_transform_vector3_chain:zorvane");
BENCHMARK(BM_TransformChainGlm)->Name("matrix3_transform_vector3_chain:glm");
BENCHMARK(BM_TransformChainEigen)->Name("matrix3_transform_vector3_chain:eigen");

BENCHMARK_MAIN();
