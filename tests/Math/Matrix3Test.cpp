#include "ZorvaneBase/Math/QorMatrix3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <locale>
#include <sstream>
#include <string>
#include <type_traits>
#include "MathTestUtil.h"

using qor::Degree;
using qor::Math;
using qor::Matrix3;
using qor::Radian;
using qor::Vector3;

namespace
{

using namespace zorvane_test;

// The constants are constant data.
static_assert(Matrix3::IDENTITY.m[1][1] == 1.0 && Matrix3::IDENTITY.m[1][2] == 0.0,
              "IDENTITY is constant-initialised");
static_assert(Matrix3::ZERO.m[2][2] == 0.0, "ZERO is constant-initialised");
static_assert(std::is_trivially_default_constructible<Matrix3>::value,
              "the default constructor does no work");
static_assert(
    std::is_same<std::remove_cv_t<decltype(Matrix3::msSvdMaxIterations)>, uint32_t>::value,
    "the pass count is an unsigned 32-bit value");

// A rotation about a coordinate axis, built through FromAngleAxis.
Matrix3 rotation(int axis, double angle)
{
    const Vector3 axes[3] = {Vector3::UNIT_X, Vector3::UNIT_Y, Vector3::UNIT_Z};
    Matrix3 r;
    r.FromAngleAxis(axes[axis], Radian(angle));
    return r;
}

const Matrix3 kGeneral(2.0, -1.0, 0.5, 3.0, 4.0, -2.0, 1.5, 0.25, 5.0);

// ---------------------------------------------------------------------------------------------

TEST(Matrix3Constants, ValuesAndSinglePrecisionTolerances)
{
    ExpectMatrixEq(Matrix3::IDENTITY, Matrix3(1, 0, 0, 0, 1, 0, 0, 0, 1));
    ExpectMatrixEq(Matrix3::ZERO, Matrix3(0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(Matrix3::EPSILON, 9.999999974752427e-07);
    EXPECT_EQ(Matrix3::msSvdEpsilon, 9.999999747378752e-05);
    EXPECT_EQ(Matrix3::msSvdMaxIterations, 32u);
}

TEST(Matrix3Access, ConstructorsRowsAndColumns)
{
    const double rows[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    const Matrix3 a(rows);
    const Matrix3 b(1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_EQ(a, b);
    EXPECT_EQ(b[0][1], 2.0);  // row 0, column 1
    EXPECT_EQ(b[2][0], 7.0);
    EXPECT_EQ(b.m[1][2], 6.0);
    EXPECT_EQ(b.GetColumn(1), Vector3(2, 5, 8));

    Matrix3 c = b;
    c.SetColumn(2, Vector3(-1, -2, -3));
    EXPECT_EQ(c, Matrix3(1, 2, -1, 4, 5, -2, 7, 8, -3));
    c[1][1] = 50.0;
    EXPECT_EQ(c.m[1][1], 50.0);

    Matrix3 axes;
    axes.FromAxes(Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(7, 8, 9));
    EXPECT_EQ(axes, b.Transpose());  // the vectors become columns

    Matrix3 s1 = b, s2 = Matrix3::IDENTITY;
    s1.swap(s2);
    EXPECT_EQ(s1, Matrix3::IDENTITY);
    EXPECT_EQ(s2, b);

    Matrix3 t;
    Matrix3::TensorProduct(Vector3(1, 2, 3), Vector3(4, 5, 6), t);
    EXPECT_EQ(t, Matrix3(4, 5, 6, 8, 10, 12, 12, 15, 18));
}

TEST(Matrix3Compare, ExactAndNaNAware)
{
    Matrix3 a = kGeneral;
    EXPECT_TRUE(a == kGeneral);
    EXPECT_FALSE(a != kGeneral);
    a[2][2] = std::nextafter(a[2][2], 10.0);
    EXPECT_FALSE(a == kGeneral);
    EXPECT_TRUE(a != kGeneral);
    Matrix3 n = Matrix3::IDENTITY;
    n[1][0] = std::nan("");
    EXPECT_FALSE(n == n);
    EXPECT_TRUE(n != n);
}

TEST(Matrix3Arithmetic, EntryWiseOperators)
{
    const Matrix3 a(1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_EQ(a + Matrix3::IDENTITY, Matrix3(2, 2, 3, 4, 6, 6, 7, 8, 10));
    EXPECT_EQ(a - Matrix3::IDENTITY, Matrix3(0, 2, 3, 4, 4, 6, 7, 8, 8));
    EXPECT_EQ(a * 2.0, Matrix3(2, 4, 6, 8, 10, 12, 14, 16, 18));
    EXPECT_EQ(2.0 * a, a * 2.0);
    EXPECT_EQ(-a, Matrix3(-1, -2, -3, -4, -5, -6, -7, -8, -9));

    // Unary minus flips the sign bit, so zeros become negative zeros.
    const Matrix3 negZero = -Matrix3::ZERO;
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            EXPECT_TRUE(std::signbit(negZero[r][c]));
}

TEST(Matrix3Products, MatrixProductOrderAndVectorSides)
{
    const Matrix3 a(1, 2, 3, 4, 5, 6, 7, 8, 10);
    const Matrix3 b(0, 1, 0, 0, 0, 1, 1, 0, 0);
    // result[r][c] = sum_k a[r][k] * b[k][c]: a * b permutes a's columns, b * a its rows.
    EXPECT_EQ(a * b, Matrix3(3, 1, 2, 6, 4, 5, 10, 7, 8));
    EXPECT_EQ(b * a, Matrix3(4, 5, 6, 7, 8, 10, 1, 2, 3));

    const Vector3 v(1, -2, 3);
    EXPECT_EQ(a * v, Vector3(1 - 4 + 9, 4 - 10 + 18, 7 - 16 + 30));
    // The vector on the left multiplies by the columns, i.e. applies the transpose.
    EXPECT_EQ(v * a, Vector3(1 - 8 + 21, 2 - 10 + 24, 3 - 12 + 30));
    EXPECT_EQ(v * a, a.Transpose() * v);

    // A rotation on the left of the vector rotates it; on the right it rotates back.
    const Matrix3 quarterZ(0, -1, 0, 1, 0, 0, 0, 0, 1);
    EXPECT_EQ(quarterZ * Vector3::UNIT_X, Vector3::UNIT_Y);
    EXPECT_EQ(Vector3::UNIT_X * quarterZ, Vector3::NEGATIVE_UNIT_Y);
}

// The matrix product entry by entry in the plain written order; the library computes several
// entries at once but must give the same bits, signed zeros included, any NaN for a NaN.
Matrix3 ReferenceProduct(const Matrix3& a, const Matrix3& b)
{
    Matrix3 p;
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            p[r][c] = a[r][0] * b[0][c] + a[r][1] * b[1][c] + a[r][2] * b[2][c];
    return p;
}

// The column-vector product in the plain written order.
Vector3 ReferenceTransform(const Matrix3& m, const Vector3& v)
{
    return Vector3(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                   m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                   m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z);
}

// A factor for a chain of products: mostly ordinary entries in [-1, 1), now and then a matrix
// with awkward ones.
Matrix3 ChainFactor(MathValues& source)
{
    const bool awkward = source.uniform() < -0.97;
    Matrix3 m;
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            m[r][c] = awkward ? source.next() : source.uniform();
    return m;
}

TEST(Matrix3Products, ProductsAreBitIdenticalToTheWrittenOrder)
{
    MathValues source(31);
    for (int n = 0; n < 300000; ++n)
    {
        const Matrix3 a = source.matrix3();
        const Matrix3 b = source.matrix3();
        const Vector3 v = source.vector();
        ASSERT_TRUE(SameBits(a * b, ReferenceProduct(a, b))) << "matrix, case " << n;
        ASSERT_TRUE(SameBits(a * a, ReferenceProduct(a, a))) << "square, case " << n;
        ASSERT_TRUE(SameBits(a * v, ReferenceTransform(a, v))) << "vector, case " << n;
    }
}

// Each result feeding the next product, from the left, from the right and from both sides in
// one step, and each transformed vector the next one's input: there the results stay in
// registers, and the bits must still be those of the written order.
TEST(Matrix3Products, ChainsAreBitIdenticalToTheWrittenOrder)
{
    MathValues source(32);
    for (int chain = 0; chain < 2000; ++chain)
    {
        const Matrix3 start = ChainFactor(source);
        Matrix3 left = start, right = start, expectedLeft = start, expectedRight = start;
        Matrix3 both = start, expectedBoth = start;
        Vector3 v =
            source.uniform() < -0.9 ? source.vector() : Vector3(source.uniform(), 1.0, -0.5);
        Vector3 expectedV = v;
        for (int step = 0; step < 48; ++step)
        {
            const Matrix3 m = ChainFactor(source);
            const Matrix3 n = ChainFactor(source);
            left = left * m;
            right = m * right;
            both = m * (both * n);
            v = m * v;
            expectedLeft = ReferenceProduct(expectedLeft, m);
            expectedRight = ReferenceProduct(m, expectedRight);
            expectedBoth = ReferenceProduct(m, ReferenceProduct(expectedBoth, n));
            expectedV = ReferenceTransform(m, expectedV);
        }
        ASSERT_TRUE(SameBits(left, expectedLeft)) << "r = r * m, chain " << chain;
        ASSERT_TRUE(SameBits(right, expectedRight)) << "r = m * r, chain " << chain;
        ASSERT_TRUE(SameBits(both, expectedBoth)) << "r = m * (r * n), chain " << chain;
        ASSERT_TRUE(SameBits(v, expectedV)) << "v = m * v, chain " << chain;
    }
}

// ---------------------------------------------------------------------------------------------

TEST(Matrix3Inverse, DeterminantAndRegularInverse)
{
    const Matrix3 d(2, 0, 0, 0, 3, 0, 0, 0, 4);
    EXPECT_EQ(d.Determinant(), 24.0);
    EXPECT_EQ(Matrix3(1, 2, 3, 4, 5, 6, 7, 8, 10).Determinant(), -3.0);

    Matrix3 out;
    ASSERT_TRUE(d.Inverse(out, 1e-6));
    EXPECT_EQ(out, Matrix3(0.5, 0, 0, 0, 1.0 / 3.0, 0, 0, 0, 0.25));

    ASSERT_TRUE(Matrix3::IDENTITY.Inverse(out, 1e-6));
    EXPECT_EQ(out, Matrix3::IDENTITY);

    ASSERT_TRUE(kGeneral.Inverse(out, 1e-6));
    ExpectMatrixNear(kGeneral * out, Matrix3::IDENTITY, 1e-15);
    ExpectMatrixNear(out * kGeneral, Matrix3::IDENTITY, 1e-15);
    ExpectMatrixEq(kGeneral.Inverse(1e-6), out);
}

TEST(Matrix3Inverse, ScalesTheAdjugateByOneReciprocal)
{
    // det = 3; the adjugate entry 5 gives 5 * (1/3), which differs from 5/3 in the last bit.
    const Matrix3 a(5, 1, 0, 2, 1, 0, 0, 0, 1);
    ASSERT_EQ(a.Determinant(), 3.0);
    Matrix3 out;
    ASSERT_TRUE(a.Inverse(out, 1e-6));
    EXPECT_EQ(out[1][1], 5.0 * (1.0 / 3.0));
    EXPECT_NE(out[1][1], 5.0 / 3.0);
}

TEST(Matrix3Inverse, SingularWithinTolerance)
{
    const Matrix3 singular(1, 2, 3, 2, 4, 6, 0, 0, 1);
    EXPECT_EQ(singular.Determinant(), 0.0);
    Matrix3 out = Matrix3::IDENTITY;
    EXPECT_FALSE(singular.Inverse(out, 1e-6));
    // out keeps the unscaled adjugate.
    EXPECT_EQ(out, Matrix3(4, -2, 0, -2, 1, 0, 0, 0, 0));
    // The one-argument form has no meaningful inverse to give and returns ZERO.
    EXPECT_EQ(singular.Inverse(1e-6), Matrix3::ZERO);

    // The tolerance is inclusive: |det| = 24 fails at 24 and passes just below.
    const Matrix3 d(2, 0, 0, 0, 3, 0, 0, 0, 4);
    EXPECT_FALSE(d.Inverse(out, 24.0));
    EXPECT_EQ(d.Inverse(24.0), Matrix3::ZERO);
    EXPECT_TRUE(d.Inverse(out, std::nextafter(24.0, 0.0)));
}

TEST(Matrix3Orthonormalize, GramSchmidtInSinglePrecision)
{
    // Column 0 keeps its direction; InvSqrt(2) is the single-precision 0.7071067690849304.
    Matrix3 a(1, 1, 0, 1, 0, 0, 0, 0.5, 3);
    a.Orthonormalize();
    EXPECT_EQ(a[0][0], 0.7071067690849304);
    EXPECT_EQ(a[1][0], 0.7071067690849304);
    EXPECT_EQ(a[2][0], 0.0);

    Matrix3 g = kGeneral;
    g.Orthonormalize();
    ExpectMatrixNear(g.Transpose() * g, Matrix3::IDENTITY, 3e-7);
    // Column 1 stays in the span of the first two input columns: it is orthogonal to their
    // normal.
    const Vector3 normal = kGeneral.GetColumn(0).crossProduct(kGeneral.GetColumn(1));
    EXPECT_NEAR(g.GetColumn(1).dotProduct(normal) / normal.length(), 0.0, 1e-6);
    EXPECT_GT(g.GetColumn(0).dotProduct(kGeneral.GetColumn(0)), 0.0);
}

// ---------------------------------------------------------------------------------------------

TEST(Matrix3AngleAxis, IdentityAndGenericRotation)
{
    Vector3 axis;
    Radian angle;
    Matrix3::IDENTITY.ToAngleAxis(axis, angle);
    EXPECT_EQ(angle.valueRadians(), 0.0);
    EXPECT_EQ(axis, Vector3::UNIT_X);

    Matrix3 q;
    q.FromAngleAxis(Vector3::UNIT_Z, Radian(Math::HALF_PI));
    ExpectMatrixNear(q, Matrix3(0, -1, 0, 1, 0, 0, 0, 0, 1), 1e-16);
    q.ToAngleAxis(axis, angle);
    EXPECT_NEAR(angle.valueRadians(), Math::HALF_PI, 1e-15);
    EXPECT_NEAR(axis.x, 0.0, 1e-15);
    EXPECT_NEAR(axis.y, 0.0, 1e-15);
    EXPECT_NEAR(axis.z, 1.0, 1e-15);

    // A unit axis off the coordinate axes round-trips; the degree form scales by fRad2Deg.
    const Vector3 n = Vector3(1, -2, 2) / 3.0;
    Matrix3 r;
    r.FromAngleAxis(n, Radian(1.1));
    ExpectMatrixNear(r.Transpose() * r, Matrix3::IDENTITY, 1e-15);
    EXPECT_NEAR((r * n - n).length(), 0.0, 1e-15);  // the axis is fixed
    r.ToAngleAxis(axis, angle);
    EXPECT_NEAR(angle.valueRadians(), 1.1, 1e-14);
    EXPECT_NEAR((axis - n).length(), 0.0, 1e-14);
    Degree degrees;
    r.ToAngleAxis(axis, degrees);
    EXPECT_EQ(degrees.valueDegrees(), angle.valueRadians() * Math::fRad2Deg);
}

TEST(Matrix3AngleAxis, HalfTurnsReadTheAxisFromTheDiagonal)
{
    struct Case
    {
        Matrix3 m;
        Vector3 axis;
    };
    const Case cases[] = {
        {Matrix3(1, 0, 0, 0, -1, 0, 0, 0, -1), Vector3::UNIT_X},
        {Matrix3(-1, 0, 0, 0, 1, 0, 0, 0, -1), Vector3::UNIT_Y},
        {Matrix3(-1, 0, 0, 0, -1, 0, 0, 0, 1), Vector3::UNIT_Z},
        // Half turn about (0.6, 0.8, 0): 2 n n^T - I; m11 is the largest diagonal entry.
        {Matrix3(-0.28, 0.96, 0, 0.96, 0.28, 0, 0, 0, -1), Vector3(0.6, 0.8, 0)},
        // About (0, 0.6, 0.8): m22 the largest.
        {Matrix3(-1, 0, 0, 0, -0.28, 0.96, 0, 0.96, 0.28), Vector3(0, 0.6, 0.8)},
    };
    for (const Case& c : cases)
    {
        Vector3 axis;
        Radian angle;
        c.m.ToAngleAxis(axis, angle);
        EXPECT_EQ(angle.valueRadians(), Math::PI) << c.m;
        EXPECT_NEAR((axis - c.axis).length(), 0.0, 1e-7) << c.m;
    }
}

TEST(Matrix3AngleAxis, HalfTurnFactorIsRoundedToSinglePrecision)
{
    // Half turn about (1, 1, 1)/sqrt(3): x = 0.5 sqrt(4/3); the factor 0.5/x = 0.866... is
    // rounded to a float before it scales m01 and m02.
    const double third = 1.0 / 3.0, twoThirds = 2.0 / 3.0;
    const Matrix3 h(-third, twoThirds, twoThirds, twoThirds, -third, twoThirds, twoThirds,
                    twoThirds, -third);
    Vector3 axis;
    Radian angle;
    h.ToAngleAxis(axis, angle);
    EXPECT_EQ(angle.valueRadians(), Math::PI);
    EXPECT_EQ(axis.x, 0.57735026918962573);
    EXPECT_EQ(axis.y, 0.57735025882720947);
    EXPECT_EQ(axis.z, 0.57735025882720947);
}

TEST(Matrix3AngleAxis, HalfTurnTiesBetweenDiagonalEntriesPickTheDocumentedBranch)
{
    // Each matrix is 2 n n^T - I for a unit n with two equal components, so two diagonal
    // entries tie at 0. The branch that is taken computes its own component as 0.5 sqrt(2) in
    // double precision and the other one through the single-precision factor, so the bits
    // show which branch ran.
    const double direct = 0.5 * std::sqrt(2.0);
    const double viaFactor = static_cast<double>(static_cast<float>(0.5 / direct));
    ASSERT_NE(direct, viaFactor);

    struct Case
    {
        const char* name;
        Matrix3 m;
        Vector3 axis;
    };
    const Case cases[] = {
        // m00 = m11 > m22: m00 >= m11 holds, so x is read first.
        {"m00 = m11", Matrix3(0, 1, 0, 1, 0, 0, 0, 0, -1), Vector3(direct, viaFactor, 0.0)},
        // m11 = m22 > m00: m11 > m00 and m11 >= m22, so y is read first.
        {"m11 = m22", Matrix3(-1, 0, 0, 0, 0, 1, 0, 1, 0), Vector3(0.0, direct, viaFactor)},
        // m00 = m22 > m11: m00 >= m22 holds, so x is read first.
        {"m00 = m22", Matrix3(0, 0, 1, 0, -1, 0, 1, 0, 0), Vector3(direct, 0.0, viaFactor)},
    };
    for (const Case& c : cases)
    {
        Vector3 axis;
        Radian angle;
        c.m.ToAngleAxis(axis, angle);
        EXPECT_EQ(angle.valueRadians(), Math::PI) << c.name;
        EXPECT_EQ(axis.x, c.axis.x) << c.name;
        EXPECT_EQ(axis.y, c.axis.y) << c.name;
        EXPECT_EQ(axis.z, c.axis.z) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------
// Euler angles

using FromFn = void (Matrix3::*)(const Radian&, const Radian&, const Radian&);
using ToFn = bool (Matrix3::*)(Radian&, Radian&, Radian&) const;

struct EulerOrder
{
    const char* name;
    int axes[3];  // 0 = x, 1 = y, 2 = z
    FromFn from;
    ToFn to;
};

const EulerOrder kOrders[] = {
    {"XYZ", {0, 1, 2}, &Matrix3::FromEulerAnglesXYZ, &Matrix3::ToEulerAnglesXYZ},
    {"XZY", {0, 2, 1}, &Matrix3::FromEulerAnglesXZY, &Matrix3::ToEulerAnglesXZY},
    {"YXZ", {1, 0, 2}, &Matrix3::FromEulerAnglesYXZ, &Matrix3::ToEulerAnglesYXZ},
    {"YZX", {1, 2, 0}, &Matrix3::FromEulerAnglesYZX, &Matrix3::ToEulerAnglesYZX},
    {"ZXY", {2, 0, 1}, &Matrix3::FromEulerAnglesZXY, &Matrix3::ToEulerAnglesZXY},
    {"ZYX", {2, 1, 0}, &Matrix3::FromEulerAnglesZYX, &Matrix3::ToEulerAnglesZYX},
};

Matrix3 fromEuler(const EulerOrder& o, double a, double b, double c)
{
    Matrix3 m;
    (m.*o.from)(Radian(a), Radian(b), Radian(c));
    return m;
}

TEST(Matrix3Euler, ZeroAnglesAreTheIdentity)
{
    for (const EulerOrder& o : kOrders)
    {
        EXPECT_EQ(fromEuler(o, 0, 0, 0), Matrix3::IDENTITY) << o.name;
        Radian a(9), b(9), c(9);
        EXPECT_TRUE((Matrix3::IDENTITY.*o.to)(a, b, c)) << o.name;
        EXPECT_EQ(a.valueRadians(), 0.0) << o.name;
        EXPECT_EQ(b.valueRadians(), 0.0) << o.name;
        EXPECT_EQ(c.valueRadians(), 0.0) << o.name;
    }
}

TEST(Matrix3Euler, FromIsTheProductOfTheAxisRotationsInNameOrder)
{
    const double a = 0.7, b = -0.4, c = 1.9;
    for (const EulerOrder& o : kOrders)
    {
        const Matrix3 expected =
            rotation(o.axes[0], a) * (rotation(o.axes[1], b) * rotation(o.axes[2], c));
        ExpectMatrixNear(fromEuler(o, a, b, c), expected, 1e-15);
    }
}

TEST(Matrix3Euler, RoundTripsAwayFromThePoles)
{
    const double angles[][3] = {
        {0.3, 0.2, 0.1},     {-2.5, 1.2, 3.0},   {3.1, -1.5, -0.7},
        {1.0, 1.5707, -3.1}, {-0.01, -0.9, 2.2},
    };
    for (const EulerOrder& o : kOrders)
        for (const auto& t : angles)
        {
            const Matrix3 m = fromEuler(o, t[0], t[1], t[2]);
            Radian a, b, c;
            EXPECT_TRUE((m.*o.to)(a, b, c)) << o.name;
            EXPECT_NEAR(a.valueRadians(), t[0], 1e-10) << o.name << " " << t[0];
            EXPECT_NEAR(b.valueRadians(), t[1], 1e-10) << o.name << " " << t[1];
            EXPECT_NEAR(c.valueRadians(), t[2], 1e-10) << o.name << " " << t[2];
        }
}

TEST(Matrix3Euler, GimbalCasesRebuildTheMatrixWithThirdAngleZero)
{
    // Every order at both poles, with a third angle that folds into the first.
    for (const EulerOrder& o : kOrders)
        for (double pole : {Math::HALF_PI, -Math::HALF_PI})
            for (double third : {0.0, 0.2, -1.3})
            {
                const Matrix3 m = fromEuler(o, 0.3, pole, third);
                Radian a(9), b(9), c(9);
                EXPECT_FALSE((m.*o.to)(a, b, c)) << o.name << " " << pole;
                EXPECT_EQ(b.valueRadians(), pole) << o.name;
                EXPECT_EQ(c.valueRadians(), 0.0) << o.name;
                ExpectMatrixNear(fromEuler(o, a.valueRadians(), pole, 0.0), m, 1e-15);
                if (third == 0.0)
                {
                    EXPECT_NEAR(a.valueRadians(), 0.3, 1e-15) << o.name << " " << pole;
                }
            }
}

TEST(Matrix3Euler, GimbalFirstAngleOfXYZ)
{
    Matrix3 m;
    m.FromEulerAnglesXYZ(Radian(0.3), Radian(Math::HALF_PI), Radian(0.2));
    ASSERT_EQ(m[0][2], 1.0);
    Radian a, b, c;
    EXPECT_FALSE(m.ToEulerAnglesXYZ(a, b, c));
    EXPECT_EQ(a.valueRadians(), std::atan2(m[1][0], m[1][1]));
    EXPECT_EQ(b.valueRadians(), Math::HALF_PI);
    EXPECT_EQ(c.valueRadians(), 0.0);
}

// A pole of one order where the first angle is g (at +pi/2) or 0 - g (at -pi/2), with
// g = atan2(m[yr][yc], m[xr][xc]) times ySign on the first argument.
struct PoleRule
{
    const char* name;
    FromFn from;
    ToFn to;
    double pole;
    double ySign;
    int yr, yc, xr, xc;
};

const PoleRule kPoleRules[] = {
    {"XYZ +", &Matrix3::FromEulerAnglesXYZ, &Matrix3::ToEulerAnglesXYZ, Math::HALF_PI, 1, 1, 0, 1,
     1},
    {"XYZ -", &Matrix3::FromEulerAnglesXYZ, &Matrix3::ToEulerAnglesXYZ, -Math::HALF_PI, 1, 1, 0, 1,
     1},
    {"YZX +", &Matrix3::FromEulerAnglesYZX, &Matrix3::ToEulerAnglesYZX, Math::HALF_PI, 1, 2, 1, 2,
     2},
    {"YZX -", &Matrix3::FromEulerAnglesYZX, &Matrix3::ToEulerAnglesYZX, -Math::HALF_PI, 1, 2, 1, 2,
     2},
    {"ZXY +", &Matrix3::FromEulerAnglesZXY, &Matrix3::ToEulerAnglesZXY, Math::HALF_PI, 1, 0, 2, 0,
     0},
    {"ZXY -", &Matrix3::FromEulerAnglesZXY, &Matrix3::ToEulerAnglesZXY, -Math::HALF_PI, 1, 0, 2, 0,
     0},
    {"ZYX +", &Matrix3::FromEulerAnglesZYX, &Matrix3::ToEulerAnglesZYX, Math::HALF_PI, -1, 0, 1, 0,
     2},
};

TEST(Matrix3Euler, PoleFirstAngleFollowsTheArcTangentRule)
{
    const double firsts[] = {0.0, 0.3, -2.2, 3.0};
    const double thirds[] = {0.0, 0.45, -1.1};
    for (const PoleRule& rule : kPoleRules)
        for (double a : firsts)
            for (double c : thirds)
            {
                Matrix3 m;
                (m.*rule.from)(Radian(a), Radian(rule.pole), Radian(c));
                Radian first(9), second(9), third(9);
                EXPECT_FALSE((m.*rule.to)(first, second, third)) << rule.name;
                EXPECT_EQ(second.valueRadians(), rule.pole) << rule.name;
                EXPECT_EQ(third.valueRadians(), 0.0) << rule.name;

                const double g = std::atan2(rule.ySign * m[rule.yr][rule.yc], m[rule.xr][rule.xc]);
                const double expected = rule.pole > 0.0 ? g : 0.0 - g;
                EXPECT_EQ(first.valueRadians(), expected) << rule.name << " a=" << a << " c=" << c;
                // At -pi/2, 0 - g is +0 for either zero, where negating g could give -0.
                if (rule.pole < 0.0 && expected == 0.0)
                {
                    EXPECT_FALSE(std::signbit(first.valueRadians())) << rule.name;
                }
            }
}

// ---------------------------------------------------------------------------------------------

TEST(Matrix3HasScale, ColumnLengthsAgainstTheExactTolerance)
{
    EXPECT_FALSE(Matrix3::IDENTITY.hasScale());
    EXPECT_FALSE(rotation(1, 0.8).hasScale());
    EXPECT_FALSE((rotation(0, 2.0) * rotation(2, -0.5)).hasScale());
    for (size_t col = 0; col < 3; ++col)
    {
        Matrix3 m = Matrix3::IDENTITY;
        m[col][col] = 1.00004;  // squared length off by about 8e-5
        EXPECT_FALSE(m.hasScale()) << col;
        m[col][col] = 1.0001;  // off by about 2e-4
        EXPECT_TRUE(m.hasScale()) << col;
        m[col][col] = 0.9999;
        EXPECT_TRUE(m.hasScale()) << col;
    }
    // Shear between unit columns is not examined.
    const double s = std::sqrt(0.5);
    EXPECT_FALSE(Matrix3(1, s, 0, 0, s, 0, 0, 0, 1).hasScale());
}

TEST(Matrix3HasScale, ToleranceIsTheExactDoubleBetweenTheFloatAndTheDoubleValue)
{
    const double floatTolerance = double(1e-4f);  // 9.999999747378752e-05
    struct Case
    {
        double offset;  // intended |1 - squared length|
        bool scaled;
    };
    const Case cases[] = {
        // Above the widened float but below the exact double: still unit length.
        {9.99999990e-05, false},
        // Just above the exact double.
        {1.00000001e-04, true},
    };
    for (const Case& c : cases)
        for (size_t col = 0; col < 3; ++col)
        {
            // Column col = unit vector plus an orthogonal part of squared length offset.
            Matrix3 m = Matrix3::IDENTITY;
            const size_t other = (col + 1) % 3;
            m[other][col] = std::sqrt(c.offset);
            const double t = m[0][col] * m[0][col] + m[1][col] * m[1][col] + m[2][col] * m[2][col];
            const double off = std::fabs(1.0 - t);
            if (c.scaled)
            {
                ASSERT_GT(off, 1e-4);
            }
            else
            {
                ASSERT_TRUE(off > floatTolerance && off < 1e-4) << off;
            }
            EXPECT_EQ(m.hasScale(), c.scaled) << "column " << col << " offset " << c.offset;
        }
}

TEST(Matrix3Stream, WritesNineEntriesRowByRow)
{
    std::ostringstream a;
    a.imbue(std::locale::classic());
    a << Matrix3::IDENTITY;
    EXPECT_EQ(a.str(), "Matrix3(1, 0, 0, 0, 1, 0, 0, 0, 1)");

    std::ostringstream b;
    b.imbue(std::locale::classic());
    b.precision(3);
    b << Matrix3(1.0 / 3.0, -2.5, 0, 1e20, 4, 5, 6, 7, -0.125);
    EXPECT_EQ(b.str(), "Matrix3(0.333, -2.5, 0, 1e+20, 4, 5, 6, 7, -0.125)");
}

}  // namespace
