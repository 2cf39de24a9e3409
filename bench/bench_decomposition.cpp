// Matrix decompositions against their peers on the same data: Matrix4::decomposition against
// glm::decompose, the singular value decomposition against Eigen::JacobiSVD, and the symmetric
// eigen-solution against Eigen::SelfAdjointEigenSolver::computeDirect.

// Every loop of this program starts on the same boundary, so that the ratios compare the code
// and not where the linker happened to place each loop.
#pragma GCC optimize("align-loops=64")

#include "ZorvaneBase/Math/QorMatrix3.h"
#include "ZorvaneBase/Math/QorMatrix4.h"
#include "ZorvaneBase/Math/QorQuaternion.h"

#include <benchmark/benchmark.h>

#include "BenchUtil.h"

#include <Eigen/Dense>
#include <Eigen/SVD>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <cmath>
#include <cstddef>
#include <vector>

namespace
{

// Both input sets and all result arrays are sized from this count, so the index given to a timed
// lambda is valid in each of them.
constexpr size_t kMatrices = 256;

// Deterministic values in [-2, 2].
double Value(size_t i)
{
    // The result depends on i alone, with no generator state, so the order of calls does not
    // matter. Value(0) is 2 * sin(0.25), about 0.495.
    return std::sin(double(i) * 0.7311 + 0.25) * 2.0;
}

// Affine transforms made from a position, a positive scale and a rotation.
struct Transforms
{
    std::vector<qor::Matrix4> ours;
    // The same transforms as in ours, index for index. The member shares its name with the
    // namespace, but a name in front of :: is looked up only among namespaces and types, so
    // glm::dmat4 still works inside the struct.
    std::vector<glm::dmat4> glm;

    Transforms()
    {
        for (size_t k = 0; k < kMatrices; ++k)
        {
            // Each transform takes ten consecutive values: three for the position, three for the
            // scale and four for the quaternion. Matrix 1 therefore starts at Value(10).
            const qor::Vector3 position(Value(10 * k), Value(10 * k + 1), Value(10 * k + 2));
            // The offset of 2.5 moves the values from [-2, 2] to [0.5, 4.5], so no axis is
            // flattened or mirrored and the scale can be recovered from the matrix.
            const qor::Vector3 scale(2.5 + Value(10 * k + 3), 2.5 + Value(10 * k + 4),
                                     2.5 + Value(10 * k + 5));
            qor::Quaternion q(Value(10 * k + 6), Value(10 * k + 7), Value(10 * k + 8),
                              Value(10 * k + 9));
            // Four raw values do not have unit length, and only a unit quaternion stands for a
            // pure rotation.
            q.normalise();
            qor::Matrix4 m;
            m.makeTransform(position, scale, q);
            glm::dmat4 g;
            // The indices are swapped during the copy: row 0, column 3 of m lands in g[3][0]. A
            // straight copy would give glm the transposed matrix.
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    g[c][r] = m[size_t(r)][size_t(c)];  // glm indexes column first
            ours.push_back(m);
            glm.push_back(g);
        }
    }
};

// General 3x3 matrices and symmetric ones.
struct Blocks
{
    std::vector<qor::Matrix3> general, symmetric;
    std::vector<Eigen::Matrix3d> eigenGeneral, eigenSymmetric;

    Blocks()
    {
        for (size_t k = 0; k < kMatrices; ++k)
        {
            qor::Matrix3 g, s;
            for (size_t r = 0; r < 3; ++r)
                for (size_t c = 0; c < 3; ++c)
                {
                    // Nine values per matrix in row order. The added 1 shifts the diagonal to [-1,
                    // 3]; nothing here forces the matrix to be invertible.
                    g[r][c] = Value(9 * k + 3 * r + c) + (r == c ? 1.0 : 0.0);
                    // Ordering the indices makes both mirrored elements read the same value, so
                    // the symmetry is exact: (2, 0) and (0, 2) both give lo = 0, hi = 2 and
                    // Value(5000 + 9 * k + 2). The general matrices stop at index 2303, so
                    // starting at 5000 keeps the two sets apart.
                    const size_t lo = r < c ? r : c, hi = r < c ? c : r;
                    s[r][c] = Value(5000 + 9 * k + 3 * lo + hi);
                }
            Eigen::Matrix3d eg, es;
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                {
                    // Eigen's (row, column) access matches the order used above, so no swap is
                    // needed here.
                    eg(r, c) = g[size_t(r)][size_t(c)];
                    es(r, c) = s[size_t(r)][size_t(c)];
                }
            general.push_back(g);
            symmetric.push_back(s);
            eigenGeneral.push_back(eg);
            eigenSymmetric.push_back(es);
        }
    }
};

const Transforms& SharedTransforms()
{
    // Built on the first call and shared afterwards. The adapters fetch it before they enter
    // ForEach, so the construction stays outside the timed lambda.
    static const Transforms t;
    return t;
}

const Blocks& SharedBlocks()
{
    static const Blocks b;
    return b;
}

// ---- Ours and the peers ------------------------------------------------------------------
// Each adapter times the decompositions its library has over all the matrices, writing every
// result into arrays of its own types.

struct Ours
{
    static constexpr const char* name = "zorvane";

    static void decompose(benchmark::State& state)
    {
        const auto& in = SharedTransforms().ours;
        // The results are allocated up front, so the lambda only overwrites existing slots.
        std::vector<qor::Vector3> position(kMatrices), scale(kMatrices);
        std::vector<qor::Quaternion> orientation(kMatrices);
        zbench::ForEach(
            state, kMatrices,
            [&](size_t i) { in[i].decomposition(position[i], scale[i], orientation[i]); },
            position.data(), scale.data(), orientation.data());
    }

    static void svd(benchmark::State& state)
    {
        const auto& in = SharedBlocks().general;
        std::vector<qor::Matrix3> l(kMatrices), r(kMatrices);
        std::vector<qor::Vector3> s(kMatrices);
        zbench::ForEach(
            state, kMatrices, [&](size_t i) { in[i].SingularValueDecomposition(l[i], s[i], r[i]); },
            l.data(), s.data(), r.data());
    }

    static void eigenSymmetric(benchmark::State& state)
    {
        const auto& in = SharedBlocks().symmetric;
        std::vector<qor::Vector3> values(kMatrices);
        // Three vectors per matrix, stored one after another: matrix 2 owns the entries 6, 7 and
        // 8.
        std::vector<qor::Vector3> vectors(3 * kMatrices);
        zbench::ForEach(
            state, kMatrices,
            [&](size_t i) { in[i].EigenSolveSymmetric(values[i].ptr(), &vectors[3 * i]); },
            values.data(), vectors.data());
    }
};

struct Glm
{
    static constexpr const char* name = "glm";

    // glm also returns skew and perspective; they are part of its price.
    static void decompose(benchmark::State& state)
    {
        const auto& in = SharedTransforms().glm;
        std::vector<glm::dvec3> position(kMatrices), scale(kMatrices), skew(kMatrices);
        std::vector<glm::dvec4> perspective(kMatrices);
        std::vector<glm::dquat> orientation(kMatrices);
        zbench::ForEach(
            state, kMatrices,
            [&](size_t i) {
                // The order is scale, orientation, position, unlike our call. Scale and position
                // have the same type, so swapping them would still compile.
                glm::decompose(in[i], scale[i], orientation[i], position[i], skew[i],
                               perspective[i]);
            },
            position.data(), scale.data(), orientation.data(), skew.data(), perspective.data());
    }
};

struct Eig
{
    static constexpr const char* name = "eigen";

    static void svd(benchmark::State& state)
    {
        const auto& in = SharedBlocks().eigenGeneral;
        std::vector<Eigen::Matrix3d> u(kMatrices), v(kMatrices);
        std::vector<Eigen::Vector3d> s(kMatrices);
        // One solver serves all the matrices. Each compute overwrites its results, which is why
        // they are copied out inside the lambda.
        Eigen::JacobiSVD<Eigen::Matrix3d> svd;
        zbench::ForEach(
            state, kMatrices,
            [&](size_t i) {
                // Both flags are needed, because matrixU() and matrixV() are available only when
                // they were requested. Eigen returns V itself, not its transpose.
                svd.compute(in[i], Eigen::ComputeFullU | Eigen::ComputeFullV);
                u[i] = svd.matrixU();
                s[i] = svd.singularValues();
                v[i] = svd.matrixV();
            },
            u.data(), s.data(), v.data());
    }

    static void eigenSymmetric(benchmark::State& state)
    {
        const auto& in = SharedBlocks().eigenSymmetric;
        std::vector<Eigen::Vector3d> values(kMatrices);
        std::vector<Eigen::Matrix3d> vectors(kMatrices);
        Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> solver;
        zbench::ForEach(
            state, kMatrices,
            [&](size_t i) {
                // The closed-form solution for small matrices, not the iterative compute().
                // Eigenvectors are computed by default, as the call to eigenvectors() below
                // requires.
                solver.computeDirect(in[i]);
                values[i] = solver.eigenvalues();
                vectors[i] = solver.eigenvectors();
            },
            values.data(), vectors.data());
    }
};

}  // namespace

// Each row lists just the adapters that define the named member: Eig has no decompose, and Glm has
// neither svd nor eigenSymmetric.
ZBENCH_PEER_MEMBERS(decompose, "matrix4_decomposition", Ours, Glm);
ZBENCH_PEER_MEMBERS(svd, "matrix3_svd", Ours, Eig);
ZBENCH_PEER_MEMBERS(eigenSymmetric, "matrix3_eigen_symmetric", Ours, Eig);

BENCHMARK_MAIN();
