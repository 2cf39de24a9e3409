// Matrix4 against glm::dmat4 and Eigen (Matrix4d, Affine3d) on the same data: products,
// affine products, inverses and the affine transform of many points.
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

// Deterministic values in [-2, 2].
double Value(size_t i)
{
    return std::sin(double(i) * 0.7311 + 0.25) * 2.0;
}

// Row-major entries of matrix k; affine ones have an invertible rotation-scale block.
void Entries(size_t k, bool affine, double out[4][4])
{
    for (size_t r = 0; r < 4; ++r)
        for (size_t c = 0; c < 4; ++c)
            out[r][c] = Value(k * 16 + r * 4 + c) + (r == c ? 3.0 : 0.0);
    if (affine)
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

    explicit Data(bool affine)
    {
        for (size_t k = 0; k < kMatrices; ++k)
        {
            double e[4][4];
            Entries(k, affine, e);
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
    static const Data d(false);
    return d;
}

const Data& Affine()
{
    static const Data d(true);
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

BENCHMARK_MAIN();
