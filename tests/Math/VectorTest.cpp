/*
 * Pins down the exact numeric behaviour of Vector2, Vector3 and Vector4: construction, comparison,
 * arithmetic, geometry, angles, tolerance checks and stream output. Most expectations use ==, so a
 * change in rounding or in the order of operations fails a test even when the result is still
 * mathematically right; tolerances appear where rounding is unavoidable. Tables of cases hold the
 * rules about ties, signs and boundaries. The tests build their own vectors and can run in any
 * order. Random deviation is the exception that touches shared state, as it installs a provider in
 * Math, which its fixture removes again.
 */
#include "ZorvaneBase/Math/QorVector2.h"
#include "ZorvaneBase/Math/QorVector3.h"
#include "ZorvaneBase/Math/QorVector4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

using qor::Math;
using qor::Radian;
using qor::Vector2;
using qor::Vector3;
using qor::Vector4;

namespace
{

// NaN compares unequal to everything, itself included, so a result that should be NaN is tested
// with std::isnan or isNaN() and not with EXPECT_EQ.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Compares with == and no tolerance, one component at a time, so a failure names the component
// that differs. By the rules of == a -0.0 passes for 0.0 and a NaN never matches; tests that care
// about either use std::signbit or std::isnan.
void expectBits(const Vector3& v, double x, double y, double z)
{
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}

}  // namespace

// --- Constants ---

TEST(VectorConstants, HoldTheirComponents)
{
    struct Case
    {
        Vector3 v;
        double x, y, z;
    };
    const Case cases3[] = {
        {Vector3::ZERO, 0, 0, 0},
        {Vector3::UNIT_X, 1, 0, 0},
        {Vector3::UNIT_Y, 0, 1, 0},
        {Vector3::UNIT_Z, 0, 0, 1},
        {Vector3::NEGATIVE_UNIT_X, -1, 0, 0},
        {Vector3::NEGATIVE_UNIT_Y, 0, -1, 0},
        {Vector3::NEGATIVE_UNIT_Z, 0, 0, -1},
        {Vector3::UNIT_SCALE, 1, 1, 1},
    };
    for (const Case& c : cases3)
        expectBits(c.v, c.x, c.y, c.z);

    EXPECT_EQ(Vector2::ZERO, Vector2(0, 0));
    EXPECT_EQ(Vector2::UNIT_X, Vector2(1, 0));
    EXPECT_EQ(Vector2::UNIT_Y, Vector2(0, 1));
    EXPECT_EQ(Vector2::NEGATIVE_UNIT_X, Vector2(-1, 0));
    EXPECT_EQ(Vector2::NEGATIVE_UNIT_Y, Vector2(0, -1));
    EXPECT_EQ(Vector2::UNIT_SCALE, Vector2(1, 1));
    EXPECT_EQ(Vector4::ZERO, Vector4(0, 0, 0, 0));

    // Constant data, usable before any load-time code runs.
    static_assert(Vector3::UNIT_Y.y == 1.0 && Vector3::NEGATIVE_UNIT_Z.z == -1.0, "constexpr");
    static_assert(Vector2::UNIT_SCALE.x == 1.0 && Vector4::ZERO.w == 0.0, "constexpr");
}

// --- Construction and access ---

TEST(VectorConstruction, FromScalarsArraysAndThreeVectors)
{
    // One array of four serves all three classes: each reads as many leading elements as it has
    // components, so Vector2(d) takes 1.5 and -2.5 and ignores the rest. The int array holds the
    // largest 32-bit value because a double represents it exactly, while a detour through float
    // would round it.
    const double d[4] = {1.5, -2.5, 3.5, 4.5};
    double m[4] = {5, 6, 7, 8};
    const int n[4] = {-1, 2, -3, 2147483647};
    EXPECT_EQ(Vector3(d), Vector3(1.5, -2.5, 3.5));
    EXPECT_EQ(Vector3(m), Vector3(5, 6, 7));
    EXPECT_EQ(Vector3(n), Vector3(-1, 2, -3));
    EXPECT_EQ(Vector2(d), Vector2(1.5, -2.5));
    EXPECT_EQ(Vector2(n), Vector2(-1, 2));
    EXPECT_EQ(Vector4(d), Vector4(1.5, -2.5, 3.5, 4.5));
    EXPECT_EQ(Vector4(n), Vector4(-1, 2, -3, 2147483647.0));
    EXPECT_EQ(Vector3(2.0), Vector3(2, 2, 2));
    EXPECT_EQ(Vector4(-1.0), Vector4(-1, -1, -1, -1));

    Vector3 a(1, 2, 3);
    a = 7.0;
    EXPECT_EQ(a, Vector3(7, 7, 7));
    Vector2 b(1, 2);
    b = 0.5;
    EXPECT_EQ(b, Vector2(0.5, 0.5));

    // A point becomes homogeneous with w = 1, by construction and by assignment.
    EXPECT_EQ(Vector4(Vector3(1, 2, 3)), Vector4(1, 2, 3, 1));
    // Starts with w = 9 so that the assignment below is seen to write w = 1 and not to leave the
    // old value standing.
    Vector4 h(9, 9, 9, 9);
    h = Vector3(1, 2, 3);
    EXPECT_EQ(h, Vector4(1, 2, 3, 1));
}

TEST(VectorConstruction, SwapExchangesEveryComponent)
{
    Vector3 a(1, 2, 3), b(4, 5, 6);
    a.swap(b);
    EXPECT_EQ(a, Vector3(4, 5, 6));
    EXPECT_EQ(b, Vector3(1, 2, 3));
    Vector2 c(1, 2), d(3, 4);
    c.swap(d);
    EXPECT_EQ(c, Vector2(3, 4));
    Vector4 e(1, 2, 3, 4), f(5, 6, 7, 8);
    e.swap(f);
    EXPECT_EQ(e, Vector4(5, 6, 7, 8));
    EXPECT_EQ(f, Vector4(1, 2, 3, 4));
}

TEST(VectorAccess, IndexAndPointerAddressTheNamedComponents)
{
    Vector4 v(1, 2, 3, 4);
    // Reading through a const reference selects the const overloads of operator[] and ptr(), which
    // must reach the same members as the non-const ones.
    const Vector4& cv = v;
    // Comparing addresses, not values, shows that operator[] returns a reference to the member
    // itself, which is what makes writes such as v[2] = -7 land in z.
    EXPECT_EQ(&v[0], &v.x);
    EXPECT_EQ(&v[3], &v.w);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(cv[i], static_cast<double>(i + 1));
        EXPECT_EQ(v.ptr()[i], cv[i]);
    }
    v[2] = -7;
    EXPECT_EQ(v.z, -7);
    EXPECT_EQ(cv.ptr(), &v.x);

    Vector3 w(1, 2, 3);
    w[1] = 9;
    EXPECT_EQ(w.y, 9);
    EXPECT_EQ(&w[2], &w.z);
    EXPECT_EQ(w.ptr() + 2, &w.z);
    Vector2 u(5, 6);
    u[0] = 1;
    EXPECT_EQ(static_cast<const Vector2&>(u)[1], 6);
    EXPECT_EQ(u.x, 1);
    EXPECT_EQ(&u[1], &u.y);

    // Indexing is a selection, not pointer arithmetic: past the end stays on the last member.
    EXPECT_EQ(&v[4], &v.w);
    // Index 3 on a Vector3 yields z again, and index 2 on a Vector2 yields y.
    EXPECT_EQ(&w[3], &w.z);
    EXPECT_EQ(&u[2], &u.y);
}

// --- Comparison ---

TEST(VectorComparison, OrderingNeedsEveryComponent)
{
    struct Case
    {
        Vector2 a, b;
        bool less, greater, equal;
    };
    // For < and > each component must satisfy the relation, so this is only a partial order: {1,
    // 2} and {2, 2} are neither less, greater nor equal, because y ties. Code that needs a strict
    // weak ordering, such as a sorted container, can't rely on these operators.
    const Case cases[] = {
        {{1, 2}, {2, 3}, true, false, false},  {{1, 2}, {2, 2}, false, false, false},
        {{2, 2}, {1, 2}, false, false, false}, {{2, 3}, {1, 2}, false, true, false},
        {{1, 5}, {2, 3}, false, false, false}, {{1, 5}, {1, 5}, false, false, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.a < c.b, c.less);
        EXPECT_EQ(c.a > c.b, c.greater);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
        // The third component is the mean of the other two. When both are smaller it is smaller as
        // well, so the 2D verdict carries over to Vector3. For {1, 5} against {2, 3} it is 3
        // against 2.5, and the result stays false both ways.
        const Vector3 a3(c.a.x, c.a.y, 0.5 * (c.a.x + c.a.y)),
            b3(c.b.x, c.b.y, 0.5 * (c.b.x + c.b.y));
        EXPECT_EQ(a3 < b3, c.less);
        EXPECT_EQ(a3 > b3, c.greater);
    }
    EXPECT_FALSE(Vector3(1, 2, 3) < Vector3(2, 3, 3));
}

TEST(VectorComparison, NaNMakesAVectorUnequalToItself)
{
    // The NaN sits in a different position in each vector and in the last one for Vector3 and
    // Vector4, so a comparison or isNaN() that stops early would be caught.
    const Vector2 a(kNaN, 0);
    const Vector3 b(0, 0, kNaN);
    const Vector4 c(0, 0, 0, kNaN);
    EXPECT_FALSE(a == a);
    EXPECT_TRUE(a != a);
    EXPECT_FALSE(b == b);
    EXPECT_TRUE(b != b);
    EXPECT_FALSE(c == c);
    EXPECT_TRUE(c != c);
    EXPECT_TRUE(a.isNaN() && b.isNaN() && c.isNaN());
    EXPECT_FALSE(Vector3(kInf, 0, 0).isNaN());
    EXPECT_TRUE(Vector3(-0.0, 0, 0) == Vector3::ZERO);
}

// --- Arithmetic ---

TEST(VectorArithmetic, ComponentWiseOperators)
{
    const Vector3 a(1, 2, 3), b(4, -5, 0.5);
    EXPECT_EQ(a + b, Vector3(5, -3, 3.5));
    EXPECT_EQ(a - b, Vector3(-3, 7, 2.5));
    EXPECT_EQ(a * b, Vector3(4, -10, 1.5));
    EXPECT_EQ(a / b, Vector3(0.25, 2.0 / -5.0, 6));
    EXPECT_EQ(a * 2.0, Vector3(2, 4, 6));
    // Step by step: (1, 2, 3) + b = (5, -3, 3.5), less 1 = (4, -4, 2.5), times 2 = (8, -8, 5),
    // over 4 = (2, -2, 1.25). Each value is exact in binary, so == is fair here.
    Vector3 c = a;
    c += b;
    c -= Vector3(1, 1, 1);
    c *= Vector3(2, 2, 2);
    c /= Vector3(4, 4, 4);
    EXPECT_EQ(c, Vector3(2, -2, 1.25));
    c += 1.0;
    c -= 0.5;
    c *= 2.0;
    EXPECT_EQ(c, Vector3(5, -3, 3.5));
    // Unary plus hands back the object itself, not a copy.
    EXPECT_EQ(&(+c), &c);

    const Vector2 p(1, 2), q(3, 4);
    EXPECT_EQ(p + q, Vector2(4, 6));
    EXPECT_EQ(p - q, Vector2(-2, -2));
    EXPECT_EQ(p * q, Vector2(3, 8));
    EXPECT_EQ(q / p, Vector2(3, 2));
    Vector2 r = p;
    r += q;
    r *= 2.0;
    r -= 1.0;
    EXPECT_EQ(r, Vector2(7, 11));

    const Vector4 s(1, 2, 3, 4), t(2, 2, 2, 2);
    EXPECT_EQ(s + t, Vector4(3, 4, 5, 6));
    EXPECT_EQ(s - t, Vector4(-1, 0, 1, 2));
    EXPECT_EQ(s * t, Vector4(2, 4, 6, 8));
    EXPECT_EQ(s / t, Vector4(0.5, 1, 1.5, 2));
    // The four steps cancel out: (2, 4, 6, 8), then (0, 2, 4, 6), then (2, 4, 6, 8), then back to
    // the start.
    Vector4 u = s;
    u *= t;
    u -= 2.0;
    u += t;
    u /= t;
    EXPECT_EQ(u, Vector4(1, 2, 3, 4));
    EXPECT_EQ(s.dotProduct(t), 20.0);
}

TEST(VectorArithmetic, NegationFlipsTheSign)
{
    // Since -0.0 == 0.0, only the sign bit can show that zero was negated. Computing 0 - x instead
    // would give +0.0 and fail here.
    const Vector3 n = -Vector3::ZERO;
    EXPECT_TRUE(std::signbit(n.x) && std::signbit(n.y) && std::signbit(n.z));
    EXPECT_EQ(-Vector2(1, -2), Vector2(-1, 2));
    const Vector4 m = -Vector4(0, 1, -2, 3);
    EXPECT_TRUE(std::signbit(m.x));
    EXPECT_EQ(m, Vector4(0, -1, 2, -3));
}

TEST(VectorArithmetic, ScalarDivisionMultipliesByOneReciprocal)
{
    // 5 / 3 and 5 * (1 / 3) differ in the last bit.
    const double viaReciprocal = 5.0 * (1.0 / 3.0);
    // Guards the premise: if both forms gave the same double, the checks below could not tell them
    // apart. ASSERT ends the test at once in that case.
    ASSERT_NE(viaReciprocal, 5.0 / 3.0);
    expectBits(Vector3(5, 5, 5) / 3.0, viaReciprocal, viaReciprocal, viaReciprocal);
    Vector3 a(5, 5, 5);
    a /= 3.0;
    expectBits(a, viaReciprocal, viaReciprocal, viaReciprocal);
    EXPECT_EQ((Vector2(5, 5) / 3.0).x, viaReciprocal);
    Vector2 b(5, 5);
    b /= 3.0;
    EXPECT_EQ(b.y, viaReciprocal);
    EXPECT_EQ((Vector4(5, 5, 5, 5) / 3.0).w, viaReciprocal);
    Vector4 c(5, 5, 5, 5);
    c /= 3.0;
    EXPECT_EQ(c.z, viaReciprocal);

    // By zero: infinities, and zero times the infinite reciprocal is NaN.
    EXPECT_EQ(Vector2(1, 2) / 0.0, Vector2(kInf, kInf));
    // The reciprocal of 0.0 is infinity; 0 * infinity is NaN, while 1 and 2 times infinity stay
    // infinite.
    const Vector3 z = Vector3(0, 1, 2) / 0.0;
    EXPECT_TRUE(std::isnan(z.x));
    EXPECT_EQ(z.y, kInf);
    EXPECT_EQ(z.z, kInf);
}

// --- Lengths, products, helpers ---

TEST(VectorGeometry, LengthsDistancesAndProducts)
{
    const Vector3 a(3, 0, 4), b(1, 2, 2);
    EXPECT_EQ(a.length(), 5.0);
    EXPECT_EQ(a.squaredLength(), 25.0);
    EXPECT_EQ(a.squaredDistance(b), 4.0 + 4.0 + 4.0);
    EXPECT_EQ(a.distance(b), std::sqrt(12.0));
    EXPECT_EQ(a.dotProduct(b), 11.0);
    // Absolute values are taken per product before summing, giving 32; the plain dot product of
    // the same vectors is -4 + 10 - 18 = -12.
    EXPECT_EQ(Vector3(1, -2, 3).absDotProduct(Vector3(-4, -5, -6)), 4.0 + 10.0 + 18.0);
    EXPECT_EQ(Vector3::UNIT_X.crossProduct(Vector3::UNIT_Y), Vector3::UNIT_Z);
    EXPECT_EQ(Vector3::UNIT_Y.crossProduct(Vector3::UNIT_X), Vector3::NEGATIVE_UNIT_Z);
    EXPECT_EQ(Vector3(1, 2, 3).crossProduct(Vector3(4, 5, 6)), Vector3(-3, 6, -3));
    EXPECT_EQ(a.midPoint(b), Vector3(2, 1, 3));

    const Vector2 p(3, 4), q(1, -1);
    EXPECT_EQ(p.length(), 5.0);
    EXPECT_EQ(p.squaredLength(), 25.0);
    EXPECT_EQ(p.squaredDistance(q), 4.0 + 25.0);
    EXPECT_EQ(p.distance(q), std::sqrt(29.0));
    EXPECT_EQ(p.dotProduct(q), -1.0);
    // In two dimensions the cross product is a scalar, x1 * y2 - y1 * x2, here -7; swapping the
    // operands flips its sign.
    EXPECT_EQ(p.crossProduct(q), 3.0 * -1.0 - 4.0 * 1.0);
    EXPECT_EQ(p.midPoint(q), Vector2(2, 1.5));
}

TEST(VectorGeometry, FloorAndCeilTakeStrictlySmallerOrGreater)
{
    // makeFloor keeps the smaller value per component and makeCeil the larger, both in place. The
    // floor turns 5 into 3; the ceiling then raises 3 to 4 and -2 to 7, while 1 stands against 0.
    Vector3 a(1, 5, -2);
    a.makeFloor(Vector3(2, 3, -2));
    EXPECT_EQ(a, Vector3(1, 3, -2));
    a.makeCeil(Vector3(0, 4, 7));
    EXPECT_EQ(a, Vector3(1, 4, 7));
    // A NaN candidate never replaces a component.
    a.makeFloor(Vector3(kNaN, kNaN, kNaN));
    a.makeCeil(Vector3(kNaN, kNaN, kNaN));
    EXPECT_EQ(a, Vector3(1, 4, 7));
    Vector2 b(1, 5);
    b.makeFloor(Vector2(0, 6));
    EXPECT_EQ(b, Vector2(0, 5));
    b.makeCeil(Vector2(-1, 8));
    EXPECT_EQ(b, Vector2(0, 8));
}

TEST(VectorGeometry, NormaliseReturnsThePreviousLength)
{
    Vector3 zero = Vector3::ZERO;
    EXPECT_EQ(zero.normalise(), 0.0);
    EXPECT_EQ(zero, Vector3::ZERO);
    Vector3 a(3, 0, 4);
    EXPECT_EQ(a.normalise(), 5.0);
    // Scaling multiplies by 1 / length, as scalar division does. 3 * (1.0 / 5.0) comes out one
    // step above 0.6, so writing 3.0 / 5.0 here would fail.
    expectBits(a, 3.0 * (1.0 / 5.0), 0.0, 4.0 * (1.0 / 5.0));
    Vector3 nan(kNaN, 1, 1);
    EXPECT_TRUE(std::isnan(nan.normalise()));
    // Scaling by a NaN length would have turned y into NaN too.
    EXPECT_EQ(nan.y, 1.0);  // left unchanged

    // Double precision throughout: the result is unit length to the last bits.
    const Vector3 n = Vector3(1, 1, 1).normalisedCopy();
    EXPECT_EQ(n.x, 1.0 / std::sqrt(3.0));
    EXPECT_NEAR(n.length(), 1.0, 1e-15);

    Vector2 b(0, -2);
    EXPECT_EQ(b.normalise(), 2.0);
    EXPECT_EQ(b, Vector2(0, -1));
    // The odd last digit is 6 * (1.0 / 10.0) in double precision, not a typing slip.
    EXPECT_EQ(Vector2(6, 8).normalisedCopy(), Vector2(0.6000000000000001, 0.8));
    Vector2 z2 = Vector2::ZERO;
    EXPECT_EQ(z2.normalise(), 0.0);
    EXPECT_EQ(z2, Vector2::ZERO);
}

TEST(VectorGeometry, ZeroLengthThresholdIsStrict)
{
    // A length of exactly 1e-6 already counts as non-zero, 9e-7 does not. A NaN length fails the
    // less-than test and so is not reported as zero.
    EXPECT_FALSE(Vector3(1e-6, 0, 0).isZeroLength());
    EXPECT_TRUE(Vector3(9e-7, 0, 0).isZeroLength());
    EXPECT_TRUE(Vector3::ZERO.isZeroLength());
    EXPECT_FALSE(Vector2(1e-6, 0).isZeroLength());
    EXPECT_TRUE(Vector2(0, 9e-7).isZeroLength());
    EXPECT_FALSE(Vector3(kNaN, 0, 0).isZeroLength());
}

TEST(VectorGeometry, PrimaryAxisBreaksTiesTowardsTheLaterAxis)
{
    struct Case
    {
        Vector3 v;
        Vector3 axis;
    };
    // The component with the largest magnitude picks the axis, its sign the direction. On a tie z
    // beats y and y beats x. The positive axis needs a value strictly above zero, so the zero
    // vector, with or without -0.0, yields NEGATIVE_UNIT_Z, while 1e-300 is enough for UNIT_Z.
    const Case cases[] = {
        {{0, 0, 0}, Vector3::NEGATIVE_UNIT_Z},
        {{1, 1, 0}, Vector3::UNIT_Y},
        {{1, 0, 1}, Vector3::UNIT_Z},
        {{0, 1, 1}, Vector3::UNIT_Z},
        {{-2, 1, 0}, Vector3::NEGATIVE_UNIT_X},
        {{3, -1, 2}, Vector3::UNIT_X},
        {{0, -4, 3}, Vector3::NEGATIVE_UNIT_Y},
        {{1, 2, -5}, Vector3::NEGATIVE_UNIT_Z},
        {{-0.0, 0, 0}, Vector3::NEGATIVE_UNIT_Z},
        {{0, 0, 1e-300}, Vector3::UNIT_Z},
    };
    for (const Case& c : cases)
    {
        // The input is printed because the axis alone would not tell which row failed.
        EXPECT_EQ(c.v.primaryAxis(), c.axis) << c.v.x << ' ' << c.v.y << ' ' << c.v.z;
    }
}

TEST(VectorGeometry, Perpendicular)
{
    // These results agree with the normalised cross product with UNIT_X, and with UNIT_Y where the
    // vector lies along x and the first product vanishes. The (0, 0, 2) case shows that the result
    // has unit length whatever the input's length.
    EXPECT_EQ(Vector3(1, 0, 0).perpendicular(), Vector3(0, 0, 1));
    EXPECT_EQ(Vector3(0, 1, 0).perpendicular(), Vector3(0, 0, -1));
    EXPECT_EQ(Vector3(0, 0, 2).perpendicular(), Vector3(0, 1, 0));
    const Vector3 v(1, 2, 3), p = v.perpendicular();
    EXPECT_NEAR(p.length(), 1.0, 1e-15);
    EXPECT_NEAR(p.dotProduct(v), 0.0, 1e-15);
    // The 2D form is a quarter turn anticlockwise, (-y, x), and keeps the length instead of
    // normalising.
    EXPECT_EQ(Vector2(1, 2).perpendicular(), Vector2(-2, 1));
}

TEST(VectorGeometry, Reflect)
{
    EXPECT_EQ(Vector3(1, -1, 0).reflect(Vector3::UNIT_Y), Vector3(1, 1, 0));
    // The normal is used as given, in v - 2 * (v · n) * n. With n = (0, 0, 2) the dot product is 6
    // and z becomes 3 - 24 = -21, so callers wanting a true mirror image must pass a unit normal.
    EXPECT_EQ(Vector3(1, 2, 3).reflect(Vector3(0, 0, 2)), Vector3(1, 2, 3 - 2 * 6 * 2));
    EXPECT_EQ(Vector2(2, -3).reflect(Vector2::UNIT_Y), Vector2(2, 3));
}

// --- Angles ---

TEST(VectorAngles, AngleBetweenGuardsAVanishingLength)
{
    // With a zero vector the dot product is 0 and the guarded divisor is not, so the result is
    // acos(0), a right angle, instead of NaN.
    EXPECT_EQ(Vector3::ZERO.angleBetween(Vector3::UNIT_X).valueRadians(), Math::HALF_PI);
    EXPECT_EQ(Vector2::ZERO.angleBetween(Vector2::UNIT_X).valueRadians(), Math::HALF_PI);
    EXPECT_EQ(Vector3(2, 0, 0).angleBetween(Vector3(-3, 0, 0)).valueRadians(), Math::PI);
    EXPECT_EQ(Vector3(2, 0, 0).angleBetween(Vector3(0.5, 0, 0)).valueRadians(), 0.0);
    EXPECT_NEAR(Vector3(1, 0, 0).angleBetween(Vector3(1, 1, 0)).valueRadians(), Math::PI / 4,
                1e-15);
    // Short vectors: the length product 1e-8 is raised to the guard 1e-6f, which shrinks the
    // cosine of parallel vectors to about 0.01.
    const double guard = static_cast<double>(1e-6f);
    EXPECT_EQ(Vector3(1e-4, 0, 0).angleBetween(Vector3(1e-4, 0, 0)).valueRadians(),
              std::acos((1e-4 * 1e-4) / guard));
    EXPECT_EQ(Vector2(1e-4, 0).angleBetween(Vector2(1e-4, 0)).valueRadians(),
              std::acos((1e-4 * 1e-4) / guard));
    // Perpendicular vectors are untouched by the guard: a dot product of 0 stays 0 whatever it is
    // divided by.
    EXPECT_EQ(Vector3(1e-4, 0, 0).angleBetween(Vector3(0, 1e-4, 0)).valueRadians(), Math::HALF_PI);
}

TEST(VectorAngles, AngleToRunsAnticlockwise)
{
    struct Case
    {
        Vector2 to;
        double angle;
    };
    // Angles cover a full turn from 0 upwards, so a quarter turn clockwise is reported as three
    // quarters anticlockwise and not as a negative angle.
    const Case cases[] = {
        {{0, 1}, Math::HALF_PI},
        {{0, -1}, Math::TWO_PI - Math::HALF_PI},
        {{-1, 0}, Math::PI},
        {{1, 0}, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vector2(1, 0).angleTo(c.to).valueRadians(), c.angle);
    EXPECT_EQ(Vector2(1, 0).angleTo(Vector2(0, -1)).valueRadians(), 3 * Math::HALF_PI);
}

TEST(VectorAngles, DirectionEqualsDoesNotNormalise)
{
    // The raw dot product, 6, lies outside the domain of acos. It must be limited to 1 first,
    // giving angle 0, or the comparison would meet NaN and fail even for the widest tolerance.
    for (double tol : {0.0, 0.1, 10.0})
    {
        EXPECT_TRUE(Vector3(2, 0, 0).directionEquals(Vector3(3, 0, 0), Radian(tol)));
    }
    // The vectors are parallel, yet their dot product of 0.2 is taken as the cosine. The tolerance
    // is inclusive: this very angle passes, and the next smaller double fails.
    const double angle = std::acos(0.2);  // about 1.3694
    EXPECT_TRUE(Vector3(1, 0, 0).directionEquals(Vector3(0.2, 0, 0), Radian(angle)));
    EXPECT_FALSE(
        Vector3(1, 0, 0).directionEquals(Vector3(0.2, 0, 0), Radian(std::nextafter(angle, 0.0))));
    // Opposite unit vectors are exactly PI apart, beyond 3.0 but within an inclusive PI.
    EXPECT_FALSE(Vector3(1, 0, 0).directionEquals(Vector3(-1, 0, 0), Radian(3.0)));
    EXPECT_TRUE(Vector3(1, 0, 0).directionEquals(Vector3(-1, 0, 0), Radian(Math::PI)));
}

// --- Position tests ---

TEST(VectorPositions, PositionEqualsIsPerComponentInclusive)
{
    const Vector3 a(1, 2, 3);
    // Each component differs by exactly 0.5, which still passes; below, 3 against 2.4 differs by
    // 0.6, and one component out of range is enough to fail.
    EXPECT_TRUE(a.positionEquals(Vector3(1.5, 2.5, 2.5), 0.5));
    EXPECT_FALSE(a.positionEquals(Vector3(1.5, 2.5, 2.4), 0.5));
    EXPECT_TRUE(a.positionEquals(a, 0.0));
    EXPECT_FALSE(a.positionEquals(Vector3(1, 2, kNaN), 1e300));
    // In doubles 1.1 - 1.0 is slightly more than 0.1, and no slack is added for rounding.
    EXPECT_FALSE(Vector3(1.0, 0, 0).positionEquals(Vector3(1.1, 0, 0), 0.1));
}

TEST(VectorPositions, PositionClosesIsRelative)
{
    // Two zero vectors count as close even at tolerance 0. A version that divided by the squared
    // lengths would get 0 / 0 here.
    for (double tol : {0.0, 1e-9, 1.0})
        EXPECT_TRUE(Vector3::ZERO.positionCloses(Vector3::ZERO, tol));
    // Squared distance 1 against squared lengths 100 + 121: relative tolerance 1/221.
    const Vector3 a(10, 0, 0), b(11, 0, 0);
    // The small addition keeps rounding of 1 / 221 from deciding the result; 1 / 222 below is
    // clearly too tight, as 221 / 222 is less than 1.
    EXPECT_TRUE(a.positionCloses(b, 1.0 / 221.0 + 1e-12));
    EXPECT_FALSE(a.positionCloses(b, 1.0 / 222.0));
    // A distance of 1 is negligible at this scale: squared it is 1, against about 2e12 * 1e-12 =
    // 2. Between 1 and 2 the same distance compares 1 with 5 * 1e-3 and fails.
    EXPECT_TRUE(Vector3(1e6, 0, 0).positionCloses(Vector3(1e6 + 1, 0, 0), 1e-12));
    EXPECT_FALSE(Vector3(1, 0, 0).positionCloses(Vector3(2, 0, 0), 1e-3));
}

// --- Random deviation ---

namespace
{

// Returns the same unit value on each draw, which makes the random angle predictable. The value is
// public so that a test can change it while the provider stays installed.
class FixedProvider : public Math::RandomValueProvider
{
public:
    explicit FixedProvider(double v) : value(v) {}
    double nextUnitValue() override { return value; }
    double value;
};

class VectorRandomTest : public ::testing::Test
{
protected:
    // The provider is a local of the test body, so Math must not keep its address afterwards.
    // TearDown runs even when an assertion has ended the body early, which a reset at the end of
    // the test would not.
    void TearDown() override { Math::SetRandomValueProvider(nullptr); }
};

}  // namespace

TEST_F(VectorRandomTest, Vector2DeviatesWithinTheAngle)
{
    FixedProvider provider(1.0);
    Math::SetRandomValueProvider(&provider);
    const Vector2 v(2, 0);
    const double a = 0.3;
    Vector2 r = v.randomDeviant(Radian(a));
    // A unit value of 1 maps to the top of the range, so the turn is the full +0.3 anticlockwise.
    // The terms with 0 spell out the whole rotation formula for v = (2, 0).
    EXPECT_EQ(r, Vector2(2 * std::cos(a) - 0 * std::sin(a), 0 * std::cos(a) + 2 * std::sin(a)));
    provider.value = 0.0;  // RangeRandom(-1, 1) = -1: turned clockwise
    r = v.randomDeviant(Radian(a));
    EXPECT_EQ(r, Vector2(2 * std::cos(-a), 2 * std::sin(-a)));
    provider.value = 0.5;  // no turn
    // The middle of the range is angle 0, where cos is exactly 1 and sin exactly 0, so v comes
    // back unchanged.
    EXPECT_EQ(v.randomDeviant(Radian(a)), v);
}

// --- Stream output ---

TEST(VectorStream, WritesClassNameAndComponents)
{
    std::ostringstream os;
    // The classic locale fixes the decimal point; a stream takes the global locale when it is
    // made, and that could write a comma.
    os.imbue(std::locale::classic());
    os << Vector2(1.5, -2) << ' ' << Vector4(1, -0.25, 3e20, 0);
    EXPECT_EQ(os.str(), "Vector2(1.5, -2) Vector4(1, -0.25, 3e+20, 0)");
    std::ostringstream fixed;
    fixed.imbue(std::locale::classic());
    // Precision and std::fixed set on the stream must reach each component, so the output operator
    // has to write the numbers with the caller's formatting. The double nearest 2.345 lies just
    // above it, hence 2.35.
    fixed.precision(2);
    fixed << std::fixed << Vector2(1, 2.345);
    EXPECT_EQ(fixed.str(), "Vector2(1.00, 2.35)");
}
