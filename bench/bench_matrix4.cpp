// Matrix4 against glm::dmat4 and Eigen (Matrix4d, Affine3d) on the same data: products,
// affine products, inverses and the affine transform of many points. The products and the
// affine transform are also timed in a chain where each result is the next one's input
// (latency), on rotations with translations so that the chains stay bounded.
#include "ZorvaneBase/Math/QorMatrix4.h"

#include <benchmark/benchmark.h>

#include "BenchUtil.h"

#include <Eigen/Dense>
#include <Eigen/Geometry>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include <cmath>
#include <cstddef>
#include <vector>

namespace
{

constexpr size_t kMatrices = 256;
constexpr size_t kPoints = 1000000;
constexpr size_t kChain = 4096;

// Deterministic values in [-2, 2].
double Value(size_t i)
{
    return std::sin(double(i) * 0.7311 + 0.25) * 2.0;
}

enum class Kind
{
    General,
    Affine,
    Rigid
};

// Row-major entries of matrix k; affine ones have an invertible rotation-scale block, rigid
// ones a rotation block and a translation.
void Entries(size_t k, Kind kind, double out[4][4])
{
    for (size_t r = 0; r < 4; ++r)
        for (size_t c = 0; c < 4; ++c)
            out[r][c] = Value(k * 16 + r * 4 + c) + (r == c ? 3.0 : 0.0);
    if (kind == Kind::Rigid)
    {
        qor::Quaternion q(Value(k * 7 + 90001), Value(k * 7 + 90002), Value(k * 7 + 90003),
                          Value(k * 7 + 90004));
        q.normalise();
        qor::Matrix3 rot;
        q.ToRotationMatrix(rot);
        for (size_t r = 0; r < 3; ++r)
        {
            for (size_t c = 0; c < 3; ++c)
                out[r][c] = rot[r][c];
            out[r][3] = Value(k * 7 + 90005 + r);
        }
    }
    if (kind != Kind::General)
    {
        out[3][0] = 0.0;
        out[3][1] = 0.0;
        out[3][2] = 0.0;
        out[3][3] = 1.0;
    }
}

struct Data
{
    std::vector<qor::Matrix4> ours;
    std::vector<glm::dmat4> glm;
    std::vector<Eigen::Matrix4d> eigen;
    std::vector<Eigen::Affine3d> eigenAffine;

    explicit Data(Kind kind)
    {
        for (size_t k = 0; k < kMatrices; ++k)
        {
            double e[4][4];
            Entries(k, kind, e);
            qor::Matrix4 m;
            glm::dmat4 g;
            Eigen::Matrix4d x;
            for (size_t r = 0; r < 4; ++r)
                for (size_t c = 0; c < 4; ++c)
                {
                    m[r][c] = e[r][c];
                    g[int(c)][int(r)] = e[r][c]; // glm indexes column first
                    x(int(r), int(c)) = e[r][c];
                }
            ours.push_back(m);
            glm.push_back(g);
            eigen.push_back(x);
            Eigen::Affine3d a;
            a.matrix() = x;
            eigenAffine.push_back(a);
        }
    }
};

const Data& General()
{
    static const Data d(Kind::General);
    return d;
}

const Data& Affine()
{
    static const Data d(Kind::Affine);
    return d;
}

const Data& Rigid()
{
    static const Data d(Kind::Rigid);
    return d;
}

// ---- Matrix4 x Matrix4 ----------------------------------------------------------------------

void BM_MultiplyOurs(benchmark::State& state)
{
    zbench::MapNeighbours<qor::Matrix4>(state, General().ours,
                                        [](const auto& a, const auto& b) { return a * b; });
}

void BM_MultiplyGlm(benchmark::State& state)
{
    // Column-vector convention in both: ours A·B is glm's A * B.
    zbench::MapNeighbours<glm::dmat4>(state, General().glm,
                                      [](const auto& a, const auto& b) { return a * b; });
}

void BM_MultiplyEigen(benchmark::State& state)
{
    zbench::MapNeighbours<Eigen::Matrix4d>(
        state, General().eigen, [](const auto& a, const auto& b) -> Eigen::Matrix4d { return a * b; });
}

// ---- concatenateAffine --------------------------------------------------------------------

void BM_ConcatAffineOurs(benchmark::State& state)
{
    zbench::MapNeighbours<qor::Matrix4>(
        state, Affine().ours, [](const auto& a, const auto& b) { return a.concatenateAffine(b); });
}

void BM_ConcatAffineGlm(benchmark::State& state)
{
    // glm has no affine product; the full product is its way to combine transforms.
    zbench::MapNeighbours<glm::dmat4>(state, Affine().glm,
                                      [](const auto& a, const auto& b) { return a * b; });
}

void BM_ConcatAffineEigen(benchmark::State& state)
{
    zbench::MapNeighbours<Eigen::Affine3d>(
        state, Affine().eigenAffine, [](const auto& a, const auto& b) -> Eigen::Affine3d { return a * b; });
}

// ---- inverse ------------------------------------------------------------------------------

void BM_InverseOurs(benchmark::State& state)
{
    zbench::Map<qor::Matrix4>(state, General().ours, [](const auto& m) { return m.inverse(); });
}

void BM_InverseGlm(benchmark::State& state)
{
    zbench::Map<glm::dmat4>(state, General().glm, [](const auto& m) { return glm::inverse(m); });
}

void BM_InverseEigen(benchmark::State& state)
{
    zbench::Map<Eigen::Matrix4d>(state, General().eigen,
                                 [](const auto& m) -> Eigen::Matrix4d { return m.inverse(); });
}

// ---- inverseAffine ------------------------------------------------------------------------

void BM_InverseAffineOurs(benchmark::State& state)
{
    zbench::Map<qor::Matrix4>(state, Affine().ours, [](const auto& m) { return m.inverseAffine(); });
}

void BM_InverseAffineGlm(benchmark::State& state)
{
    zbench::Map<glm::dmat4>(state, Affine().glm, [](const auto& m) { return glm::affineInverse(m); });
}

void BM_InverseAffineEigen(benchmark::State& state)
{
    zbench::Map<Eigen::Affine3d>(state, Affine().eigenAffine,
                                 [](const auto& m) -> Eigen::Affine3d { return m.inverse(Eigen::Affine); });
}

// ---- transformAffine over many points ------------------------------------------------------

struct Points
{
    std::vector<qor::Vector3> ours;
    std::vector<glm::dvec3> glm;
    std::vector<Eigen::Vector3d> eigen;

    Points() : ours(kPoints), glm(kPoints), eigen(kPoints)
    {
        for (size_t i = 0; i < kPoints; ++i)
        {
            const double x = Value(3 * i), y = Value(3 * i + 1), z = Value(3 * i + 2);
            ours[i] = qor::Vector3(x, y, z);
            glm[i] = glm::dvec3(x, y, z);
            eigen[i] = Eigen::Vector3d(x, y, z);
        }
    }
};

const Points& SharedPoints()
{
    static const Points p;
    return p;
}

void BM_TransformAffineOurs(benchmark::State& state)
{
    const qor::Matrix4 m = Affine().ours[0];
    zbench::Map<qor::Vector3>(state, SharedPoints().ours,
                              [&m](const auto& p) { return m.transformAffine(p); });
}

void BM_TransformAffineGlm(benchmark::State& state)
{
    const glm::dmat4 m = Affine().glm[0];
    zbench::Map<glm::dvec3>(state, SharedPoints().glm,
                            [&m](const auto& p) { return glm::dvec3(m * glm::dvec4(p, 1.0)); });
}

void BM_TransformAffineEigen(benchmark::State& state)
{
    const Eigen::Affine3d m = Affine().eigenAffine[0];
    zbench::Map<Eigen::Vector3d>(state, SharedPoints().eigen,
                                 [&m](const auto& p) -> Eigen::Vector3d { return m * p; });
}

// ---- Chains: each result is the next step's input ------------------------------------------

void BM_MultiplyChainOurs(benchmark::State& state)
{
    const auto& m = Rigid().ours;
    zbench::Chain(state, kChain, m[0], [&](const qor::Matrix4& r, size_t i) { return r * m[i % kMatrices]; });
}

void BM_MultiplyChainGlm(benchmark::State& state)
{
    const auto& m = Rigid().glm;
    zbench::Chain(state, kChain, m[0], [&](const glm::dmat4& r, size_t i) { return r * m[i % kMatrices]; });
}

void BM_MultiplyChainEigen(benchmark::State& state)
{
    const auto& m = Rigid().eigen;
    zbench::Chain(state, kChain, m[0],
                  [&](const Eigen::Matrix4d& r, size_t i) -> Eigen::Matrix4d { return r * m[i % kMatrices]; });
}

// The chain on the right: each step applies a further transform in front (r = m * r).
void BM_PremultiplyChainOurs(benchmark::State& state)
{
    const auto& m = Rigid().ours;
    zbench::Chain(state, kChain, m[0], [&](const qor::Matrix4& r, size_t i) { return m[i % kMatrices] * r; });
}

void BM_PremultiplyChainGlm(benchmark::State& state)
{
    const auto& m = Rigid().glm;
    zbench::Chain(state, kChain, m[0], [&](const glm::dmat4& r, size_t i) { return m[i % kMatrices] * r; });
}

void BM_PremultiplyChainEigen(benchmark::State& state)
{
    const auto& m = Rigid().eigen;
    zbench::Chain(state, kChain, m[0],
                  [&](const Eigen::Matrix4d& r, size_t i) -> Eigen::Matrix4d { return m[i % kMatrices] * r; });
}

void BM_ConcatAffineChainOurs(benchmark::State& state)
{
    const auto& m = Rigid().ours;
    zbench::Chain(state, kChain, m[0],
                  [&](const qor::Matrix4& r, size_t i) { return r.concatenateAffine(m[i % kMatrices]); });
}

void BM_ConcatAffineChainGlm(benchmark::State& state)
{
    const auto& m = Rigid().glm;
    zbench::Chain(state, kChain, m[0], [&](const glm::dmat4& r, size_t i) { return r * m[i % kMatrices]; });
}

void BM_ConcatAffineChainEigen(benchmark::State& state)
{
    const auto& m = Rigid().eigenAffine;
    zbench::Chain(state, kChain, m[0],
                  [&](const Eigen::Affine3d& r, size_t i) -> Eigen::Affine3d { return r * m[i % kMatrices]; });
}

void BM_TransformAffineChainOurs(benchmark::State& state)
{
    const auto& m = Rigid().ours;
    zbench::Chain(state, kChain, SharedPoints().ours[0],
                  [&](const qor::Vector3& p, size_t i) { return m[i % kMatrices].transformAffine(p); });
}

void BM_TransformAffineChainGlm(benchmark::State& state)
{
    const auto& m = Rigid().glm;
    zbench::Chain(state, kChain, SharedPoints().glm[0], [&](const glm::dvec3& p, size_t i) {
        return glm::dvec3(m[i % kMatrices] * glm::dvec4(p, 1.0));
    });
}

void BM_TransformAffineChainEigen(benchmark::State& state)
{
    const auto& m = Rigid().eigenAffine;
    zbench::Chain(state, kChain, SharedPoints().eigen[0],
                  [&](const Eigen::Vector3d& p, size_t i) -> Eigen::Vector3d { return m[i % kMatrices] * p; });
}

}  // namespace

BENCHMARK(BM_MultiplyOurs)->Name("matrix4_multiply:zorvane");
BENCHMARK(BM_MultiplyGlm)->Name("matrix4_multiply:glm");
BENCHMARK(BM_MultiplyEigen)->Name("matrix4_multiply:eigen");
BENCHMARK(BM_ConcatAffineOurs)->Name("matrix4_concatenate_affine:zorvane");
BENCHMARK(BM_ConcatAffineGlm)->Name("matrix4_concatenate_affine:glm");
BENCHMARK(BM_ConcatAffineEigen)->Name("matrix4_concatenate_affine:eigen");
BENCHMARK(BM_InverseOurs)->Name("matrix4_inverse:zorvane");
BENCHMARK(BM_InverseGlm)->Name("matrix4_inverse:glm");
BENCHMARK(BM_InverseEigen)->Name("matrix4_inverse:eigen");
BENCHMARK(BM_InverseAffineOurs)->Name("matrix4_inverse_affine:zorvane");
BENCHMARK(BM_InverseAffineGlm)->Name("matrix4_inverse_affine:glm");
BENCHMARK(BM_InverseAffineEigen)->Name("matrix4_inverse_affine:eigen");
BENCHMARK(BM_TransformAffineOurs)->Name("matrix4_transform_affine_1e6:zorvane");
BENCHMARK(BM_TransformAffineGlm)->Name("matrix4_transform_affine_1e6:glm");
BENCHMARK(BM_TransformAffineEigen)->Name("matrix4_transform_affine_1e6:eigen");

BENCHMARK(BM_MultiplyChainOurs)->Name("matrix4_multiply_chain:zorvane");
BENCHMARK(BM_MultiplyChainGlm)->Name("matrix4_multiply_chain:glm");
BENCHMARK(BM_MultiplyChainEigen)->Name("matrix4_multiply_chain:eigen");
BENCHMARK(BM_PremultiplyChainOurs)->Name("matrix4_premultiply_chain:zorvane");
BENCHMARK(BM_PremultiplyChainGlm)->Name("matrix4_premultiply_chain:glm");
BENCHMARK(BM_PremultiplyChainEigen)->Name("matrix4_premultiply_chain:eigen");
BENCHMARK(BM_ConcatAffineChainOurs)->Name("matrix4_concatenate_affine_chain:zorvane");
BENCHMARK(BM_ConcatAffineChainGlm)->Name("matrix4_concatenate_affine_chain:glm");
BENCHMARK(BM_ConcatAffineChainEigen)->Name("matrix4_concatenate_affine_chain:eigen");
BENCHMARK(BM_TransformAffineChainOurs)->Name("matrix4_transform_affine_chain:zorvane");
BENCHMARK(BM_TransformAffineChainGlm)->Name("matrix4_transform_affine_chain:glm");
BENCHMARK(BM_TransformAffineChainEigen)->Name("matrix4_transform_affine_chain:eigen");

BENCHMARK_MAIN();
