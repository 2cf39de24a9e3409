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

            const double vx = Value(7 * k + 1) * 3.0, vy = Value(7 * k + 2) * 3.0,
                         vz = Value(7 * k + 3);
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

// ---- The three libraries ----------------------------------------------------------------
// Each adapter gives its quaternions, vectors and rotation matrices, and the operations
// returning its own value types.

struct Ours
{
    static constexpr const char* name = "zorvane";
    using Q = qor::Quaternion;
    using V = qor::Vector3;
    using M = qor::Matrix3;
    static const std::vector<Q>& quaternions() { return Input().ours; }
    static const std::vector<V>& vectors() { return Input().oursVec; }
    static const std::vector<M>& matrices() { return Input().oursMat; }
    static Q multiply(const Q& a, const Q& b) { return a * b; }
    static V rotate(const Q& q, const V& v) { return q * v; }
    static Q slerp(double t, const Q& p, const Q& q)
    {
        return qor::Quaternion::Slerp(t, p, q, true);
    }
    static Q nlerp(double t, const Q& p, const Q& q)
    {
        return qor::Quaternion::nlerp(t, p, q, true);
    }
    static M toMatrix(const Q& q)
    {
        qor::Matrix3 m;
        q.ToRotationMatrix(m);
        return m;
    }
    static Q fromMatrix(const M& m)
    {
        qor::Quaternion q;
        q.FromRotationMatrix(m);
        return q;
    }
};

// Neither peer has a named nlerp; each gets the same blend, sign test and normalisation written
// with its own operations.

struct Glm
{
    static constexpr const char* name = "glm";
    using Q = glm::dquat;
    using V = glm::dvec3;
    using M = glm::dmat3;
    static const std::vector<Q>& quaternions() { return Input().glm; }
    static const std::vector<V>& vectors() { return Input().glmVec; }
    static const std::vector<M>& matrices() { return Input().glmMat; }
    static Q multiply(const Q& a, const Q& b) { return a * b; }
    static V rotate(const Q& q, const V& v) { return q * v; }
    static Q slerp(double t, const Q& p, const Q& q) { return glm::slerp(p, q, t); }
    static Q nlerp(double t, const Q& p, const Q& q)
    {
        const glm::dquat r = glm::dot(p, q) < 0.0 ? -q : q;
        return glm::normalize(p + (r - p) * t);
    }
    static M toMatrix(const Q& q) { return glm::mat3_cast(q); }
    static Q fromMatrix(const M& m) { return glm::quat_cast(m); }
};

struct Eig
{
    static constexpr const char* name = "eigen";
    using Q = Eigen::Quaterniond;
    using V = Eigen::Vector3d;
    using M = Eigen::Matrix3d;
    static const std::vector<Q>& quaternions() { return Input().eigen; }
    static const std::vector<V>& vectors() { return Input().eigenVec; }
    static const std::vector<M>& matrices() { return Input().eigenMat; }
    static Q multiply(const Q& a, const Q& b) { return a * b; }
    static V rotate(const Q& q, const V& v) { return q * v; }
    static Q slerp(double t, const Q& p, const Q& q) { return p.slerp(t, q); }
    static Q nlerp(double t, const Q& p, const Q& q)
    {
        const Eigen::Vector4d a = p.coeffs();
        const Eigen::Vector4d r = p.dot(q) < 0.0 ? Eigen::Vector4d(-q.coeffs()) : q.coeffs();
        return Eigen::Quaterniond(Eigen::Vector4d((a + (r - a) * t).normalized()));
    }
    static M toMatrix(const Q& q) { return q.toRotationMatrix(); }
    static Q fromMatrix(const M& m) { return Eigen::Quaterniond(m); }
};

// ---- Quaternion x Quaternion and Quaternion x Vector3 --------------------------------------

template <class I>
void Multiply(benchmark::State& state)
{
    const auto& q = I::quaternions();
    zbench::Generate<typename I::Q>(state, kCount,
                                    [&](size_t i) { return I::multiply(q[i], q[Next(i)]); });
}

template <class I>
void Rotate(benchmark::State& state)
{
    const auto& q = I::quaternions();
    const auto& v = I::vectors();
    zbench::Generate<typename I::V>(state, kCount, [&](size_t i) { return I::rotate(q[i], v[i]); });
}

// ---- Chains: each result is the next step's input ------------------------------------------

template <class I>
void MultiplyChain(benchmark::State& state)
{
    const auto& q = I::quaternions();
    zbench::Chain(state, kChain, q[0],
                  [&](const typename I::Q& r, size_t i) { return I::multiply(r, q[i % kCount]); });
}

template <class I>
void RotateChain(benchmark::State& state)
{
    const auto& q = I::quaternions();
    zbench::Chain(state, kChain, I::vectors()[0],
                  [&](const typename I::V& v, size_t i) { return I::rotate(q[i % kCount], v); });
}

// ---- Slerp and nlerp (shortest arc, as both peers do) ---------------------------------------

template <class I>
void Slerp(benchmark::State& state)
{
    const auto& q = I::quaternions();
    const auto& t = Input().t;
    zbench::Generate<typename I::Q>(state, kCount,
                                    [&](size_t i) { return I::slerp(t[i], q[i], q[Next(i)]); });
}

template <class I>
void Nlerp(benchmark::State& state)
{
    const auto& q = I::quaternions();
    const auto& t = Input().t;
    zbench::Generate<typename I::Q>(state, kCount,
                                    [&](size_t i) { return I::nlerp(t[i], q[i], q[Next(i)]); });
}

// ---- Conversions to and from rotation matrices --------------------------------------------

template <class I>
void ToMatrix(benchmark::State& state)
{
    const auto& q = I::quaternions();
    zbench::Generate<typename I::M>(state, kCount, [&](size_t i) { return I::toMatrix(q[i]); });
}

template <class I>
void FromMatrix(benchmark::State& state)
{
    const auto& m = I::matrices();
    zbench::Generate<typename I::Q>(state, kCount, [&](size_t i) { return I::fromMatrix(m[i]); });
}

}  // namespace

ZBENCH_PEERS(Multiply, "quaternion_multiply", Ours, Glm, Eig);
ZBENCH_PEERS(Rotate, "quaternion_rotate_vector3", Ours, Glm, Eig);
ZBENCH_PEERS(MultiplyChain, "quaternion_multiply_chain", Ours, Glm, Eig);
ZBENCH_PEERS(RotateChain, "quaternion_rotate_vector3_chain", Ours, Glm, Eig);
ZBENCH_PEERS(Slerp, "quaternion_slerp", Ours, Glm, Eig);
ZBENCH_PEERS(Nlerp, "quaternion_nlerp", Ours, Glm, Eig);
ZBENCH_PEERS(ToMatrix, "quaternion_to_rotation_matrix", Ours, Glm, Eig);
ZBENCH_PEERS(FromMatrix, "quaternion_from_rotation_matrix", Ours, Glm, Eig);

BENCHMARK_MAIN();
