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
                gm[int(c)][int(r)] = m[r][c];  // glm indexes column first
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
                    g[int(c)][int(r)] = e;  // glm indexes column first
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
            const double a = Value(3 * i + 100001), b = Value(3 * i + 100002),
                         c = Value(3 * i + 100003);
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

// ---- The three libraries ----------------------------------------------------------------
// Each adapter gives its matrices, vectors and rotations, and the two products returning its
// own value types (Eigen's products are expressions until assigned to one).

struct Ours
{
    static constexpr const char* name = "zorvane";
    using M = qor::Matrix3;
    using V = qor::Vector3;
    static const std::vector<M>& matrices() { return Shared().ours; }
    static const std::vector<V>& vectors() { return Shared().oursVec; }
    static const std::vector<M>& rotations() { return Shared().oursRot; }
    static M multiply(const M& a, const M& b) { return a * b; }
    static V transform(const M& m, const V& v) { return m * v; }
};

struct Glm
{
    static constexpr const char* name = "glm";
    using M = glm::dmat3;
    using V = glm::dvec3;
    static const std::vector<M>& matrices() { return Shared().glm; }
    static const std::vector<V>& vectors() { return Shared().glmVec; }
    static const std::vector<M>& rotations() { return Shared().glmRot; }
    static M multiply(const M& a, const M& b) { return a * b; }
    static V transform(const M& m, const V& v) { return m * v; }
};

struct Eig
{
    static constexpr const char* name = "eigen";
    using M = Eigen::Matrix3d;
    using V = Eigen::Vector3d;
    static const std::vector<M>& matrices() { return Shared().eigen; }
    static const std::vector<V>& vectors() { return Shared().eigenVec; }
    static const std::vector<M>& rotations() { return Shared().eigenRot; }
    static M multiply(const M& a, const M& b) { return a * b; }
    static V transform(const M& m, const V& v) { return m * v; }
};

// ---- Matrix3 x Matrix3 and Matrix3 x Vector3 -----------------------------------------------

template <class I>
void Multiply(benchmark::State& state)
{
    zbench::MapNeighbours<typename I::M>(
        state, I::matrices(), [](const auto& a, const auto& b) { return I::multiply(a, b); });
}

template <class I>
void Transform(benchmark::State& state)
{
    const auto& m = I::matrices();
    const auto& in = I::vectors();
    zbench::Generate<typename I::V>(
        state, kVectors, [&](size_t i) { return I::transform(m[i % kMatrices], in[i]); });
}

// ---- Chains: each result is the next step's input ------------------------------------------

template <class I>
void MultiplyChain(benchmark::State& state)
{
    const auto& m = I::rotations();
    zbench::Chain(state, kChain, m[0], [&](const typename I::M& r, size_t i) {
        return I::multiply(r, m[i % kMatrices]);
    });
}

// The chain on the right: each step applies a further transform in front (r = m * r).
template <class I>
void PremultiplyChain(benchmark::State& state)
{
    const auto& m = I::rotations();
    zbench::Chain(state, kChain, m[0], [&](const typename I::M& r, size_t i) {
        return I::multiply(m[i % kMatrices], r);
    });
}

template <class I>
void TransformChain(benchmark::State& state)
{
    const auto& m = I::rotations();
    zbench::Chain(state, kChain, I::vectors()[0], [&](const typename I::V& v, size_t i) {
        return I::transform(m[i % kMatrices], v);
    });
}

}  // namespace

ZBENCH_PEERS(Multiply, "matrix3_multiply", Ours, Glm, Eig);
ZBENCH_PEERS(Transform, "matrix3_transform_vector3", Ours, Glm, Eig);

ZBENCH_PEERS(MultiplyChain, "matrix3_multiply_chain", Ours, Glm, Eig);
ZBENCH_PEERS(PremultiplyChain, "matrix3_premultiply_chain", Ours, Glm, Eig);
ZBENCH_PEERS(TransformChain, "matrix3_transform_vector3_chain", Ours, Glm, Eig);

BENCHMARK_MAIN();
