// Quaternion against glm::dquat and Eigen::Quaterniond on the same data: products, rotation
// of vectors, slerp, nlerp and the conversions to and from rotation matrices. The products and
// the rotation of vectors are timed twice: over independent pairs (throughput) and in a chain
// where each result is the next one's input (latency: an accumulated spin, a bone hierarchy).

// Every loop of this program starts on the same boundary, so that the ratios compare the code
// and not where the linker happened to place each loop (these bodies are a few dozen
// instructions; placement alone moved single results by more than half).
#pragma GCC optimize("align-loops=64")

#include "ZorvaneBase/Math/QorQuaternion.h"

#include <benchmark/benchmark.h>

#include "BenchUtil.h"

#include <Eigen/Geometry>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstddef>
#include <vector>

namespace
{

constexpr size_t kCount = 256;
constexpr size_t kChain = 4096;

// Deterministic values in [-1, 1].
double Value(size_t i)
{
    return std::sin(double(i) * 0.7311 + 0.25);
}

struct Data
{
    std::vector<qor::Quaternion> ours;
    std::vector<glm::dquat> glm;
    std::vector<Eigen::Quaterniond> eigen;
    std::vector<qor::Vector3> oursVec;
    std::vector<glm::dvec3> glmVec;
    std::vector<Eigen::Vector3d> eigenVec;
    std::vector<qor::Matrix3> oursMat;
    std::vector<glm::dmat3> glmMat;
    std::vector<Eigen::Matrix3d> eigenMat;
    std::vector<double> t;

    Data()
    {
        for (size_t k = 0; k < kCount; ++k)
        {
            // Unit quaternions spread over all signs, so the matrices reach every branch of
            // the matrix-to-quaternion conversion.
            qor::Quaternion q(Value(4 * k), Value(4 * k + 1), Value(4 * k + 2), Value(4 * k + 3));
            q.normalise();
            ours.push_back(q);
            glm.push_back(glm::dquat(q.w, q.x, q.y, q.z));
            eigen.push_back(Eigen::Quaterniond(q.w, q.x, q.y, q.z));

            const double vx = Value(7 * k + 1) * 3.0, vy = Value(7 * k + 2) * 3.0, vz = Value(7 * k + 3);
            oursVec.push_back(qor::Vector3(vx, vy, vz));
            glmVec.push_back(glm::dvec3(vx, vy, vz));
            eigenVec.push_back(Eigen::Vector3d(vx, vy, vz));

            qor::Matrix3 m;
            q.ToRotationMatrix(m);
            oursMat.push_back(m);
            glm::dmat3 g;
            Eigen::Matrix3d e;
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                {
                    g[c][r] = m[size_t(r)][size_t(c)];  // glm indexes column first
                    e(r, c) = m[size_t(r)][size_t(c)];
                }
            glmMat.push_back(g);
            eigenMat.push_back(e);

            t.push_back(0.5 + 0.5 * Value(11 * k));
        }
    }
};

const Data& Input()
{
    static const Data d;
    return d;
}

size_t Next(size_t i)
{
    return (i + 1) % kCount;
}

// ---- Quaternion x Quaternion --------------------------------------------------------------

void BM_MultiplyOurs(benchmark::State& state)
{
    const auto& q = Input().ours;
    zbench::Generate<qor::Quaternion>(state, kCount, [&](size_t i) { return q[i] * q[Next(i)]; });
}

void BM_MultiplyGlm(benchmark::State& state)
{
    const auto& q = Input().glm;
    zbench::Generate<glm::dquat>(state, kCount, [&](size_t i) { return q[i] * q[Next(i)]; });
}

void BM_MultiplyEigen(benchmark::State& state)
{
    const auto& q = Input().eigen;
    zbench::Generate<Eigen::Quaterniond>(state, kCount, [&](size_t i) { return q[i] * q[Next(i)]; });
}

// ---- Quaternion x Vector3 -----------------------------------------------------------------

void BM_RotateOurs(benchmark::State& state)
{
    const auto& q = Input().ours;
    const auto& v = Input().oursVec;
    zbench::Generate<qor::Vector3>(state, kCount, [&](size_t i) { return q[i] * v[i]; });
}

void BM_RotateGlm(benchmark::State& state)
{
    const auto& q = Input().glm;
    const auto& v = Input().glmVec;
    zbench::Generate<glm::dvec3>(state, kCount, [&](size_t i) { return q[i] * v[i]; });
}

void BM_RotateEigen(benchmark::State& state)
{
    const auto& q = Input().eigen;
    const auto& v = Input().eigenVec;
    zbench::Generate<Eigen::Vector3d>(state, kCount, [&](size_t i) -> Eigen::Vector3d { return q[i] * v[i]; });
}

// ---- Chains: each result is the next step's input ------------------------------------------

void BM_MultiplyChainOurs(benchmark::State& state)
{
    const auto& q = Input().ours;
    zbench::Chain(state, kChain, q[0], [&](const qor::Quaternion& r, size_t i) { return r * q[i % kCount]; });
}

void BM_MultiplyChainGlm(benchmark::State& state)
{
    const auto& q = Input().glm;
    zbench::Chain(state, kChain, q[0], [&](const glm::dquat& r, size_t i) { return r * q[i % kCount]; });
}

void BM_MultiplyChainEigen(benchmark::State& state)
{
    const auto& q = Input().eigen;
    zbench::Chain(state, kChain, q[0], [&](const Eigen::Quaterniond& r, size_t i) -> Eigen::Quaterniond {
        return r * q[i % kCount];
    });
}

void BM_RotateChainOurs(benchmark::State& state)
{
    const auto& q = Input().ours;
    zbench::Chain(state, kChain, Input().oursVec[0],
                  [&](const qor::Vector3& v, size_t i) { return q[i % kCount] * v; });
}

void BM_RotateChainGlm(benchmark::State& state)
{
    const auto& q = Input().glm;
    zbench::Chain(state, kChain, Input().glmVec[0],
                  [&](const glm::dvec3& v, size_t i) { return q[i % kCount] * v; });
}

void BM_RotateChainEigen(benchmark::State& state)
{
    const auto& q = Input().eigen;
    zbench::Chain(state, kChain, Input().eigenVec[0],
                  [&](const Eigen::Vector3d& v, size_t i) -> Eigen::Vector3d { return q[i % kCount] * v; });
}

// ---- Slerp (shortest arc, as both peers do) -----------------------------------------------

void BM_SlerpOurs(benchmark::State& state)
{
    const auto& q = Input().ours;
    const auto& t = Input().t;
    zbench::Generate<qor::Quaternion>(state, kCount, [&](size_t i) {
        return qor::Quaternion::Slerp(t[i], q[i], q[Next(i)], true);
    });
}

void BM_SlerpGlm(benchmark::State& state)
{
    const auto& q = Input().glm;
    const auto& t = Input().t;
    zbench::Generate<glm::dquat>(state, kCount, [&](size_t i) { return glm::slerp(q[i], q[Next(i)], t[i]); });
}

void BM_SlerpEigen(benchmark::State& state)
{
    const auto& q = Input().eigen;
    const auto& t = Input().t;
    zbench::Generate<Eigen::Quaterniond>(state, kCount, [&](size_t i) { return q[i].slerp(t[i], q[Next(i)]); });
}

// ---- nlerp (shortest arc) -----------------------------------------------------------------
// Neither peer has a named nlerp; each gets the same blend, sign test and normalisation written
// with its own operations.

void BM_NlerpOurs(benchmark::State& state)
{
    const auto& q = Input().ours;
    const auto& t = Input().t;
    zbench::Generate<qor::Quaternion>(state, kCount, [&](size_t i) {
        return qor::Quaternion::nlerp(t[i], q[i], q[Next(i)], true);
    });
}

void BM_NlerpGlm(benchmark::State& state)
{
    const auto& q = Input().glm;
    const auto& t = Input().t;
    zbench::Generate<glm::dquat>(state, kCount, [&](size_t i) {
        const glm::dquat& p = q[i];
        const glm::dquat r = glm::dot(p, q[Next(i)]) < 0.0 ? -q[Next(i)] : q[Next(i)];
        return glm::normalize(p + (r - p) * t[i]);
    });
}

void BM_NlerpEigen(benchmark::State& state)
{
    const auto& q = Input().eigen;
    const auto& t = Input().t;
    zbench::Generate<Eigen::Quaterniond>(state, kCount, [&](size_t i) {
        const Eigen::Vector4d p = q[i].coeffs();
        const Eigen::Vector4d r = q[i].dot(q[Next(i)]) < 0.0 ? Eigen::Vector4d(-q[Next(i)].coeffs())
                                                             : q[Next(i)].coeffs();
        return Eigen::Quaterniond(Eigen::Vector4d((p + (r - p) * t[i]).normalized()));
    });
}

// ---- ToRotationMatrix ---------------------------------------------------------------------

void BM_ToMatrixOurs(benchmark::State& state)
{
    const auto& q = Input().ours;
    zbench::Generate<qor::Matrix3>(state, kCount, [&](size_t i) {
        qor::Matrix3 m;
        q[i].ToRotationMatrix(m);
        return m;
    });
}

void BM_ToMatrixGlm(benchmark::State& state)
{
    const auto& q = Input().glm;
    zbench::Generate<glm::dmat3>(state, kCount, [&](size_t i) { return glm::mat3_cast(q[i]); });
}

void BM_ToMatrixEigen(benchmark::State& state)
{
    const auto& q = Input().eigen;
    zbench::Generate<Eigen::Matrix3d>(state, kCount, [&](size_t i) { return q[i].toRotationMatrix(); });
}

// ---- FromRotationMatrix -------------------------------------------------------------------

void BM_FromMatrixOurs(benchmark::State& state)
{
    const auto& m = Input().oursMat;
    zbench::Generate<qor::Quaternion>(state, kCount, [&](size_t i) {
        qor::Quaternion q;
        q.FromRotationMatrix(m[i]);
        return q;
    });
}

void BM_FromMatrixGlm(benchmark::State& state)
{
    const auto& m = Input().glmMat;
    zbench::Generate<glm::dquat>(state, kCount, [&](size_t i) { return glm::quat_cast(m[i]); });
}

void BM_FromMatrixEigen(benchmark::State& state)
{
    const auto& m = Input().eigenMat;
    zbench::Generate<Eigen::Quaterniond>(state, kCount, [&](size_t i) { return Eigen::Quaterniond(m[i]); });
}

}  // namespace

BENCHMARK(BM_MultiplyOurs)->Name("quaternion_multiply:zorvane");
BENCHMARK(BM_MultiplyGlm)->Name("quaternion_multiply:glm");
BENCHMARK(BM_MultiplyEigen)->Name("quaternion_multiply:eigen");
BENCHMARK(BM_RotateOurs)->Name("quaternion_rotate_vector3:zorvane");
BENCHMARK(BM_RotateGlm)->Name("quaternion_rotate_vector3:glm");
BENCHMARK(BM_RotateEigen)->Name("quaternion_rotate_vector3:eigen");
BENCHMARK(BM_MultiplyChainOurs)->Name("quaternion_multiply_chain:zorvane");
BENCHMARK(BM_MultiplyChainGlm)->Name("quaternion_multiply_chain:glm");
BENCHMARK(BM_MultiplyChainEigen)->Name("quaternion_multiply_chain:eigen");
BENCHMARK(BM_RotateChainOurs)->Name("quaternion_rotate_vector3_chain:zorvane");
BENCHMARK(BM_RotateChainGlm)->Name("quaternion_rotate_vector3_chain:glm");
BENCHMARK(BM_RotateChainEigen)->Name("quaternion_rotate_vector3_chain:eigen");
BENCHMARK(BM_SlerpOurs)->Name("quaternion_slerp:zorvane");
BENCHMARK(BM_SlerpGlm)->Name("quaternion_slerp:glm");
BENCHMARK(BM_SlerpEigen)->Name("quaternion_slerp:eigen");
BENCHMARK(BM_NlerpOurs)->Name("quaternion_nlerp:zorvane");
BENCHMARK(BM_NlerpGlm)->Name("quaternion_nlerp:glm");
BENCHMARK(BM_NlerpEigen)->Name("quaternion_nlerp:eigen");
BENCHMARK(BM_ToMatrixOurs)->Name("quaternion_to_rotation_matrix:zorvane");
BENCHMARK(BM_ToMatrixGlm)->Name("quaternion_to_rotation_matrix:glm");
BENCHMARK(BM_ToMatrixEigen)->Name("quaternion_to_rotation_matrix:eigen");
BENCHMARK(BM_FromMatrixOurs)->Name("quaternion_from_rotation_matrix:zorvane");
BENCHMARK(BM_FromMatrixGlm)->Name("quaternion_from_rotation_matrix:glm");
BENCHMARK(BM_FromMatrixEigen)->Name("quaternion_from_rotation_matrix:eigen");

BENCHMARK_MAIN();
