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
                    g[int(c)][int(r)] = e[r][c];  // glm indexes column first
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

// Points for the affine transform.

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

// ---- The three libraries ----------------------------------------------------------------
// Each adapter gives its matrices of each kind, the affine form of them, its points, and the
// operations returning its own value types (Eigen's products are expressions until assigned
// to one). glm has no affine product: the full product is its way to combine transforms.

struct Ours
{
    static constexpr const char* name = "zorvane";
    using M = qor::Matrix4;
    using A = qor::Matrix4;
    using P = qor::Vector3;
    static const std::vector<M>& matrices(const Data& d) { return d.ours; }
    static const std::vector<A>& affines(const Data& d) { return d.ours; }
    static const std::vector<P>& points() { return SharedPoints().ours; }
    static M multiply(const M& a, const M& b) { return a * b; }
    static A concatenateAffine(const A& a, const A& b) { return a.concatenateAffine(b); }
    static M inverse(const M& m) { return m.inverse(); }
    static A inverseAffine(const A& m) { return m.inverseAffine(); }
    static P transformAffine(const A& m, const P& p) { return m.transformAffine(p); }
};

struct Glm
{
    static constexpr const char* name = "glm";
    using M = glm::dmat4;
    using A = glm::dmat4;
    using P = glm::dvec3;
    static const std::vector<M>& matrices(const Data& d) { return d.glm; }
    static const std::vector<A>& affines(const Data& d) { return d.glm; }
    static const std::vector<P>& points() { return SharedPoints().glm; }
    // Column-vector convention in both: ours A·B is glm's A * B.
    static M multiply(const M& a, const M& b) { return a * b; }
    static A concatenateAffine(const A& a, const A& b) { return a * b; }
    static M inverse(const M& m) { return glm::inverse(m); }
    static A inverseAffine(const A& m) { return glm::affineInverse(m); }
    static P transformAffine(const A& m, const P& p) { return glm::dvec3(m * glm::dvec4(p, 1.0)); }
};

struct Eig
{
    static constexpr const char* name = "eigen";
    using M = Eigen::Matrix4d;
    using A = Eigen::Affine3d;
    using P = Eigen::Vector3d;
    static const std::vector<M>& matrices(const Data& d) { return d.eigen; }
    static const std::vector<A>& affines(const Data& d) { return d.eigenAffine; }
    static const std::vector<P>& points() { return SharedPoints().eigen; }
    static M multiply(const M& a, const M& b) { return a * b; }
    static A concatenateAffine(const A& a, const A& b) { return a * b; }
    static M inverse(const M& m) { return m.inverse(); }
    static A inverseAffine(const A& m) { return m.inverse(Eigen::Affine); }
    static P transformAffine(const A& m, const P& p) { return m * p; }
};

// ---- Products, inverses and the affine transform of many points -----------------------------

template <class I>
void Multiply(benchmark::State& state)
{
    zbench::MapNeighbours<typename I::M>(
        state, I::matrices(General()),
        [](const auto& a, const auto& b) { return I::multiply(a, b); });
}

template <class I>
void ConcatAffine(benchmark::State& state)
{
    zbench::MapNeighbours<typename I::A>(
        state, I::affines(Affine()),
        [](const auto& a, const auto& b) { return I::concatenateAffine(a, b); });
}

template <class I>
void Inverse(benchmark::State& state)
{
    zbench::Map<typename I::M>(state, I::matrices(General()),
                               [](const auto& m) { return I::inverse(m); });
}

template <class I>
void InverseAffine(benchmark::State& state)
{
    zbench::Map<typename I::A>(state, I::affines(Affine()),
                               [](const auto& m) { return I::inverseAffine(m); });
}

template <class I>
void TransformAffine(benchmark::State& state)
{
    const typename I::A m = I::affines(Affine())[0];
    zbench::Map<typename I::P>(state, I::points(),
                               [&m](const auto& p) { return I::transformAffine(m, p); });
}

// ---- Chains: each result is the next step's input ------------------------------------------

template <class I>
void MultiplyChain(benchmark::State& state)
{
    const auto& m = I::matrices(Rigid());
    zbench::Chain(state, kChain, m[0], [&](const typename I::M& r, size_t i) {
        return I::multiply(r, m[i % kMatrices]);
    });
}

// The chain on the right: each step applies a further transform in front (r = m * r).
template <class I>
void PremultiplyChain(benchmark::State& state)
{
    const auto& m = I::matrices(Rigid());
    zbench::Chain(state, kChain, m[0], [&](const typename I::M& r, size_t i) {
        return I::multiply(m[i % kMatrices], r);
    });
}

template <class I>
void ConcatAffineChain(benchmark::State& state)
{
    const auto& m = I::affines(Rigid());
    zbench::Chain(state, kChain, m[0], [&](const typename I::A& r, size_t i) {
        return I::concatenateAffine(r, m[i % kMatrices]);
    });
}

template <class I>
void TransformAffineChain(benchmark::State& state)
{
    const auto& m = I::affines(Rigid());
    zbench::Chain(state, kChain, I::points()[0], [&](const typename I::P& p, size_t i) {
        return I::transformAffine(m[i % kMatrices], p);
    });
}

}  // namespace

ZBENCH_PEERS(Multiply, "matrix4_multiply", Ours, Glm, Eig);
ZBENCH_PEERS(ConcatAffine, "matrix4_concatenate_affine", Ours, Glm, Eig);
ZBENCH_PEERS(Inverse, "matrix4_inverse", Ours, Glm, Eig);
ZBENCH_PEERS(InverseAffine, "matrix4_inverse_affine", Ours, Glm, Eig);
ZBENCH_PEERS(TransformAffine, "matrix4_transform_affine_1e6", Ours, Glm, Eig);

ZBENCH_PEERS(MultiplyChain, "matrix4_multiply_chain", Ours, Glm, Eig);
ZBENCH_PEERS(PremultiplyChain, "matrix4_premultiply_chain", Ours, Glm, Eig);
ZBENCH_PEERS(ConcatAffineChain, "matrix4_concatenate_affine_chain", Ours, Glm, Eig);
ZBENCH_PEERS(TransformAffineChain, "matrix4_transform_affine_chain", Ours, Glm, Eig);

BENCHMARK_MAIN();
