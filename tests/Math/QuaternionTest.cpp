/*
 * Checks quaternion arithmetic, conversions and interpolation against hand-worked values, rotation
 * matrices and plain scalar reference formulas. Components are stored as w, x, y, z, and q and -q
 * stand for the same rotation, which is why several tests align signs before comparing. Tests with
 * a tolerance check the mathematics, while exact ones pin down the branch taken, the order of
 * summation or a single-precision constant. Shared unit samples feed the matrix, logarithm and
 * slerp tests. The last group runs long seeded sequences through the product and nlerp and demands
 * the same bits as the written-out formulas.
 */
#include "ZorvaneBase/Math/QorQuaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include "MathTestUtil.h"

using qor::Degree;
using qor::Math;
using qor::Matrix3;
using qor::Quaternion;
using qor::Radian;
using qor::Vector3;

namespace
{

using namespace zorvane_test;

// Used to reach the branches where a comparison with NaN is false.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Passes the axis on as given, so the result has unit length only for a unit axis. One rotation-to
// case below relies on this with an axis of length 2.
Quaternion AboutAxis(double radians, const Vector3& axis)
{
    Quaternion q;
    q.FromAngleAxis(Radian(radians), axis);
    return q;
}

// A handful of unit quaternions spread over all branches of the matrix conversion.
const Quaternion kUnitSamples[] = {
    Quaternion(1, 0, 0, 0),
    AboutAxis(0.7, Vector3(1, 2, 3).normalisedCopy()),
    AboutAxis(2.9, Vector3(-1, 0.5, 0.2).normalisedCopy()),
    AboutAxis(3.1, Vector3(0.1, -1, 0.3).normalisedCopy()),
    AboutAxis(3.0, Vector3(0.2, 0.1, -1).normalisedCopy()),
    AboutAxis(-1.3, Vector3(0, 0, 1)),
};

// Installs a fixed random value for the scope.
class FixedRandom : public Math::RandomValueProvider
{
public:
    // Registers this object with Math by address, so it must outlive every random draw made in its
    // scope.
    explicit FixedRandom(double v) : mValue(v) { Math::SetRandomValueProvider(this); }
    // Clears the provider before the object dies, which would otherwise leave a dangling pointer
    // in Math. It does not restore an earlier provider, so two of these must not be nested.
    ~FixedRandom() override { Math::SetRandomValueProvider(nullptr); }
    double nextUnitValue() override { return mValue; }

private:
    double mValue;
};

}  // namespace

// --- Construction, access, constants ---

TEST(QuaternionBasics, DefaultIsIdentityAndConstantsHoldTheirValues)
{
    ExpectQuatEq(Quaternion(), Quaternion(1, 0, 0, 0));
    ExpectQuatEq(Quaternion::IDENTITY, Quaternion(1, 0, 0, 0));
    ExpectQuatEq(Quaternion::ZERO, Quaternion(0, 0, 0, 0));
    // This is 0.001 rounded to single precision and widened again; the plain double 0.001 would
    // fail here.
    EXPECT_EQ(Quaternion::msEpsilon, 0.0010000000474974513);
    // The value that the slerp tests below compare dot products with.
    EXPECT_EQ(1.0 - Quaternion::msEpsilon, 0.9989999999525025);
}

TEST(QuaternionBasics, ComponentsAreIndexedInTheOrderWXYZ)
{
    double values[4] = {4, 5, 6, 7};
    Quaternion q(values);
    ExpectQuatEq(q, Quaternion(4, 5, 6, 7));
    const Quaternion& cq = q;
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(cq[i], values[i]);
        EXPECT_EQ(q.ptr()[i], values[i]);
    }
    // Writes through the non-const operator and reads by name, tying index 2 to y.
    q[2] = 9;
    EXPECT_EQ(q.y, 9);

    Quaternion other(1, 2, 3, 4);
    q.swap(other);
    ExpectQuatEq(q, Quaternion(1, 2, 3, 4));
    ExpectQuatEq(other, Quaternion(4, 5, 9, 7));
}

TEST(QuaternionBasics, IsNaNLooksAtEveryComponent)
{
    EXPECT_FALSE(Quaternion().isNaN());
    for (size_t i = 0; i < 4; ++i)
    {
        // A new identity each time, so that exactly one component is NaN and no position can hide
        // behind another.
        Quaternion q;
        q[i] = kNaN;
        EXPECT_TRUE(q.isNaN()) << i;
    }
}

// --- Products ---

TEST(QuaternionProduct, UnitQuaternionsMultiplyLikeHamiltonsUnits)
{
    // The table lists both orders of a pair, i*j = k and j*i = -k, so swapped operands cannot go
    // unnoticed.
    const Quaternion one(1, 0, 0, 0), i(0, 1, 0, 0), j(0, 0, 1, 0), k(0, 0, 0, 1);
    struct Case
    {
        Quaternion a, b, product;
    } cases[] = {
        {i, j, k},  {j, k, i},    {k, i, j},    {j, i, -k},   {k, j, -i},
        {i, k, -j}, {i, i, -one}, {j, j, -one}, {k, k, -one},
    };
    for (const Case& c : cases)
        ExpectQuatEq(c.a * c.b, c.product);
}

TEST(QuaternionProduct, ComponentsAreSummedLeftToRightBitForBit)
{
    // Values whose sums round differently in another order, plus signed zeros.
    const Quaternion values[] = {
        Quaternion(1e16, 1.0, -1e16, 3.0), Quaternion(0.1, 0.7, -0.3, 1e-17),
        Quaternion(-0.0, 0.0, -0.0, 0.0),  Quaternion(3.0, -1e-16, 1e16, -7.0),
        Quaternion(0.0, -0.0, 0.0, -0.0),  Quaternion(-2.5, 1e300, 1e-300, 0.75),
    };
    for (const Quaternion& p : values)
        for (const Quaternion& r : values)
        {
            const Quaternion q = p * r;
            // The order of the terms is part of the expectation: 1e16 + 1 - 1e16 gives 0 in
            // doubles, while 1e16 - 1e16 + 1 gives 1. Some products overflow, such as 1e16 *
            // 1e300, but no sum has more than one infinite term, so no NaN arises that EXPECT_EQ
            // could not match.
            const double expected[4] = {
                p.w * r.w - p.x * r.x - p.y * r.y - p.z * r.z,
                p.w * r.x + p.x * r.w + p.y * r.z - p.z * r.y,
                p.w * r.y + p.y * r.w + p.z * r.x - p.x * r.z,
                p.w * r.z + p.z * r.w + p.x * r.y - p.y * r.x,
            };
            for (size_t i = 0; i < 4; ++i)
            {
                EXPECT_EQ(q[i], expected[i]) << p << " * " << r << " [" << i << "]";
                // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign of a zero needs its own
                // check.
                EXPECT_EQ(std::signbit(q[i]), std::signbit(expected[i])) << p << " * " << r;
            }
        }
}

TEST(QuaternionProduct, ProductComposesRotationsLikeMatrices)
{
    const Quaternion a = kUnitSamples[1], b = kUnitSamples[2];
    Matrix3 ma, mb, mab;
    a.ToRotationMatrix(ma);
    b.ToRotationMatrix(mb);
    (a * b).ToRotationMatrix(mab);
    // The product keeps the order of the matrix product, so a * b applied to a vector turns it by
    // b first and then by a.
    const Matrix3 expected = ma * mb;
    for (size_t r = 0; r < 3; ++r)
        for (size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(mab[r][c], expected[r][c], 1e-15);
}

TEST(QuaternionProduct, RotatingAVectorMatchesTheRotationMatrix)
{
    const Vector3 v(0.3, -2.0, 5.0);
    for (const Quaternion& q : kUnitSamples)
    {
        Matrix3 m;
        q.ToRotationMatrix(m);
        ExpectVecNear(q * v, m * v, 1e-14);
    }
    // Fixes the sense of rotation: a positive quarter turn about z takes x to y. The comparison
    // above would still pass if both forms turned the other way.
    ExpectVecNear(AboutAxis(Math::HALF_PI, Vector3::UNIT_Z) * Vector3::UNIT_X, Vector3::UNIT_Y,
                  1e-15);
}

TEST(QuaternionProduct, ScalarAndComponentwiseArithmetic)
{
    const Quaternion p(1, 2, 3, 4), q(0.5, -1, 2, -3);
    ExpectQuatEq(p + q, Quaternion(1.5, 1, 5, 1));
    ExpectQuatEq(p - q, Quaternion(0.5, 3, 1, 7));
    ExpectQuatEq(-p, Quaternion(-1, -2, -3, -4));
    ExpectQuatEq(p * 2.0, Quaternion(2, 4, 6, 8));
    ExpectQuatEq(2.0 * p, Quaternion(2, 4, 6, 8));
    EXPECT_EQ(p.Dot(q), 0.5 - 2 + 6 - 12);
}

// --- Measures and inverses ---

TEST(QuaternionMeasures, NormaliseReturnsTheSquaredLength)
{
    Quaternion q(2, 0, 0, 0);
    EXPECT_EQ(q.Norm(), 4.0);
    // The result is the squared length before scaling, 4 here and not 2.
    EXPECT_EQ(q.normalise(), 4.0);
    ExpectQuatEq(q, Quaternion(1, 0, 0, 0));

    // There is no guard for zero length: the scale factor is 1 / sqrt(0), infinity, and 0 times
    // infinity is NaN.
    Quaternion z = Quaternion::ZERO;
    EXPECT_EQ(z.normalise(), 0.0);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(std::isnan(z[i])) << i;
}

TEST(QuaternionMeasures, InverseUndoesTheProductAndZeroHasNone)
{
    const Quaternion q(1, 2, 3, 4);
    // q has squared length 30, so this holds only if the conjugate is divided by 30.
    ExpectQuatNear(q * q.Inverse(), Quaternion::IDENTITY, 1e-15);
    ExpectQuatEq(Quaternion::ZERO.Inverse(), Quaternion::ZERO);
    // A NaN norm does not count as positive, so it gives the same zero result as a zero
    // quaternion.
    ExpectQuatEq(Quaternion(kNaN, 0, 0, 0).Inverse(), Quaternion::ZERO);
    // Only flips the vector part, without dividing; that is a true inverse for unit quaternions
    // alone, and q is not one.
    ExpectQuatEq(q.UnitInverse(), Quaternion(1, -2, -3, -4));
}

// --- Rotation matrices ---

TEST(QuaternionMatrix, HalfTurnMatricesTakeTheBranchOfTheLargestDiagonalEntry)
{
    struct Case
    {
        Matrix3 m;
        Quaternion q;
        const char* what;
    } cases[] = {
        {Matrix3(1, 0, 0, 0, -1, 0, 0, 0, -1), Quaternion(0, 1, 0, 0), "x branch"},
        {Matrix3(-1, 0, 0, 0, 1, 0, 0, 0, -1), Quaternion(0, 0, 1, 0), "y branch"},
        {Matrix3(-1, 0, 0, 0, -1, 0, 0, 0, 1), Quaternion(0, 0, 0, 1), "z branch"},
        {Matrix3(1, 0, 0, 0, 1, 0, 0, 0, 1), Quaternion(1, 0, 0, 0), "positive trace"},
    };
    for (const Case& c : cases)
    {
        // In the x case the trace is -1 and the largest diagonal entry is m[0][0], so x = 0.5 *
        // sqrt(1 + 1 + 1 + 1) = 1, and the remaining components come from sums or differences of
        // zeros.
        ExpectQuatEq(Quaternion(c.m), c.q, c.what);
        Matrix3 back;
        c.q.ToRotationMatrix(back);
        for (size_t r = 0; r < 3; ++r)
            for (size_t col = 0; col < 3; ++col)
                EXPECT_EQ(back[r][col], c.m[r][col]) << c.what;
    }
}

TEST(QuaternionMatrix, TiedDiagonalKeepsTheLowerIndex)
{
    // Half turn about (1, 1, 0)/sqrt 2: m[0][0] == m[1][1] == 0. Starting from x, x is
    // 0.5 * sqrt 2 and y is 2 * (0.5 / sqrt 2); starting from y it would be the other way round.
    const Matrix3 m(0, 1, 0, 1, 0, 0, 0, 0, -1);
    const double root = std::sqrt(2.0);
    const Quaternion q(m);
    // The two expressions differ in the last bit, about 0.7071067811865476 for x and
    // 0.7071067811865475 for y, so exact comparison reveals which index the conversion started
    // from.
    EXPECT_EQ(q.x, 0.5 * root);
    EXPECT_EQ(q.y, 2.0 * (0.5 / root));
    EXPECT_EQ(q.w, 0.0);
    EXPECT_EQ(q.z, 0.0);
}

TEST(QuaternionMatrix, RoundTripThroughTheMatrixKeepsTheRotation)
{
    for (const Quaternion& q : kUnitSamples)
    {
        Matrix3 m;
        q.ToRotationMatrix(m);
        Quaternion back(m);
        // The matrix cannot tell q from -q, and the conversion takes a positive root for the
        // leading component. The sample of 2.9 about an axis near -x has a negative x, so it comes
        // back negated and must be flipped before comparing.
        if (back.Dot(q) < 0.0)
            back = -back;
        ExpectQuatNear(back, q, 1e-14);
    }
}

TEST(QuaternionMatrix, AxesAreTheColumnsOfTheMatrix)
{
    for (const Quaternion& q : kUnitSamples)
    {
        Matrix3 m;
        q.ToRotationMatrix(m);
        const Vector3 columns[3] = {q.xAxis(), q.yAxis(), q.zAxis()};
        Vector3 a[3];
        q.ToAxes(a);
        Vector3 ax, ay, az;
        q.ToAxes(ax, ay, az);
        for (size_t c = 0; c < 3; ++c)
        {
            // The axis getters and both ToAxes forms must agree with the matrix to the last bit,
            // not just within a tolerance.
            EXPECT_EQ(columns[c], m.GetColumn(c)) << c;
            EXPECT_EQ(a[c], m.GetColumn(c)) << c;
        }
        EXPECT_EQ(ax, a[0]);
        EXPECT_EQ(ay, a[1]);
        EXPECT_EQ(az, a[2]);

        // The three vectors are taken as columns. Read as rows they would form the transposed
        // matrix, which is the opposite rotation.
        Quaternion fromAxes(columns[0], columns[1], columns[2]);
        ExpectQuatEq(fromAxes, Quaternion(m));
        ExpectQuatEq(Quaternion(columns), Quaternion(m));
    }
}

// --- Angle and axis ---

TEST(QuaternionAngleAxis, FromAngleAxisUsesTheHalfAngleAndKeepsTheAxisAsGiven)
{
    const Quaternion q(Radian(Math::HALF_PI), Vector3(0, 0, 2));
    EXPECT_EQ(q.w, std::cos(Math::HALF_PI * 0.5));
    EXPECT_EQ(q.x, 0.0);
    EXPECT_EQ(q.y, 0.0);
    // The axis length of 2 carries straight into the vector part, so this quaternion is not of
    // unit length.
    EXPECT_EQ(q.z, 2.0 * std::sin(Math::HALF_PI * 0.5));
    ExpectQuatEq(Quaternion(Degree(90), Vector3(0, 0, 2)),
                 Quaternion(Radian(Degree(90)), Vector3(0, 0, 2)));
}

TEST(QuaternionAngleAxis, ToAngleAxisNormalisesInSinglePrecision)
{
    Radian angle;
    Vector3 axis;
    // w = 0 gives the angle 2 * acos(0) = pi. The vector part has length 5, and its inverse is
    // rounded to the float 0.2f, so x is 3 * 0.2f = 0.6000000089406967 instead of 0.6.
    Quaternion(0, 3, 0, 4).ToAngleAxis(angle, axis);
    EXPECT_EQ(angle.valueRadians(), Math::PI);
    EXPECT_EQ(axis.x, 0.6000000089406967);
    EXPECT_EQ(axis.y, 0.0);
    EXPECT_EQ(axis.z, 0.800000011920929);

    Degree degrees;
    Quaternion(0, 3, 0, 4).ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees.valueDegrees(), Math::PI * Math::fRad2Deg);
}

TEST(QuaternionAngleAxis, VanishingVectorPartReadsAsTheIdentity)
{
    // Exactly zero, and so small that its squared length is zero as a float (the inverse
    // length would be infinite).
    const double halfSmallestFloat = 0.5 * double(std::numeric_limits<float>::denorm_min());
    // The fourth entry is the boundary: its square is exactly half the smallest float, a tie that
    // rounds to even and so to zero. In the last entry the squared length is NaN, which also fails
    // the test for a positive length.
    const Quaternion cases[] = {Quaternion(),
                                Quaternion(1, 1e-30, 0, 0),
                                Quaternion(1, 0, -1e-24, 0),
                                Quaternion(1, 0, 0, std::sqrt(halfSmallestFloat)),
                                Quaternion(-1, 0, 0, 0),
                                Quaternion(kNaN, kNaN, 0, 0)};
    for (const Quaternion& q : cases)
    {
        // Starts with values that differ from the expected ones, so the test also proves that both
        // outputs are written.
        Radian angle(5.0);
        Vector3 axis(7, 7, 7);
        q.ToAngleAxis(angle, axis);
        EXPECT_EQ(angle.valueRadians(), 0.0);
        EXPECT_EQ(axis, Vector3::UNIT_X);
    }
}

TEST(QuaternionAngleAxis, TinyButRepresentableVectorPartStillGivesAFiniteAxis)
{
    Radian angle;
    Vector3 axis;
    // The squared length 1e-40 is a subnormal float with fewer significant bits, hence the loose
    // tolerance on the axis. The angle is 0 because w is exactly 1.
    Quaternion(1, 1e-20, 0, 0).ToAngleAxis(angle, axis);
    EXPECT_TRUE(std::isfinite(axis.x));
    EXPECT_NEAR(axis.x, 1.0, 1e-3);
    EXPECT_EQ(angle.valueRadians(), 0.0);

    // Just above half the smallest float: the float is the smallest one, the axis finite.
    Quaternion(1, 3e-23, 0, 0).ToAngleAxis(angle, axis);
    // 3e-23 squared is 9e-46, which rounds up to the smallest float, about 1.4e-45. The axis
    // length is then only about 0.8, so the test asks for a finite, positive value and not for 1.
    EXPECT_TRUE(std::isfinite(axis.x));
    EXPECT_GT(axis.x, 0.0);
}

TEST(QuaternionAngleAxis, RoundTripRecoversAngleAndAxis)
{
    const Vector3 axis = Vector3(1, -2, 0.5).normalisedCopy();
    Radian angle;
    Vector3 back;
    AboutAxis(2.0, axis).ToAngleAxis(angle, back);
    EXPECT_NEAR(angle.valueRadians(), 2.0, 1e-14);
    // The axis passes through a single-precision inverse length and the angle does not, so their
    // tolerances differ widely.
    ExpectVecNear(back, axis, 1e-7);
}

// --- Exponential and logarithm ---

TEST(QuaternionExpLog, IdentityAndZeroMapOntoEachOther)
{
    ExpectQuatEq(Quaternion::IDENTITY.Log(), Quaternion::ZERO);
    ExpectQuatEq(Quaternion::ZERO.Exp(), Quaternion::IDENTITY);
    // The stored w plays no part in Exp.
    ExpectQuatEq(Quaternion(5, 0, 0, 0).Exp(), Quaternion::IDENTITY);
}

TEST(QuaternionExpLog, SmallAnglesKeepTheVectorPartUnscaled)
{
    // Below the epsilon the factor sin(a)/a is left out. For 0.0005 that changes x by about 2e-11,
    // which the exact comparison can see, so this detects which branch ran.
    ExpectQuatEq(Quaternion(0, 0.0005, 0, 0).Exp(), Quaternion(std::cos(0.0005), 0.0005, 0, 0));
    const Quaternion nearIdentity(std::cos(0.0005), std::sin(0.0005), 0, 0);
    ExpectQuatEq(nearIdentity.Log(), Quaternion(0, std::sin(0.0005), 0, 0));
}

TEST(QuaternionExpLog, ExpUndoesLog)
{
    for (const Quaternion& q : kUnitSamples)
    {
        const Quaternion log = q.Log();
        // Exact, because Log sets w to zero instead of computing it.
        EXPECT_EQ(log.w, 0.0);
        ExpectQuatNear(log.Exp(), q, 1e-14);
    }
    // Log of a rotation by a about u is (0, u a/2).
    ExpectQuatNear(AboutAxis(1.2, Vector3::UNIT_Y).Log(), Quaternion(0, 0, 0.6, 0), 1e-15);
}

// --- Euler-style angles ---

TEST(QuaternionEuler, EachAngleReadsItsOwnAxisInBothForms)
{
    const double a = 0.3;
    // The flag selects one of two formulas for the same angle; for a rotation about a single axis
    // both must give the angle itself.
    for (bool fromColumn : {true, false})
    {
        EXPECT_NEAR(AboutAxis(a, Vector3::UNIT_Z).getRoll(fromColumn).valueRadians(), a, 1e-15);
        EXPECT_NEAR(AboutAxis(a, Vector3::UNIT_X).getPitch(fromColumn).valueRadians(), a, 1e-15);
        EXPECT_NEAR(AboutAxis(a, Vector3::UNIT_Y).getYaw(fromColumn).valueRadians(), a, 1e-15);
    }
}

TEST(QuaternionEuler, ClosedFormYawClampsItsSine)
{
    // Not unit length: -2(xz - wy) = -1.28 lies outside the sine's range.
    EXPECT_EQ(Quaternion(0, 0.8, 0, 0.8).getYaw(false).valueRadians(), -Math::HALF_PI);
    // With z negated the sine is +1.28; an unclamped arc sine of that would be NaN.
    EXPECT_EQ(Quaternion(0, 0.8, 0, -0.8).getYaw(false).valueRadians(), Math::HALF_PI);
}

// --- Tolerance tests ---

TEST(QuaternionTolerance, EqualsTreatsNegationAsTheSameRotationOrientationEqualsIsStrict)
{
    const Quaternion q = Quaternion::IDENTITY;
    EXPECT_TRUE(q.equals(-q, Radian(0.0)));
    // The measure is 1 - dot * dot, which is 0 for q and -q alike. The comparison is strict, so 0
    // < 0 fails at zero tolerance and any positive tolerance accepts the pair.
    EXPECT_FALSE(q.orientationEquals(-q, 0.0));
    EXPECT_TRUE(q.orientationEquals(-q, 1e-9));
    EXPECT_FALSE(q == -q);
    EXPECT_TRUE(q != -q);
    // Negation yields -0.0 components, and these still compare equal to 0.0.
    EXPECT_TRUE(Quaternion::ZERO == -Quaternion::ZERO);
    EXPECT_FALSE(Quaternion(kNaN, 0, 0, 0) == Quaternion(kNaN, 0, 0, 0));
}

TEST(QuaternionTolerance, EqualsComparesTheAngleBetweenTheRotations)
{
    const Quaternion p = AboutAxis(0.0, Vector3::UNIT_Z);
    const Quaternion q = AboutAxis(0.1, Vector3::UNIT_Z);
    // The tolerance applies to the full rotation angle: the dot product is cos(0.05), and twice
    // its arc cosine is 0.1, which lies between the two bounds tried.
    EXPECT_TRUE(p.equals(q, Radian(0.1001)));
    EXPECT_FALSE(p.equals(q, Radian(0.0999)));
    // Here the tolerance is not an angle: 1 - cos(0.05)^2 is about 0.0025, between 0.001 and 0.01.
    EXPECT_TRUE(p.orientationEquals(q, 0.01));
    EXPECT_FALSE(p.orientationEquals(q, 0.001));
}

// --- Interpolation ---

TEST(QuaternionSlerp, ShortestArcDecidesTheWayRound)
{
    const Quaternion p = Quaternion::IDENTITY;
    const Quaternion q = -AboutAxis(Math::HALF_PI, Vector3::UNIT_Z);  // same rotation, p.q < 0
    const double c45 = std::cos(Math::PI / 8), s45 = std::sin(Math::PI / 8);
    // Without the flip the dot product is -cos(pi/4), so the arc spans 135 degrees in quaternion
    // space and its middle lies at 67.5 degrees, or 3 pi/8.
    const double c135 = std::cos(3 * Math::PI / 8), s135 = std::sin(3 * Math::PI / 8);
    // Short way: a quarter turn halved. Long way: along the 4-D arc towards q itself.
    ExpectQuatNear(Quaternion::Slerp(0.5, p, q, true), Quaternion(c45, 0, 0, s45), 1e-15);
    ExpectQuatNear(Quaternion::Slerp(0.5, p, q, false), Quaternion(c135, 0, 0, -s135), 1e-15);
}

TEST(QuaternionSlerp, OppositeKeysWithoutShortestArcCancelOut)
{
    const Quaternion p = AboutAxis(0.4, Vector3::UNIT_X);
    // The blend 0.5 * p + 0.5 * -p is zero, and normalising zero gives NaN, so callers who turn
    // off the shortest arc must expect this for opposite keys.
    EXPECT_TRUE(Quaternion::Slerp(0.5, p, -p, false).isNaN());
    // With the shortest arc -p is flipped back to p and the linear blend is normalised. That can
    // change the last bits of p, so the exact comparison needs a normalised copy.
    Quaternion normalised = p;
    normalised.normalise();
    ExpectQuatEq(Quaternion::Slerp(0.5, p, -p, true), normalised);
}

TEST(QuaternionSlerp, NearlyParallelKeysUseTheNormalisedLinearBlend)
{
    // p.q = cos(0.04) = 0.9992, between 1 - msEpsilon and 1.
    const Quaternion p = Quaternion::IDENTITY;
    const Quaternion q = AboutAxis(0.08, Vector3::UNIT_Y);
    // Makes sure the keys really fall in the linear range; if the epsilon changed, the test would
    // stop here instead of checking the wrong branch.
    ASSERT_GT(p.Dot(q), 1.0 - Quaternion::msEpsilon);
    const double t = 0.3;
    // Written as (1 - t) * p + t * q to match slerp's rounding. The nlerp test further down uses p
    // + (q - p) * t, which can differ in the last bit.
    Quaternion blend = (1.0 - t) * p + t * q;
    blend.normalise();
    ExpectQuatEq(Quaternion::Slerp(t, p, q, false), blend);

    // Just below the threshold the sine form applies, which differs from the blend.
    const Quaternion wide = AboutAxis(0.1, Vector3::UNIT_Y);
    // cos(0.05) is about 0.99875, just under the threshold of about 0.999.
    ASSERT_LT(p.Dot(wide), 1.0 - Quaternion::msEpsilon);
    ExpectQuatNear(Quaternion::Slerp(t, p, wide, false), AboutAxis(0.03, Vector3::UNIT_Y), 1e-15);
}

TEST(QuaternionSlerp, EndsAndMidpointOfAGeneralArc)
{
    const Quaternion p = kUnitSamples[1], q = kUnitSamples[2];
    for (bool shortest : {true, false})
    {
        // With the shortest arc and a negative dot product the path ends at -q, so t = 1 must be
        // compared with that.
        Quaternion target = (shortest && p.Dot(q) < 0) ? -q : q;
        ExpectQuatNear(Quaternion::Slerp(0.0, p, q, shortest), p, 1e-15);
        ExpectQuatNear(Quaternion::Slerp(1.0, p, q, shortest), target, 1e-15);
        const Quaternion mid = Quaternion::Slerp(0.5, p, q, shortest);
        EXPECT_NEAR(mid.Norm(), 1.0, 1e-15);
        // Equal dot products with both ends mean that the midpoint is equally far from each along
        // the arc.
        EXPECT_NEAR(mid.Dot(p), mid.Dot(target), 1e-15);
    }
}

TEST(QuaternionSlerp, ExtraSpinsLeaveEqualKeysUnchangedAndAddFullTurns)
{
    // Equal keys have an angle of zero, and the general formula would divide by its sine, so they
    // must return p whatever t and the spin count are, negative counts included.
    const Quaternion p = kUnitSamples[3];
    for (double t : {0.0, 0.25, 0.5, 1.0})
        for (int spins : {0, 1, 3, -2})
            ExpectQuatEq(Quaternion::SlerpExtraSpins(t, p, p, spins), p);

    const Quaternion a = Quaternion::IDENTITY, b = AboutAxis(1.0, Vector3::UNIT_Z);
    ExpectQuatNear(Quaternion::SlerpExtraSpins(0.5, a, b, 0), Quaternion::Slerp(0.5, a, b), 1e-15);
    // Each spin adds half a 4-D turn at t = 1: one spin ends on -b (the same rotation), two
    // on b. Halfway, one spin gives cos(theta/2)/sin(theta) (b - a), theta = 0.5 here.
    ExpectQuatNear(Quaternion::SlerpExtraSpins(1.0, a, b, 1), -b, 1e-15);
    ExpectQuatNear(Quaternion::SlerpExtraSpins(1.0, a, b, 2), b, 1e-15);
    // At t = 0.5 one spin shifts the phase by pi/2: the weight of a becomes sin(0.25 - pi/2) /
    // sin(0.5) and that of b sin(0.25 + pi/2) / sin(0.5), which are minus and plus cos(0.25) /
    // sin(0.5).
    ExpectQuatNear(Quaternion::SlerpExtraSpins(0.5, a, b, 1),
                   (std::cos(0.25) / std::sin(0.5)) * (b - a), 1e-15);
}

TEST(QuaternionSlerp, NlerpNormalisesTheLinearBlendAndHonoursShortestArc)
{
    const Quaternion p = Quaternion::IDENTITY;
    // Negated so that the dot product with p is -cos(0.5), which makes the two settings of the
    // flag take different paths.
    const Quaternion q = -AboutAxis(1.0, Vector3::UNIT_X);
    const Quaternion shortest = Quaternion::nlerp(0.5, p, q, true);
    const Quaternion longWay = Quaternion::nlerp(0.5, p, q, false);
    EXPECT_NEAR(shortest.Norm(), 1.0, 1e-15);
    ExpectQuatNear(shortest, AboutAxis(0.5, Vector3::UNIT_X), 1e-15);
    Quaternion expectedLong = p + (q - p) * 0.5;
    expectedLong.normalise();
    ExpectQuatEq(longWay, expectedLong);
    // At t = 0 the blend is p itself, already of unit length, so the result is exact.
    ExpectQuatEq(Quaternion::nlerp(0.0, p, q, true), p);
}

TEST(QuaternionSlerp, SquadPassesThroughItsKeysAndIntermediateOfEvenKeysIsTheKey)
{
    const Quaternion q0 = AboutAxis(0.2, Vector3::UNIT_Z);
    const Quaternion q1 = AboutAxis(0.6, Vector3::UNIT_Z);
    const Quaternion q2 = AboutAxis(1.0, Vector3::UNIT_Z);
    Quaternion a, b;
    // Seen from q1 the neighbours are turned by -0.4 and +0.4, so their logarithms cancel and both
    // control points fall on q1.
    Quaternion::Intermediate(q0, q1, q2, a, b);
    ExpectQuatNear(a, q1, 1e-15);
    ExpectQuatNear(b, q1, 1e-15);

    const Quaternion p = kUnitSamples[1], q = kUnitSamples[4];
    const Quaternion c = kUnitSamples[2], d = kUnitSamples[3];
    // The control points c and d are unrelated to the keys; at t = 0 and t = 1 they must have no
    // effect.
    ExpectQuatNear(Quaternion::Squad(0.0, p, c, d, q, false), p, 1e-15);
    ExpectQuatNear(Quaternion::Squad(1.0, p, c, d, q, false), q, 1e-15);
    // With the control points on the keys' own arc Squad is the plain slerp.
    ExpectQuatNear(Quaternion::Squad(0.3, q0, q0, q2, q2, false), Quaternion::Slerp(0.3, q0, q2),
                   1e-15);
}

// --- Vector3 rotations ---

TEST(QuaternionRotationTo, SpecialDirectionsTable)
{
    struct Case
    {
        Vector3 from, to, fallback;
        Quaternion expected;
        const char* what;
    } cases[] = {
        {Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3::ZERO, Quaternion::IDENTITY, "same direction"},
        {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3::ZERO, AboutAxis(Math::PI, Vector3(0, 0, -1)),
         "opposite along x: UNIT_Y x this"},
        {Vector3(0, 2, 0), Vector3(0, -1, 0), Vector3::ZERO, AboutAxis(Math::PI, Vector3(0, 0, 1)),
         "opposite along y: UNIT_X x this"},
        {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 1, 0),
         AboutAxis(Math::PI, Vector3(0, 1, 0)), "opposite with fallback"},
        {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 2, 0),
         AboutAxis(Math::PI, Vector3(0, 2, 0)), "fallback is not normalised"},
    };
    // A zero fallback means that none was given. For opposite vectors the axis is then UNIT_X x
    // this, or UNIT_Y x this when the vector lies along x and the first product vanishes. In the y
    // case UNIT_X x (0,2,0) = (0,0,2) is normalised to (0,0,1).
    for (const Case& c : cases)
        ExpectQuatEq(c.from.getRotationTo(c.to, c.fallback), c.expected, c.what);
}

TEST(QuaternionRotationTo, NaNFallbackCountsAsGiven)
{
    // NaN differs from zero, so the vector passes as a given fallback and its NaN reaches the
    // result.
    const Vector3 fallback(kNaN, 0, 0);
    EXPECT_TRUE(Vector3::UNIT_X.getRotationTo(Vector3::NEGATIVE_UNIT_X, fallback).isNaN());
}

TEST(QuaternionRotationTo, OppositeThresholdIsTheSinglePrecisionValue)
{
    // The threshold 1e-6f - 1.0f is -0.9999989867...: d = -0.999998993 lies below it (though
    // above the double -0.999999), d = -0.999998 above it.
    const Vector3 from = Vector3::UNIT_X;
    const Vector3 fallback = Vector3::UNIT_Z;
    // The y component completes the vector to unit length, so its dot product with from is the
    // chosen x value.
    const Vector3 below(-0.999998993, std::sqrt(1.0 - 0.999998993 * 0.999998993), 0);
    const Vector3 above(-0.999998, std::sqrt(1.0 - 0.999998 * 0.999998), 0);
    ExpectQuatEq(from.getRotationTo(below, fallback), AboutAxis(Math::PI, fallback));
    const Quaternion q = from.getRotationTo(above, fallback);
    // This close to opposite the general formula divides by a very small number, so the tolerances
    // are wider than in the general test below.
    EXPECT_NEAR(q.Norm(), 1.0, 1e-12);
    ExpectVecNear(q * from, above, 1e-9);
}

TEST(QuaternionRotationTo, GeneralCaseTurnsTheDirectionOntoTheTarget)
{
    const Vector3 from(1, 2, 3), to(-3, 0.5, 2);
    const Quaternion q = from.getRotationTo(to);
    EXPECT_NEAR(q.Norm(), 1.0, 1e-15);
    ExpectVecNear(q * from.normalisedCopy(), to.normalisedCopy(), 1e-15);
    ExpectQuatNear(Vector3::UNIT_X.getRotationTo(Vector3::UNIT_Y),
                   AboutAxis(Math::HALF_PI, Vector3::UNIT_Z), 1e-15);
}

TEST(QuaternionRandomDeviant, TurnsAboutTheRandomlySpunUpVector)
{
    const Vector3 v = Vector3::UNIT_X;
    {
        // No spin: turn about up itself.
        FixedRandom r(0.0);
        // The random value is a fraction of a full turn, so 0 leaves the up vector where it is.
        // The providers sit in blocks of their own so that one is removed before the next is
        // installed.
        ExpectVecNear(v.randomDeviant(Radian(Math::HALF_PI), Vector3::UNIT_Z), Vector3::UNIT_Y,
                      1e-15);
    }
    {
        // A quarter spin takes up from z to -y; a quarter turn about -y takes x to z.
        FixedRandom r(0.25);
        ExpectVecNear(v.randomDeviant(Radian(Math::HALF_PI), Vector3::UNIT_Z), Vector3::UNIT_Z,
                      1e-15);
    }
    {
        // Without up the perpendicular is used; the deviation angle holds for any spin.
        FixedRandom r(0.7);
        const Vector3 v2 = Vector3(1, 2, 2).normalisedCopy();
        const Vector3 d = v2.randomDeviant(Radian(0.4));
        EXPECT_NEAR(d.length(), 1.0, 1e-15);
        EXPECT_NEAR(d.angleBetween(v2).valueRadians(), 0.4, 1e-7);
    }
}

// --- Stream output ---

TEST(QuaternionText, StreamWritesClassNameAndFourValues)
{
    std::ostringstream out;
    // The classic locale fixes the decimal point and grouping, so the expected text does not
    // depend on the global locale.
    out.imbue(std::locale::classic());
    out << Quaternion::IDENTITY << ' ' << Quaternion(0.5, -1.25, 2, 1e20);
    EXPECT_EQ(out.str(), "Quaternion(1, 0, 0, 0) Quaternion(0.5, -1.25, 2, 1e+20)");
}

// --- Fast paths against the plain scalar forms, bit for bit ---

namespace
{

// The plain forms the inline fast paths must reproduce: the Hamilton product summed left to
// right, and the normalised linear blend with -q as the negation of q.
Quaternion ReferenceProduct(const Quaternion& p, const Quaternion& r)
{
    // The terms must stay in this order. Regrouping them is equally valid algebra but changes the
    // rounding, and the tests below compare bits.
    return Quaternion(p.w * r.w - p.x * r.x - p.y * r.y - p.z * r.z,
                      p.w * r.x + p.x * r.w + p.y * r.z - p.z * r.y,
                      p.w * r.y + p.y * r.w + p.z * r.x - p.x * r.z,
                      p.w * r.z + p.z * r.w + p.x * r.y - p.y * r.x);
}

Quaternion ReferenceNlerp(double t, const Quaternion& p, const Quaternion& q, bool shortestArc)
{
    const double c = p.w * q.w + p.x * q.x + p.y * q.y + p.z * q.z;
    // Negates component by component, which also flips the signs of zeros. The flip needs a
    // strictly negative dot product, so zero or NaN leaves q as it is.
    const Quaternion target = (c < 0.0 && shortestArc) ? Quaternion(-q.w, -q.x, -q.y, -q.z) : q;
    Quaternion r(p.w + (target.w - p.w) * t, p.x + (target.x - p.x) * t, p.y + (target.y - p.y) * t,
                 p.z + (target.z - p.z) * t);
    const double len = r.w * r.w + r.x * r.x + r.y * r.y + r.z * r.z;
    // Multiplying by the reciprocal rounds differently from dividing by the length, so this step
    // has to stay in two parts. A zero length gives an infinite factor and then NaN components.
    const double factor = 1.0 / std::sqrt(len);
    return Quaternion(r.w * factor, r.x * factor, r.y * factor, r.z * factor);
}

// A factor for a chain of products: mostly an ordinary rotation-sized quaternion, now and then
// one with awkward components.
Quaternion ChainFactor(MathValues& source)
{
    if (source.uniform() < -0.97)
        return source.quaternion();
    // Each draw has its own initialiser, so they happen in a fixed order. Several calls as
    // constructor arguments would run in an unspecified order, and the sequence could differ
    // between builds.
    const double w = source.uniform(), x = source.uniform(), y = source.uniform();
    return Quaternion(w, x, y, source.uniform());
}

}  // namespace

TEST(QuaternionFastPaths, ProductMatchesTheScalarSumsBitForBit)
{
    // The fixed seed makes the case number in a failure message enough to reproduce it.
    MathValues source(20270101u);
    for (int i = 0; i < 300000; ++i)
    {
        const Quaternion p = source.quaternion();
        const Quaternion r = source.quaternion();
        ASSERT_TRUE(SameBits(p * r, ReferenceProduct(p, r))) << "case " << i;
    }
}

// Each product feeding the next, from the left and from the right, as an accumulated spin or a
// bone hierarchy does: there the product's result stays in registers, and the bits must still
// be those of the written sums.
TEST(QuaternionFastPaths, ChainedProductsMatchTheScalarSumsBitForBit)
{
    MathValues source(20270103u);
    for (int chain = 0; chain < 2000; ++chain)
    {
        const Quaternion start = ChainFactor(source);
        // Two accumulators use the operator and two the reference; all start from the same value
        // and see the same factors.
        Quaternion left = start, right = start, expectedLeft = start, expectedRight = start;
        for (int step = 0; step < 64; ++step)
        {
            const Quaternion q = ChainFactor(source);
            left = left * q;
            // The running value is the right operand here, so the chain goes through the other
            // argument of the product too.
            right = q * right;
            expectedLeft = ReferenceProduct(expectedLeft, q);
            expectedRight = ReferenceProduct(q, expectedRight);
        }
        // Compared after the whole chain, so that the loop stays an unbroken series of products.
        ASSERT_TRUE(SameBits(left, expectedLeft)) << "r = r * q, chain " << chain;
        ASSERT_TRUE(SameBits(right, expectedRight)) << "r = q * r, chain " << chain;
    }
}

TEST(QuaternionFastPaths, NlerpMatchesTheScalarBlendBitForBit)
{
    MathValues source(20270102u);
    for (int i = 0; i < 300000; ++i)
    {
        const Quaternion p = source.quaternion();
        // Every third case uses exactly opposite keys, which flip to p with the shortest arc and
        // otherwise run the blend through zero.
        const Quaternion q = (i % 3 == 0) ? -p : source.quaternion();
        // Every fifth case takes t from the generator; the others step through 0 to 1 in
        // hundredths. The cycles 2, 3, 5 and 101 share no factor, so all their combinations occur.
        // At i = 1161, for example, q = -p, t = 0.5 and the arc is the long one, so for ordinary p
        // the blend cancels to zero before it is normalised.
        const double t = (i % 5 == 0) ? source.next() : double(i % 101) / 100.0;
        const bool shortestArc = (i % 2) == 0;
        ASSERT_TRUE(
            SameBits(Quaternion::nlerp(t, p, q, shortestArc), ReferenceNlerp(t, p, q, shortestArc)))
            << "case " << i;
    }
}
