#include "ZorvaneBase/Math/QorMatrix3.h"
#include "ZorvaneBase/Math/QorMatrix4.h"
#include "ZorvaneBase/Math/QorQuaternion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include "MathTestUtil.h"

using qor::Math;
using qor::Matrix3;
using qor::Matrix4;
using qor::Quaternion;
using qor::Radian;
using qor::Vector3;

namespace
{

using namespace zorvane_test;

// Opens the building blocks of the decompositions to the tests.
struct Matrix3Probe : Matrix3
{
    Matrix3Probe(const Matrix3& m) : Matrix3(m) {}
    using Matrix3::Bidiagonalize;
    using Matrix3::MaxCubicRoot;
    using Matrix3::QLAlgorithm;
    using Matrix3::Tridiagonal;
};

Matrix3 diag(double a, double b, double c)
{
    return Matrix3(a, 0, 0, 0, b, 0, 0, 0, c);
}

Matrix3 diag(const Vector3& v)
{
    return diag(v.x, v.y, v.z);
}

double maxAbs(const Matrix3& m)
{
    double r = 0.0;
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j)
            r = std::max(r, std::fabs(m[i][j]));
    return r;
}

void expectOrthogonal(const Matrix3& q, double tol)
{
    ExpectMatrixNear(q.Transpose() * q, Matrix3::IDENTITY, tol);
}

Matrix3 rotation(const Vector3& axis, double angle)
{
    Matrix3 r;
    r.FromAngleAxis(axis.normalisedCopy(), Radian(angle));
    return r;
}

// Eigenvalues of a symmetric matrix, ascending, by cyclic Jacobi rotations in long double: an
// independent reference for the eigen-solver, the singular values and the spectral norm.
std::array<double, 3> jacobiEigenvalues(const Matrix3& s)
{
    long double a[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            a[i][j] = s[i][j];
    for (int sweep = 0; sweep < 60; ++sweep)
        for (int p = 0; p < 2; ++p)
            for (int q = p + 1; q < 3; ++q)
            {
                if (a[p][q] == 0.0L)
                    continue;
                const long double theta = (a[q][q] - a[p][p]) / (2.0L * a[p][q]);
                const long double t = (theta >= 0 ? 1.0L : -1.0L) /
                                      (std::fabs(theta) + std::sqrt(theta * theta + 1.0L));
                const long double c = 1.0L / std::sqrt(t * t + 1.0L), sn = t * c;
                for (int k = 0; k < 3; ++k)
                {
                    const long double kp = a[k][p], kq = a[k][q];
                    a[k][p] = c * kp - sn * kq;
                    a[k][q] = sn * kp + c * kq;
                }
                for (int k = 0; k < 3; ++k)
                {
                    const long double pk = a[p][k], qk = a[q][k];
                    a[p][k] = c * pk - sn * qk;
                    a[q][k] = sn * pk + c * qk;
                }
            }
    std::array<double, 3> ev = {double(a[0][0]), double(a[1][1]), double(a[2][2])};
    std::sort(ev.begin(), ev.end());
    return ev;
}

// Singular values, ascending, from the eigenvalues of M^T M.
std::array<double, 3> referenceSingularValues(const Matrix3& m)
{
    std::array<double, 3> ev = jacobiEigenvalues(m.Transpose() * m);
    for (double& e : ev)
        e = std::sqrt(std::max(e, 0.0));
    return ev;
}

// General matrices: full, rank-deficient-ish, badly scaled, with a negative determinant.
const Matrix3 kGeneral[] = {
    Matrix3(2.0, -1.0, 0.5, 3.0, 4.0, -2.0, 1.5, 0.25, 5.0),
    Matrix3(1, 2, 3, 4, 5, 6, 7, 8, 10),
    Matrix3(0.1, 7.0, -3.0, 2.5, 0.0, 1.0, -4.0, 0.3, 0.2),
    Matrix3(-3, 1, 1, 1, -3, 1, 1, 1, 5),
    Matrix3(1e3, 2.0, 0.0, 0.5, 1e-2, 3.0, 0.0, 4.0, 1.0),
    Matrix3(0.5, -0.25, 0.125, 0.75, 0.5, -1.0, 2.0, 1.0, 0.25),
};

// ---------------------------------------------------------------------------------------------
// QDU

TEST(QDUDecomposition, DiagonalScales)
{
    Matrix3 q;
    Vector3 d, u;
    diag(2, 3, 4).QDUDecomposition(q, d, u);
    // InvSqrt works in single precision: 1/3 is not a float, so the middle column is off.
    ExpectMatrixNear(q, Matrix3::IDENTITY, 1e-7);
    EXPECT_EQ(d.x, 2.0);
    EXPECT_NEAR(d.y, 3.0, 3e-7);
    EXPECT_EQ(d.z, 4.0);
    EXPECT_EQ(u, Vector3::ZERO);

    // Gram-Schmidt gives a reflection here; it is negated into a rotation, D takes the sign.
    diag(-1, 1, 1).QDUDecomposition(q, d, u);
    EXPECT_EQ(q, diag(1, -1, -1));
    EXPECT_EQ(d, Vector3(-1, -1, -1));
    EXPECT_EQ(u, Vector3::ZERO);
}

TEST(QDUDecomposition, RecoversRotationScaleAndShear)
{
    struct Case
    {
        Matrix3 rot;
        Vector3 scale;
        Vector3 shear;
    };
    const Case cases[] = {
        {rotation(Vector3(1, 2, 3), 0.9), Vector3(2, 0.5, 3), Vector3(0.3, -0.2, 0.7)},
        {rotation(Vector3(-1, 0.5, 0.2), 2.8), Vector3(1, 1, 1), Vector3(0, 0, 0)},
        {rotation(Vector3(0, 0, 1), -1.2), Vector3(4, 0.5, 2), Vector3(-0.5, 0, 0.8)},
    };
    for (const Case& c : cases)
    {
        const Matrix3 shear(1, c.shear.x, c.shear.y, 0, 1, c.shear.z, 0, 0, 1);
        const Matrix3 m = c.rot * diag(c.scale) * shear;
        Matrix3 q;
        Vector3 d, u;
        m.QDUDecomposition(q, d, u);
        ExpectMatrixNear(q, c.rot, 2e-6);
        EXPECT_NEAR(q.Determinant(), 1.0, 1e-6);
        EXPECT_NEAR((d - c.scale).length(), 0.0, 1e-5 * c.scale.length());
        EXPECT_NEAR((u - c.shear).length(), 0.0, 1e-5);
        const Matrix3 uMat(1, u.x, u.y, 0, 1, u.z, 0, 0, 1);
        ExpectMatrixNear(q * diag(d) * uMat, m, 1e-5 * maxAbs(m));
    }
}

TEST(QDUDecomposition, GeneralMatricesReconstructWithAProperRotation)
{
    for (const Matrix3& m : kGeneral)
    {
        Matrix3 q;
        Vector3 d, u;
        m.QDUDecomposition(q, d, u);
        // Classical Gram-Schmidt normalised in single precision: orthogonality degrades with
        // the conditioning of the columns (about 1e-5 for the worst matrix here).
        expectOrthogonal(q, 2e-5);
        EXPECT_GT(q.Determinant(), 0.0) << m;
        const Matrix3 uMat(1, u.x, u.y, 0, 1, u.z, 0, 0, 1);
        ExpectMatrixNear(q * diag(d) * uMat, m, 1e-5 * maxAbs(m));
    }
}

TEST(QDUDecomposition, TheRotationMayReplaceTheMatrixItself)
{
    const Matrix3 m = kGeneral[0];
    Matrix3 q;
    Vector3 d, u;
    m.QDUDecomposition(q, d, u);

    Matrix3 inPlace = m;
    Vector3 d2, u2;
    inPlace.QDUDecomposition(inPlace, d2, u2);
    EXPECT_EQ(inPlace, q);
    EXPECT_EQ(d2, d);
    EXPECT_EQ(u2, u);
}

TEST(QDUDecomposition, ScaleAndShearFromTheFinalRotation)
{
    // D is taken with the final (sign-corrected) columns of Q; the two shears of row 0 are
    // scaled by the one reciprocal of D[0], the last one is divided by D[1]. For these
    // matrices the other forms differ in the last bit; the last two have a negative
    // determinant, so Q is negated before D is taken.
    for (const Matrix3& m : {kGeneral[0], kGeneral[1], kGeneral[2]})
    {
        Matrix3 q;
        Vector3 d, u;
        m.QDUDecomposition(q, d, u);
        const Vector3 q0 = q.GetColumn(0), q1 = q.GetColumn(1), q2 = q.GetColumn(2);
        EXPECT_EQ(d.x, q0.dotProduct(m.GetColumn(0))) << m;
        EXPECT_EQ(d.y, q1.dotProduct(m.GetColumn(1))) << m;
        EXPECT_EQ(d.z, q2.dotProduct(m.GetColumn(2))) << m;
        const double invD0 = 1.0 / d.x;
        EXPECT_EQ(u.x, q0.dotProduct(m.GetColumn(1)) * invD0) << m;
        EXPECT_EQ(u.y, q0.dotProduct(m.GetColumn(2)) * invD0) << m;
        EXPECT_EQ(u.z, q1.dotProduct(m.GetColumn(2)) / d.y) << m;
    }
}

// ---------------------------------------------------------------------------------------------
// Singular values

TEST(SingularValueDecomposition, IdentityAndSignedDiagonal)
{
    Matrix3 l, r;
    Vector3 s;
    Matrix3::IDENTITY.SingularValueDecomposition(l, s, r);
    EXPECT_EQ(s, Vector3(1, 1, 1));
    expectOrthogonal(l, 0.0);
    expectOrthogonal(r, 0.0);
    EXPECT_EQ(l * diag(s) * r, Matrix3::IDENTITY);

    // Unsorted, in the order of the diagonal, signs moved into R.
    const Matrix3 m = diag(2, -3, 1);
    m.SingularValueDecomposition(l, s, r);
    EXPECT_EQ(s, Vector3(2, 3, 1));
    EXPECT_EQ(l * diag(s) * r, m);
}

TEST(SingularValueDecomposition, UpperBlockClosedForm)
{
    // Bidiagonal from the start with a12 = 0: the upper 2x2 closed form applies at once.
    const Matrix3 m(1, 1, 0, 0, 1, 0, 0, 0, 1);
    Matrix3 l, r;
    Vector3 s;
    m.SingularValueDecomposition(l, s, r);
    const double golden = (1.0 + std::sqrt(5.0)) / 2.0;
    EXPECT_NEAR(s.x, golden - 1.0, 1e-6);
    EXPECT_NEAR(s.y, golden, 1e-6);
    EXPECT_EQ(s.z, 1.0);
    expectOrthogonal(l, 1e-6);
    expectOrthogonal(r, 1e-6);
    ExpectMatrixNear(l * diag(s) * r, m, 1e-6);
}

TEST(SingularValueDecomposition, LowerBlockClosedForm)
{
    const Matrix3 m(2, 0, 0, 0, 1, 1, 0, 0, 1);
    Matrix3 l, r;
    Vector3 s;
    m.SingularValueDecomposition(l, s, r);
    const double golden = (1.0 + std::sqrt(5.0)) / 2.0;
    EXPECT_EQ(s.x, 2.0);
    // The two remaining values are golden and 1/golden, in whichever order the rotation gives.
    EXPECT_NEAR(std::max(s.y, s.z), golden, 1e-6);
    EXPECT_NEAR(std::min(s.y, s.z), golden - 1.0, 1e-6);
    ExpectMatrixNear(l * diag(s) * r, m, 1e-6);
}

TEST(SingularValueDecomposition, GeneralMatricesNeedSweepsAndReconstruct)
{
    for (const Matrix3& m : kGeneral)
    {
        // These are not close to bidiagonal-split after the reduction, so Golub-Kahan sweeps run.
        Matrix3 a = m, bl, br;
        Matrix3Probe::Bidiagonalize(a, bl, br);
        EXPECT_GT(std::fabs(a[0][1]),
                  Matrix3::msSvdEpsilon * (std::fabs(a[0][0]) + std::fabs(a[1][1])))
            << m;

        Matrix3 l, r;
        Vector3 s;
        m.SingularValueDecomposition(l, s, r);
        expectOrthogonal(l, 2e-6);
        expectOrthogonal(r, 2e-6);
        EXPECT_GE(s.x, 0.0);
        EXPECT_GE(s.y, 0.0);
        EXPECT_GE(s.z, 0.0);

        std::array<double, 3> got = {s.x, s.y, s.z};
        std::sort(got.begin(), got.end());
        const std::array<double, 3> ref = referenceSingularValues(m);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i], ref[i], 3e-4 * ref[2]) << m << " value " << i;

        Matrix3 back;
        back.SingularValueComposition(l, s, r);
        ExpectMatrixNear(back, m, 3e-4 * ref[2]);
    }
}

TEST(SingularValueDecomposition, NegligibleSuperdiagonalThreshold)
{
    // Upper bidiagonal inputs with a12 = 0: the reduction keeps every magnitude, so the first
    // test compares |a01| with msSvdEpsilon * (|a00| + |a11|) directly. When it passes the
    // diagonal is taken as it stands (a01 is dropped); otherwise the upper closed form runs and
    // the product reproduces the input to single precision.
    const double eps = Matrix3::msSvdEpsilon;
    struct Case
    {
        const char* name;
        double diagonal;  // a00 = a11
        double a01;
        bool dropped;
    };
    const Case cases[] = {
        // Exactly at the threshold: the test is inclusive.
        {"at threshold", 0.5, eps, true},
        // Between the threshold and what 1e-4 as an exact double would give.
        {"between float and double", 1.0, (eps + 1e-4) * 0.5 * 2.0, false},
        {"clearly above", 1.0, 0.01, false},
    };
    for (const Case& c : cases)
    {
        const Matrix3 m(c.diagonal, c.a01, 0, 0, c.diagonal, 0, 0, 0, 3);
        Matrix3 l, r;
        Vector3 s;
        m.SingularValueDecomposition(l, s, r);
        Matrix3 back;
        back.SingularValueComposition(l, s, r);
        if (c.dropped)
        {
            EXPECT_EQ(s, Vector3(c.diagonal, c.diagonal, 3)) << c.name;
            EXPECT_EQ(std::fabs(back[0][1]), 0.0) << c.name;
        }
        else
        {
            EXPECT_NE(s.x, s.y) << c.name;
            ExpectMatrixNear(back, m, 1e-7 * 3.0);
        }
    }
}

TEST(SingularValueDecomposition, ZeroMatrix)
{
    Matrix3 l, r;
    Vector3 s(7, 7, 7);
    Matrix3::ZERO.SingularValueDecomposition(l, s, r);
    EXPECT_EQ(s, Vector3::ZERO);
    EXPECT_EQ(l, Matrix3::IDENTITY);
    EXPECT_EQ(r, Matrix3::IDENTITY);
}

TEST(SingularValueDecomposition, WithoutConvergenceSTakesTheDiagonalReached)
{
    // NaN never passes the superdiagonal tests, so all passes run out. S must not keep what
    // the caller had in it.
    Matrix3 m = kGeneral[0];
    m[1][2] = std::numeric_limits<double>::quiet_NaN();
    Matrix3 l, r;
    Vector3 s(7, 7, 7);
    m.SingularValueDecomposition(l, s, r);
    EXPECT_TRUE(std::isnan(s.x));
    EXPECT_TRUE(std::isnan(s.y));
    EXPECT_TRUE(std::isnan(s.z));
}

TEST(Bidiagonalize, ReducesWithInputEqualToLAR)
{
    for (const Matrix3& m : kGeneral)
    {
        Matrix3 a = m, l, r;
        Matrix3Probe::Bidiagonalize(a, l, r);
        // Only the diagonal and superdiagonal carry the result.
        const Matrix3 bidiagonal(a[0][0], a[0][1], 0, 0, a[1][1], a[1][2], 0, 0, a[2][2]);
        expectOrthogonal(l, 1e-14);
        expectOrthogonal(r, 1e-14);
        ExpectMatrixNear(l * bidiagonal * r, m, 1e-13 * maxAbs(m));
    }
}

TEST(SingularValueComposition, ProductOfLScaledRowsOfR)
{
    // Permutations keep every product exact.
    const Matrix3 l(0, 1, 0, 0, 0, 1, 1, 0, 0);
    const Matrix3 r(0, 0, 1, 1, 0, 0, 0, 1, 0);
    Matrix3 m;
    m.SingularValueComposition(l, Vector3(2, 3, 5), r);
    EXPECT_EQ(m, Matrix3(3, 0, 0, 0, 5, 0, 0, 0, 2));

    const Matrix3 lr = rotation(Vector3(1, 1, 0), 0.4), rr = rotation(Vector3(0, 1, 2), -1.0);
    m.SingularValueComposition(lr, Vector3(1.5, 0.5, 2.5), rr);
    ExpectMatrixNear(m, lr * diag(1.5, 0.5, 2.5) * rr, 1e-15);
}

// ---------------------------------------------------------------------------------------------
// Symmetric eigen-solution

TEST(EigenSolveSymmetric, DiagonalKeepsItsOrder)
{
    double values[3];
    Vector3 vectors[3];
    diag(3, 1, 2).EigenSolveSymmetric(values, vectors);
    EXPECT_EQ(values[0], 3.0);
    EXPECT_EQ(values[1], 1.0);
    EXPECT_EQ(values[2], 2.0);
    EXPECT_EQ(vectors[0], Vector3::UNIT_X);
    EXPECT_EQ(vectors[1], Vector3::UNIT_Y);
    EXPECT_EQ(vectors[2], Vector3::UNIT_Z);
}

TEST(EigenSolveSymmetric, GeneralSymmetricMatrices)
{
    struct Case
    {
        Matrix3 m;
        double tol;  // relative to the largest entry
    };
    const Case cases[] = {
        {Matrix3(4, 1, 2, 1, 3, 0.5, 2, 0.5, 1), 1e-12},
        {Matrix3(2, -1, 0, -1, 2, -1, 0, -1, 2), 1e-12},
        {Matrix3(0, 0, 1, 0, 0, 0, 1, 0, 0), 1e-12},
        {Matrix3(5, 5, 5, 5, 5, 5, 5, 5, 5), 1e-12},  // repeated eigenvalue 0
        {Matrix3(1e4, 3, -2, 3, 1e-3, 7, -2, 7, -50), 1e-12},
        // A corner below EPSILON is treated as zero (no reflection): the error is of its size.
        {Matrix3(1, 2, 1e-8, 2, -3, 4, 1e-8, 4, 0.5), 1e-8},
    };
    for (const Case& c : cases)
    {
        const Matrix3& m = c.m;
        double values[3];
        Vector3 vectors[3];
        m.EigenSolveSymmetric(values, vectors);
        const double scale = maxAbs(m) * c.tol;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(vectors[i].length(), 1.0, 1e-12) << m;
            EXPECT_NEAR((m * vectors[i] - vectors[i] * values[i]).length(), 0.0, scale) << m;
        }
        // A right-handed system.
        EXPECT_NEAR(vectors[0].dotProduct(vectors[1].crossProduct(vectors[2])), 1.0, 1e-12) << m;

        std::array<double, 3> got = {values[0], values[1], values[2]};
        std::sort(got.begin(), got.end());
        const std::array<double, 3> ref = jacobiEigenvalues(m);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i], ref[i], scale) << m;
    }
}

TEST(Tridiagonal, ReflectsOnlyWhenTheCornerReachesEpsilon)
{
    const double below = std::nextafter(Matrix3::EPSILON, 0.0);
    Matrix3Probe small(Matrix3(1, 2, below, 2, 4, 5, below, 5, 6));
    double d[3], e[3];
    small.Tridiagonal(d, e);
    EXPECT_EQ(static_cast<const Matrix3&>(small), Matrix3::IDENTITY);
    EXPECT_EQ(d[0], 1.0);
    EXPECT_EQ(d[1], 4.0);
    EXPECT_EQ(d[2], 6.0);
    EXPECT_EQ(e[0], 2.0);
    EXPECT_EQ(e[1], 5.0);
    EXPECT_EQ(e[2], 0.0);

    const double eps = Matrix3::EPSILON;
    const Matrix3 input(1, 2, eps, 2, 4, 5, eps, 5, 6);
    Matrix3Probe at(input);
    at.Tridiagonal(d, e);
    const double len = std::sqrt(4.0 + eps * eps);
    const double b = 2.0 * (1.0 / len), c = eps * (1.0 / len);
    EXPECT_EQ(static_cast<const Matrix3&>(at), Matrix3(1, 0, 0, 0, b, c, 0, c, -b));
    EXPECT_EQ(e[0], len);
    EXPECT_EQ(e[2], 0.0);
    // Q^T M Q is the tridiagonal form.
    const Matrix3 t = at.Transpose() * input * at;
    EXPECT_NEAR(t[1][1], d[1], 1e-14);
    EXPECT_NEAR(t[2][2], d[2], 1e-14);
    EXPECT_NEAR(t[1][2], e[1], 1e-14);
    EXPECT_NEAR(t[0][2], 0.0, 1e-14);
}

TEST(QLAlgorithm, ReportsFailureWhenAnIndexDoesNotConverge)
{
    Matrix3Probe q(Matrix3::IDENTITY);
    double d[3] = {1.0, std::numeric_limits<double>::quiet_NaN(), 2.0};
    double e[3] = {0.5, 0.5, 0.0};
    EXPECT_FALSE(q.QLAlgorithm(d, e));

    Matrix3Probe ok(Matrix3::IDENTITY);
    double d2[3] = {1.0, 2.0, 3.0};
    double e2[3] = {0.5, 0.25, 0.0};
    EXPECT_TRUE(ok.QLAlgorithm(d2, e2));
}

// ---------------------------------------------------------------------------------------------
// Spectral norm

TEST(SpectralNorm, ExactCases)
{
    EXPECT_EQ(diag(1, -5, 2).SpectralNorm(), 5.0);
    EXPECT_EQ(diag(2, 2, 1).SpectralNorm(), 2.0);  // repeated largest value
    // Every singular value equal: the triple-root branch with one third as a float.
    EXPECT_EQ(Matrix3::IDENTITY.SpectralNorm(), 1.0000000149011612);
    EXPECT_TRUE(std::isnan(Matrix3::ZERO.SpectralNorm()));
}

TEST(SpectralNorm, LargestSingularValue)
{
    struct Case
    {
        Matrix3 m;
        double norm;
    };
    const Case cases[] = {
        // M^T M has eigenvalues 0, 1, 2 and its cubic vanishes at 1: a start at 1 would stop
        // at the middle root.
        {Matrix3(0, 0, 0, 0, 0, 1, 1, 1, 0), std::sqrt(2.0)},
        {Matrix3(3, 1, 0, 1, 3, 0, 0, 0, 1), 4.0},
        {rotation(Vector3(1, -1, 2), 0.7) * diag(0.5, 3, 2), 3.0},
        {Matrix3(1, 1, 0, 0, 1, 0, 0, 0, 1), (1.0 + std::sqrt(5.0)) / 2.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.m.SpectralNorm(), c.norm, 1e-6 * c.norm) << c.m;

    for (const Matrix3& m : kGeneral)
    {
        const double ref = referenceSingularValues(m)[2];
        EXPECT_NEAR(m.SpectralNorm(), ref, 1e-6 * ref) << m;
    }
}

TEST(MaxCubicRoot, LargestRealRoot)
{
    // (x - 1)^3: triple root, returned as 3 times the float one third.
    double triple[3] = {-1, 3, -3};
    EXPECT_EQ(Matrix3Probe::MaxCubicRoot(triple), 1.0000000298023224);

    // x (x - 1)(x - 2): the cubic is 0 at 1, but the largest root is 2.
    double spread[3] = {0, 2, -3};
    EXPECT_NEAR(Matrix3Probe::MaxCubicRoot(spread), 2.0, 1e-6);

    // (x - 1)(x - 0.5)(x - 0.25): 1 is the largest root, found at once.
    double atOne[3] = {-0.125, 0.875, -1.75};
    EXPECT_EQ(Matrix3Probe::MaxCubicRoot(atOne), 1.0);

    // (x - 0.25)(x - 0.5)(x - 3): largest root above 1.
    double above[3] = {-0.375, 2.375, -3.75};
    EXPECT_NEAR(Matrix3Probe::MaxCubicRoot(above), 3.0, 1e-6);
}

// ---------------------------------------------------------------------------------------------
// Transform decomposition

TEST(Matrix4Decomposition, TakesAMadeTransformApart)
{
    struct Case
    {
        Vector3 position;
        Vector3 scale;
        Quaternion orientation;
    };
    const Case cases[] = {
        {Vector3(1, -2, 3), Vector3(1, 1, 1), Quaternion::IDENTITY},
        {Vector3(0.5, 10, -7.25), Vector3(2, 3, 4),
         Quaternion(Radian(0.8), Vector3(1, 2, 2) / 3.0)},
        {Vector3(-100, 0, 1e-3), Vector3(0.1, 5, 0.5),
         Quaternion(Radian(3.0), Vector3(0, -0.6, 0.8))},
        {Vector3(0, 0, 0), Vector3(7, 7, 7), Quaternion(Radian(-1.4), Vector3::UNIT_Y)},
    };
    for (const Case& c : cases)
    {
        Matrix4 t;
        t.makeTransform(c.position, c.scale, c.orientation);
        Vector3 position, scale;
        Quaternion orientation;
        t.decomposition(position, scale, orientation);
        EXPECT_EQ(position, c.position);
        EXPECT_NEAR(scale.x, c.scale.x, 1e-6 * c.scale.x);
        EXPECT_NEAR(scale.y, c.scale.y, 1e-6 * c.scale.y);
        EXPECT_NEAR(scale.z, c.scale.z, 1e-6 * c.scale.z);
        // The same rotation: q or -q.
        EXPECT_NEAR(std::fabs(orientation.Dot(c.orientation)), 1.0, 1e-6);
    }
}

TEST(Matrix4Decomposition, IgnoresTheLastRowAndDropsShear)
{
    // A sheared block: the shear is discarded, scale and rotation come from the QDU factors.
    Matrix4 t(2, 1, 0, 4, 0, 3, 0, 5, 0, 0, 1, 6, 9, 9, 9, 9);
    Vector3 position, scale;
    Quaternion orientation;
    t.decomposition(position, scale, orientation);
    EXPECT_EQ(position, Vector3(4, 5, 6));
    EXPECT_NEAR(scale.x, 2.0, 1e-6);
    EXPECT_NEAR(scale.y, 3.0, 1e-6);
    EXPECT_NEAR(scale.z, 1.0, 1e-6);
    EXPECT_NEAR(std::fabs(orientation.w), 1.0, 1e-6);
}

}  // namespace
