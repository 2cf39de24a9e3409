/*
 * Checks two spline classes, one for positions and one for orientations, by adding points, reading
 * back the tangents they compute and comparing interpolated values. Two small subclasses open the
 * protected tangent lists, so a test can tell a wrong tangent from a wrong evaluation. Both
 * splines are asked in two ways: by a global parameter over the whole curve, or by a segment index
 * with a local parameter. The last part rebuilds the position evaluation from plain arithmetic and
 * compares the two on random input, feeding the reference the spline's own points and tangents.
 */
#include "ZorvaneBase/Math/QorRotationalSpline.h"
#include "ZorvaneBase/Math/QorSimpleSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>
#include "MathTestUtil.h"

using qor::Math;
using qor::Quaternion;
using qor::Radian;
using qor::RotationalSpline;
using qor::SimpleSpline;
using qor::Vector3;

namespace
{

using namespace zorvane_test;

// Exposes the tangents the splines keep to themselves.
class PositionSpline : public SimpleSpline
{
public:
    const std::vector<Vector3>& tangents() const { return mTangents; }
};

class OrientationSpline : public RotationalSpline
{
public:
    const std::vector<Quaternion>& tangents() const { return mTangents; }
};

Quaternion AboutZ(double radians)
{
    Quaternion q;
    q.FromAngleAxis(Radian(radians), Vector3::UNIT_Z);
    return q;
}

// Three points one unit apart on the X axis make two segments, so the global parameter t becomes
// 2t: t = 0.25 is the middle of segment 0.
PositionSpline MakeLine()
{
    PositionSpline s;
    s.addPoint(Vector3(0, 0, 0));
    s.addPoint(Vector3(1, 0, 0));
    s.addPoint(Vector3(2, 0, 0));
    return s;
}

}  // namespace

// --- Position spline: values ---

TEST(SimpleSplineValues, OpenLineTangentsAndExactPositions)
{
    const PositionSpline s = MakeLine();
    ASSERT_EQ(s.tangents().size(), 3u);
    // An inner tangent is half the difference of the two neighbours, (2 - 0) / 2 = 1. An open end
    // has one neighbour and takes half the difference to it, (1 - 0) / 2 = 0.5.
    EXPECT_EQ(s.tangents()[0], Vector3(0.5, 0, 0));
    EXPECT_EQ(s.tangents()[1], Vector3(1, 0, 0));
    EXPECT_EQ(s.tangents()[2], Vector3(0.5, 0, 0));

    // At the middle of a segment the Hermite weights are 0.5, 0.5, 0.125 and -0.125. For t = 0.25
    // that gives 0.5 * 0 + 0.5 * 1 + 0.125 * 0.5 - 0.125 * 1 = 0.4375. These values are exact in
    // binary, so the comparison needs no tolerance.
    struct Case
    {
        double t;
        Vector3 expected;
    } cases[] = {
        {0.0, Vector3(0, 0, 0)},       {0.25, Vector3(0.4375, 0, 0)}, {0.5, Vector3(1, 0, 0)},
        {0.75, Vector3(1.5625, 0, 0)}, {1.0, Vector3(2, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.interpolate(c.t), c.expected) << "t = " << c.t;
}

TEST(SimpleSplineValues, TwoPointsShareTheChordAsTangent)
{
    PositionSpline s;
    s.addPoint(Vector3(0, 0, 0));
    s.addPoint(Vector3(2, 4, 0));
    // Both tangents are half the chord (2, 4, 0). Being equal, they cancel at the middle, where
    // their weights are 0.125 and -0.125, and the plain midpoint remains.
    EXPECT_EQ(s.tangents()[0], Vector3(1, 2, 0));
    EXPECT_EQ(s.tangents()[1], Vector3(1, 2, 0));
    EXPECT_EQ(s.interpolate(0.5), Vector3(1, 2, 0));
}

TEST(SimpleSplineValues, EqualEndsCloseTheLoopAnyDifferenceOpensIt)
{
    PositionSpline closed;
    for (const Vector3& p :
         {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 1, 0), Vector3(0, 0, 0)})
        closed.addPoint(p);
    // The last point repeats the first, so the neighbours across the seam are point 1 and point 2:
    // ((1, 0, 0) - (1, 1, 0)) / 2 = (0, -0.5, 0). Both ends get this same tangent.
    EXPECT_EQ(closed.tangents()[0], Vector3(0, -0.5, 0));
    EXPECT_EQ(closed.tangents()[3], Vector3(0, -0.5, 0));

    PositionSpline open;
    // The smallest positive double is enough to open the loop, so the ends are compared exactly. A
    // tolerance in that comparison would make this spline closed and change both end tangents.
    const double tiny = std::numeric_limits<double>::denorm_min();
    for (const Vector3& p :
         {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 1, 0), Vector3(tiny, 0, 0)})
        open.addPoint(p);
    EXPECT_EQ(open.tangents()[0], Vector3(0.5, 0, 0));
    EXPECT_EQ(open.tangents()[3], (Vector3(tiny, 0, 0) - Vector3(1, 1, 0)) * 0.5);
}

TEST(SimpleSplineValues, OnePointIsReturnedForEveryParameter)
{
    SimpleSpline s;
    s.addPoint(Vector3(3, -1, 2));
    for (double t : {0.0, 0.3, 0.5, 1.0})
    {
        EXPECT_EQ(s.interpolate(t), Vector3(3, -1, 2)) << t;
        EXPECT_EQ(s.interpolate(0u, t), Vector3(3, -1, 2)) << t;
    }
}

TEST(SimpleSplineValues, SegmentFormOfTheLastPointReturnsItForAnyParameter)
{
    const PositionSpline s = MakeLine();
    // No segment starts at the last point, so the local parameter is ignored there, even when it
    // lies far outside 0 to 1.
    for (double t : {0.0, 0.4, 1.0, 7.0})
        EXPECT_EQ(s.interpolate(2u, t), Vector3(2, 0, 0)) << t;
    EXPECT_EQ(s.interpolate(1u, 0.0), Vector3(1, 0, 0));
    EXPECT_EQ(s.interpolate(1u, 1.0), Vector3(2, 0, 0));
}

// --- Position spline: outside the domain ---

TEST(SimpleSplineDomain, EmptySplineGivesZeroAndIgnoresUpdates)
{
    PositionSpline s;
    EXPECT_EQ(s.interpolate(0.5), Vector3::ZERO);
    EXPECT_EQ(s.interpolate(0u, 0.5), Vector3::ZERO);
    EXPECT_EQ(s.interpolate(3u, 0.5), Vector3::ZERO);
    EXPECT_EQ(s.getPoint(0), Vector3::ZERO);
    // Updating an index that does not exist must not append a point; the count below stays 0.
    s.updatePoint(0, Vector3(1, 1, 1));
    s.recalcTangents();
    EXPECT_EQ(s.getNumPoints(), 0u);
    EXPECT_TRUE(s.tangents().empty());
}

TEST(SimpleSplineDomain, IndicesPastTheLastSegmentGiveTheLastPoint)
{
    const PositionSpline s = MakeLine();
    EXPECT_EQ(s.interpolate(3u, 0.5), Vector3(2, 0, 0));
    // Adding 1 to this index wraps to 0 in 32 bits, so a test for the last point written as index
    // + 1 == count does not match, and the past-the-end rule has to catch it.
    EXPECT_EQ(s.interpolate(0xFFFFFFFFu, 0.5), Vector3(2, 0, 0));
    EXPECT_EQ(s.interpolate(1.5), Vector3(2, 0, 0));
    EXPECT_EQ(s.interpolate(40.0), Vector3(2, 0, 0));
    // Below 0 the first segment is extrapolated.
    EXPECT_EQ(s.interpolate(-0.25), s.interpolate(0u, -0.5));
    // NaN must come out as NaN and not be clamped to an end point.
    EXPECT_TRUE(s.interpolate(std::numeric_limits<double>::quiet_NaN()).isNaN());
}

TEST(SimpleSplineDomain, GlobalSegmentIndexKeepsItsLow32Bits)
{
    // The whole part of t * (n - 1) is kept to 32 bits: 2^32 + 1.5 lands in segment 1 at the
    // local parameter 2^32 + 0.5, and -2 wraps to 2^32 - 2, past the last segment.
    const PositionSpline s = MakeLine();
    struct Case
    {
        double t;
        unsigned int index;
        double local;
    } cases[] = {
        {2147483648.75, 1u, 4294967296.5},
        {2147483648.0, 0u, 4294967296.0},
    };
    for (const Case& c : cases)
    {
        const Vector3 expected = s.interpolate(c.index, c.local);
        EXPECT_EQ(s.interpolate(c.t), expected) << "t = " << c.t;
        // The results must differ from the last point, which shows that these large parameters
        // were not clamped to the end.
        EXPECT_FALSE(expected == Vector3(2, 0, 0)) << "t = " << c.t;
    }
    // Only a scaled parameter above -1 truncates to segment 0 and is extrapolated. Here -1 * 2 =
    // -2 wraps to a huge index, so the result jumps to the last point.
    EXPECT_EQ(s.interpolate(-1.0), Vector3(2, 0, 0));
}

TEST(SimpleSplineDomain, OutOfRangePointAccessReadsAndWritesNothing)
{
    PositionSpline s = MakeLine();
    EXPECT_EQ(s.getPoint(3), Vector3::ZERO);
    s.updatePoint(3, Vector3(9, 9, 9));
    EXPECT_EQ(s.getNumPoints(), 3u);
    EXPECT_EQ(s.getPoint(2), Vector3(2, 0, 0));
    EXPECT_EQ(s.interpolate(1.0), Vector3(2, 0, 0));
}

TEST(SimpleSplineDomain, MissingTangentsCountAsZero)
{
    PositionSpline s;
    s.setAutoCalculate(false);
    s.addPoint(Vector3(0, 0, 0));
    s.addPoint(Vector3(2, 0, 0));
    ASSERT_TRUE(s.tangents().empty());
    // Zero tangents leave the Hermite weights of the two points: 0.5 and 0.5 at t = 0.5.
    EXPECT_EQ(s.interpolate(0u, 0.5), Vector3(1, 0, 0));
    // With one segment the local parameter is also 0.25. The weight of the second point is 3 *
    // 0.0625 - 2 * 0.015625 = 0.15625, and times 2 this is 0.3125.
    EXPECT_EQ(s.interpolate(0.25), Vector3(0.3125, 0, 0));
}

TEST(SimpleSplineDomain, PointCountIsKeptModulo65536)
{
    SimpleSpline s;
    s.setAutoCalculate(false);
    for (int i = 0; i < 65537; ++i)
        s.addPoint(Vector3(i, 0, 0));
    // The reported count wraps, 65537 - 65536 = 1, but the stored list does not: interpolation at
    // 1.0 still reaches the point at index 65536. Do not use the reported count as the list size
    // for splines this long.
    EXPECT_EQ(s.getNumPoints(), 1u);
    EXPECT_EQ(s.getPoint(65535), Vector3(65535, 0, 0));
    EXPECT_EQ(s.interpolate(1.0), Vector3(65536, 0, 0));
}

// --- Position spline: lifecycle ---

TEST(SimpleSplineLifecycle, TangentsFollowThePointsOnlyWhileAutomatic)
{
    PositionSpline s = MakeLine();
    // This has to be a copy, because tangents() returns a reference to the live list and would
    // follow later changes.
    const std::vector<Vector3> before = s.tangents();

    s.setAutoCalculate(false);
    s.updatePoint(1, Vector3(1, 2, 0));
    EXPECT_EQ(s.tangents(), before);
    // Switching automatic calculation back on does not recompute anything by itself. The old
    // tangents stay until recalcTangents() or the next change to a point.
    s.setAutoCalculate(true);
    EXPECT_EQ(s.tangents(), before);
    s.recalcTangents();
    EXPECT_EQ(s.tangents()[0], Vector3(0.5, 1, 0));

    s.updatePoint(1, Vector3(1, 4, 0));
    EXPECT_EQ(s.tangents()[0], Vector3(0.5, 2, 0));

    s.clear();
    EXPECT_EQ(s.getNumPoints(), 0u);
    EXPECT_TRUE(s.tangents().empty());
}

TEST(SimpleSplineLifecycle, CopiesInterpolateLikeTheOriginalAndStayIndependent)
{
    PositionSpline original;
    for (const Vector3& p :
         {Vector3(0, 0, 0), Vector3(1, 3, 0), Vector3(4, 1, 2), Vector3(5, 5, 5)})
        original.addPoint(p);
    const PositionSpline copy(original);
    PositionSpline assigned;
    assigned = original;
    // Self-assignment must keep both points and tangents; the loop below reads the spline
    // afterwards.
    assigned = *&assigned;
    for (double t : {0.1, 0.33, 0.5, 0.9})
    {
        EXPECT_EQ(copy.interpolate(t), original.interpolate(t)) << t;
        EXPECT_EQ(assigned.interpolate(t), original.interpolate(t)) << t;
    }
    const Vector3 before = copy.interpolate(0.5);
    // With four points, 0.5 scales to 1.5, the middle of the segment from point 1 to point 2.
    // Moving point 2 would therefore show up in the copy if the two shared storage.
    original.updatePoint(2, Vector3(-7, 0, 0));
    EXPECT_EQ(copy.interpolate(0.5), before);
}

// --- Rotation spline ---

TEST(RotationalSplineValues, IdentityKeysGiveIdentityEverywhere)
{
    OrientationSpline s;
    for (int i = 0; i < 4; ++i)
        s.addPoint(Quaternion::IDENTITY);
    for (const Quaternion& t : s.tangents())
        ExpectQuatEq(t, Quaternion::IDENTITY);
    for (double t : {0.0, 0.2, 0.5, 0.77, 1.0})
        ExpectQuatEq(s.interpolate(t), Quaternion::IDENTITY);
}

TEST(RotationalSplineValues, EvenKeysAboutOneAxisTurnUniformly)
{
    OrientationSpline s;
    for (double a : {0.0, 0.5, 1.0, 1.5})
        s.addPoint(AboutZ(a));
    // Only inner keys are checked. Their neighbours lie 0.5 radians away on either side, so the
    // two turns cancel and the control equals the key.
    for (size_t i = 1; i + 1 < 4; ++i)
        ExpectQuatNear(s.tangents()[i], s.getPoint(i), 1e-15);
    ExpectQuatEq(s.interpolate(0.0), AboutZ(0.0));
    ExpectQuatEq(s.interpolate(1.0), AboutZ(1.5));
    ExpectQuatNear(s.interpolate(0.5), AboutZ(0.75), 1e-15);
    ExpectQuatNear(s.interpolate(1u, 0.5), AboutZ(0.75), 1e-15);
}

TEST(RotationalSplineValues, SegmentUsesSquadWithKeysAndControlsInOrder)
{
    OrientationSpline s;
    // The squares of the q1 components sum to 1.1, hence the normalise call. Negating q2 keeps its
    // rotation but flips its sign, which matters when the shortest path is chosen.
    Quaternion q1 = Quaternion(0.2, 0.9, -0.3, 0.4), q2 = -AboutZ(2.0);
    q1.normalise();
    s.addPoint(AboutZ(0.1));
    s.addPoint(q1);
    s.addPoint(q2);
    // A reference into the spline's own list, valid here because no key is added after this line.
    const std::vector<Quaternion>& c = s.tangents();
    for (bool shortest : {true, false})
    {
        ExpectQuatEq(s.interpolate(1u, 0.3, shortest),
                     Quaternion::Squad(0.3, s.getPoint(1), c[1], c[2], s.getPoint(2), shortest));
        // The local parameter is written as the same product and subtraction that the global form
        // performs, so it carries the same rounding error. A literal 0.3 could differ in the last
        // bits.
        ExpectQuatEq(s.interpolate(0.65, shortest), s.interpolate(1u, 0.65 * 2.0 - 1.0, shortest));
    }
}

TEST(RotationalSplineValues, ClosedLoopGivesBothEndsTheSameControl)
{
    OrientationSpline closed, open;
    const Quaternion keys[] = {AboutZ(0.1), Quaternion(Radian(0.7), Vector3::UNIT_X), AboutZ(1.9)};
    for (const Quaternion& k : keys)
    {
        closed.addPoint(k);
        open.addPoint(k);
    }
    closed.addPoint(keys[0]);
    // The last key is only 1e-7 radians from the first, yet the loop counts as open and the end
    // controls no longer agree within 1e-6.
    open.addPoint(AboutZ(0.1000001));
    ExpectQuatEq(closed.tangents()[0], closed.tangents()[3]);
    EXPECT_FALSE(open.tangents()[0].orientationEquals(open.tangents()[3], 1e-6));
}

TEST(RotationalSplineDomain, OutOfDomainRequestsStayInsideTheLists)
{
    OrientationSpline s;
    ExpectQuatEq(s.interpolate(0.5), Quaternion::IDENTITY);
    ExpectQuatEq(s.interpolate(2u, 0.5), Quaternion::IDENTITY);
    ExpectQuatEq(s.getPoint(0), Quaternion::IDENTITY);
    s.updatePoint(0, AboutZ(1.0));
    EXPECT_EQ(s.getNumPoints(), 0u);

    s.addPoint(AboutZ(0.3));
    for (double t : {0.0, 0.6, 1.0})
        ExpectQuatEq(s.interpolate(t), AboutZ(0.3));
    s.addPoint(AboutZ(0.9));
    // With two keys the last index is 1, so both an index of 5 and a global parameter of 3.0 lie
    // past the end and give the last key.
    ExpectQuatEq(s.interpolate(5u, 0.5), AboutZ(0.9));
    ExpectQuatEq(s.interpolate(3.0), AboutZ(0.9));
    ExpectQuatEq(s.getPoint(2), Quaternion::IDENTITY);
}

TEST(RotationalSplineDomain, MissingControlsCountAsTheirKeys)
{
    OrientationSpline s;
    s.setAutoCalculate(false);
    const Quaternion p = AboutZ(0.2), q = Quaternion(Radian(1.1), Vector3::UNIT_Y);
    s.addPoint(p);
    s.addPoint(q);
    ASSERT_TRUE(s.tangents().empty());
    // Each missing control is replaced by its own key. Squad then blends two identical slerps, so
    // the outer blend has no effect and the result is a plain Slerp, up to rounding.
    ExpectQuatEq(s.interpolate(0u, 0.4, true), Quaternion::Squad(0.4, p, p, q, q, true));
    ExpectQuatNear(s.interpolate(0u, 0.4, true), Quaternion::Slerp(0.4, p, q, true), 1e-15);
}

TEST(RotationalSplineLifecycle, TangentsFollowTheKeysOnlyWhileAutomatic)
{
    OrientationSpline s;
    for (double a : {0.0, 0.5, 1.0})
        s.addPoint(AboutZ(a));
    const std::vector<Quaternion> before = s.tangents();
    s.setAutoCalculate(false);
    s.updatePoint(1, Quaternion(Radian(0.5), Vector3::UNIT_X));
    ASSERT_EQ(s.tangents().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        ExpectQuatEq(s.tangents()[i], before[i]);
    s.setAutoCalculate(true);
    // As with positions, turning automatic calculation on leaves the old controls in place; only
    // the explicit recalculation picks up the new key.
    ExpectQuatEq(s.tangents()[0], before[0]);
    s.recalcTangents();
    EXPECT_NE(s.tangents()[0], before[0]);

    OrientationSpline copy(s);
    for (double t : {0.1, 0.5, 0.8})
        ExpectQuatEq(copy.interpolate(t), s.interpolate(t));
    s.clear();
    EXPECT_EQ(s.getNumPoints(), 0u);
    EXPECT_TRUE(s.tangents().empty());
}

// --- Position spline: the inline evaluation against the plain basis product, bit for bit ---

namespace
{

// The segment evaluation written straight from its definition: the weights are the row vector
// (t^3, t^2, t, 1) times the Hermite basis matrix, the guards in their documented order.
Vector3 ReferenceSegment(const std::vector<Vector3>& points, const std::vector<Vector3>& tangents,
                         unsigned int fromIndex, double t)
{
    // Rows belong to t^3, t^2, t and 1; columns are the weights of the start point, end point,
    // start tangent and end tangent.
    static const double basis[4][4] = {
        {2.0, -2.0, 1.0, 1.0}, {-3.0, 3.0, -2.0, -1.0}, {0.0, 0.0, 1.0, 0.0}, {1.0, 0.0, 0.0, 0.0}};
    const size_t count = points.size();
    // This has to come first, since count - 1 below would wrap around for an empty list.
    if (count == 0)
        return Vector3::ZERO;
    // For index 0xFFFFFFFF the sum wraps to 0, which cannot equal a count that is not 0, so the
    // next guard handles it and points[fromIndex] is never read out of range.
    if (static_cast<unsigned int>(fromIndex + 1u) == count)
        return points[fromIndex];
    if (fromIndex >= count - 1)
        return points[count - 1];
    const size_t i = fromIndex;
    // Returning the point directly matters beyond speed: with an infinite or NaN tangent, a zero
    // weight would still produce NaN. Negative zero also compares equal and takes this path.
    if (t == 0.0)
        return points[i];
    if (t == 1.0)
        return points[i + 1];
    const double t2 = t * t;
    const double t3 = t2 * t;
    double w[4];
    // The order of the sums and the products with 0.0 are part of the result. Regrouping changes
    // the rounding, and dropping a zero term changes what an infinite t yields.
    for (int k = 0; k < 4; ++k)
        w[k] = t3 * basis[0][k] + t2 * basis[1][k] + t * basis[2][k] + basis[3][k];
    const Vector3& p0 = points[i];
    const Vector3& p1 = points[i + 1];
    // Each tangent is checked on its own, because the list can be one shorter than the points: the
    // start tangent may exist while the end tangent counts as zero.
    const Vector3& t0 = i < tangents.size() ? tangents[i] : Vector3::ZERO;
    const Vector3& t1 = i + 1 < tangents.size() ? tangents[i + 1] : Vector3::ZERO;
    return Vector3(w[0] * p0.x + w[1] * p1.x + w[2] * t0.x + w[3] * t1.x,
                   w[0] * p0.y + w[1] * p1.y + w[2] * t0.y + w[3] * t1.y,
                   w[0] * p0.z + w[1] * p1.z + w[2] * t0.z + w[3] * t1.z);
}

Vector3 ReferenceGlobal(const std::vector<Vector3>& points, const std::vector<Vector3>& tangents,
                        double t)
{
    if (points.empty())
        return Vector3::ZERO;
    const double s = t * static_cast<double>(static_cast<uint64_t>(points.size() - 1));
    const double limit = 9223372036854775808.0;  // 2^63
    // Converting a double outside the int64_t range is undefined in C++, so such values are
    // replaced first. NaN fails both comparisons as well. The low 32 bits of INT64_MIN are 0, so
    // all of these land in segment 0.
    const int64_t whole = (s >= -limit && s < limit) ? static_cast<int64_t>(s) : INT64_MIN;
    // Keeps the low 32 bits: a whole part of -2 becomes 4294967294, and 2^32 + 1 becomes 1.
    const unsigned int index = static_cast<unsigned int>(static_cast<uint64_t>(whole));
    // The narrowed index is subtracted, not the whole part, so the local parameter keeps whatever
    // the narrowing dropped and can be far larger than 1.
    return ReferenceSegment(points, tangents, index, s - static_cast<double>(index));
}

// Equal bits, or NaN on both sides (which NaN an operation passes on is not part of the
// result: the compiler may swap the operands of a sum or product).
bool SameBits(double a, double b)
{
    // Comparing bytes tells 0.0 from -0.0, which == would treat as equal.
    return std::memcmp(&a, &b, sizeof(double)) == 0 || (std::isnan(a) && std::isnan(b));
}

::testing::AssertionResult SameVector(const Vector3& actual, const Vector3& expected)
{
    if (SameBits(actual.x, expected.x) && SameBits(actual.y, expected.y) &&
        SameBits(actual.z, expected.z))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") against (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// Mostly ordinary values, now and then one that is signed zero, tiny, huge or not finite.
double Pick(std::mt19937& random, double scale)
{
    // The small and large entries reach the limits of the powers: 1e-160 squared is subnormal and
    // its cube is 0, while 1e300 squared overflows to infinity.
    static const double kEdges[] = {0.0,
                                    -0.0,
                                    1.0,
                                    -1.0,
                                    1e-300,
                                    -1e-300,
                                    1e-160,
                                    -1e-160,
                                    std::numeric_limits<double>::denorm_min(),
                                    1e300,
                                    -1e300,
                                    std::numeric_limits<double>::infinity(),
                                    -std::numeric_limits<double>::infinity(),
                                    std::numeric_limits<double>::quiet_NaN()};
    std::uniform_real_distribution<double> uniform(-scale, scale);
    if (random() % 12 == 0)
        return kEdges[random() % (sizeof(kEdges) / sizeof(kEdges[0]))];
    return uniform(random);
}

}  // namespace

TEST(SimpleSplineEvaluation, MatchesThePlainBasisProductBitForBit)
{
    // The fixed seed makes a failure repeatable with the same build. Another standard library may
    // produce other values, since the uniform distribution's algorithm and the order in which the
    // three Pick arguments are evaluated are not fixed by the language.
    std::mt19937 random(20270103u);
    int cases = 0;
    while (cases < 300000)
    {
        PositionSpline s;
        const size_t n = random() % 8;  // the empty spline included
        const bool automatic = random() % 4 != 0;
        s.setAutoCalculate(automatic);
        for (size_t k = 0; k < n; ++k)
            s.addPoint(Vector3(Pick(random, 4.0), Pick(random, 4.0), Pick(random, 4.0)));
        // Without automatic calculation the tangents are missing, partly present or stale.
        if (!automatic && random() % 2 == 0)
        {
            s.recalcTangents();
            // A point added after the recalculation gets no tangent while automatic calculation is
            // off, which leaves the list one short and its former end tangent stale.
            if (random() % 2 == 0)
                s.addPoint(Vector3(Pick(random, 4.0), 1.0, 2.0));
        }
        // The reference works on points read back from the spline and on the spline's own
        // tangents, so this test covers the evaluation only, not how tangents are computed.
        std::vector<Vector3> pointsCopy;
        for (unsigned short k = 0; k < s.getNumPoints(); ++k)
            pointsCopy.push_back(s.getPoint(k));

        // Each spline serves 100 parameters, so the 300000 cases come from 3000 splines.
        for (int q = 0; q < 100; ++q, ++cases)
        {
            double t;
            switch (random() % 6)
            {
            case 0: t = Pick(random, 2.0); break;                       // anything
            // Eighths hit 0 and 1 exactly, and inner points too: with three points, 4/8 scales to
            // 1. This exercises the paths that return a point unchanged.
            case 1: t = double(random() % 9) / 8.0; break;              // on and between knots
            // The smallest subnormal double is 2^-1074, so exponents from 1075 upwards give 0.
            case 2: t = std::ldexp(1.0, -int(random() % 1100)); break;  // tiny, down to 0
            default: t = std::uniform_real_distribution<double>(-0.25, 1.25)(random);
            }
            ASSERT_TRUE(SameVector(s.interpolate(t), ReferenceGlobal(pointsCopy, s.tangents(), t)))
                << "global t = " << t << ", " << pointsCopy.size() << " points";
            // One draw in 16 takes the index whose successor wraps to 0. The others run from 0 to
            // n + 1 and so include the last point and positions past it.
            const unsigned int index =
                random() % 16 == 0 ? 4294967295u : static_cast<unsigned int>(random() % (n + 2));
            // Even rounds negate t, which brings in negative zero and extrapolation before the
            // segment's start.
            const double local = q % 2 ? t : -t;
            ASSERT_TRUE(SameVector(s.interpolate(index, local),
                                   ReferenceSegment(pointsCopy, s.tangents(), index, local)))
                << "segment " << index << ", t = " << local;
        }
    }
}
