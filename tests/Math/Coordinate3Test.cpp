/*
 * Exercises Zorvane::ACoordinate3, a coordinate system made of an origin and three axes. The
 * builders come first, including the degenerate input for which they return false; then the
 * mapping of points and vectors between world and local coordinates, the matrices for the same
 * mappings, and finally the comparisons. someFrames supplies valid systems to the property tests,
 * while RawFrame writes axes directly for states the builders would not produce. Exact comparison
 * is used where the arithmetic has no rounding or must match another method's bit for bit.
 */
#include "ZorvaneBase/Math/ACoordinate3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include "MathTestUtil.h"

using qor::Matrix4;
using qor::Vector2;
using qor::Vector3;
using Zorvane::ACoordinate3;

namespace
{

using namespace zorvane_test;

void expectOrthonormalRightHanded(const ACoordinate3& c)
{
    EXPECT_NEAR(c.DirX().length(), 1.0, 1e-12);
    EXPECT_NEAR(c.DirY().length(), 1.0, 1e-12);
    EXPECT_NEAR(c.DirZ().length(), 1.0, 1e-12);
    EXPECT_NEAR(c.DirX().dotProduct(c.DirY()), 0.0, 1e-12);
    EXPECT_NEAR(c.DirY().dotProduct(c.DirZ()), 0.0, 1e-12);
    EXPECT_NEAR(c.DirZ().dotProduct(c.DirX()), 0.0, 1e-12);
    // Lengths and dot products would also pass with Z reversed; the cross product is what fixes
    // the handedness. It is checked here independently of the class's own IsRightHanded.
    ExpectVecNear(c.DirX().crossProduct(c.DirY()), c.DirZ(), 1e-12);
    EXPECT_TRUE(c.IsRightHanded());
}

// Value and sign of every component, so that a -0 where +0 is expected shows.
void expectSameBits(const Vector3& actual, const Vector3& expected, const char* what)
{
    // -0 == +0 holds, so this comparison alone would miss a wrong sign; the signbit checks add it.
    ExpectVecEq(actual, expected, what);
    EXPECT_EQ(std::signbit(actual.x), std::signbit(expected.x)) << what << ".x";
    EXPECT_EQ(std::signbit(actual.y), std::signbit(expected.y)) << what << ".y";
    EXPECT_EQ(std::signbit(actual.z), std::signbit(expected.z)) << what << ".z";
}

// A few non-degenerate systems, turned and shifted away from the world axes.
ACoordinate3 someFrames(int i)
{
    // Cases 0 and 1 build from two directions, case 2 from a Z direction alone, and the default is
    // the world system.
    switch (i)
    {
    case 0: return ACoordinate3(Vector3(1, 2, 3), Vector3(1, 1, 0), Vector3(-1, 1, 0.5));
    case 1: return ACoordinate3(Vector3(-4, 0.5, 7), Vector3(0.3, -2, 1), Vector3(1, 1, 1));
    case 2: return ACoordinate3(Vector3(0, 0, -2), Vector3(2, -1, 3));
    default: return ACoordinate3();
    }
}
// Counts the default branch as well as the numbered cases. Raise it when adding a case, or the
// loops will not reach the new frame.
constexpr int kFrameCount = 4;

// Gives the tests access to the stored axes, to set up systems the builders would not make.
class RawFrame : public ACoordinate3
{
public:
    // Stores the axes as given, neither normalised nor made perpendicular, and leaves the origin
    // alone.
    void setAxes(const Vector3& x, const Vector3& y, const Vector3& z)
    {
        axisX = x;
        axisY = y;
        axisZ = z;
    }
};

// --- Construction ---

TEST(Coordinate3Construction, WorldSystemConstantAndDefault)
{
    const ACoordinate3 def;
    EXPECT_TRUE(ACoordinate3::UNIT_XYZ == def);
    ExpectVecEq(def.GetOrigion(), 0, 0, 0);
    ExpectVecEq(def.DirX(), 1, 0, 0);
    ExpectVecEq(def.DirY(), 0, 1, 0);
    ExpectVecEq(def.DirZ(), 0, 0, 1);

    // Starts from a different origin and different axes, so Set has to overwrite all of them to
    // match the world system.
    ACoordinate3 built(Vector3(9, 9, 9), Vector3(0, 1, 0), Vector3(0, 0, 1));
    EXPECT_TRUE(built.Set(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)));
    EXPECT_TRUE(built == ACoordinate3::UNIT_XYZ);
}

// --- Building ---

TEST(Coordinate3Set, FromOriginAndTwoDirections)
{
    struct Case
    {
        Vector3 dirX, dirY;
        bool ok;
        Vector3 x, y, z;
    };
    // X is dirX normalised, Z is X x dirY normalised, and Y is Z x X. In the second case (1,0,0) x
    // (0,-1,0) = (0,0,-1), so turning dirY round flips Z and the system stays right-handed.
    const Case cases[] = {
        {{2, 0, 0}, {1, 1, 0}, true, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{1, 0, 0}, {0, -1, 0}, true, {1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
        {{0, 3, 0}, {0, 0, 0.5}, true, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        // dirY is made perpendicular to X; only its side counts.
        {{1, 0, 0}, {5, 0.001, 0}, true, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        // Parallel directions: Z and Y are zero.
        {{1, 0, 0}, {2, 0, 0}, false, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        // Zero X: nothing to build on.
        {{0, 0, 0}, {0, 1, 0}, false, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        ACoordinate3 f;
        // A false result does not mean the system was left alone: origin and axes are overwritten
        // either way, so callers must check the return value before using it.
        EXPECT_EQ(f.Set(Vector3(1, 2, 3), c.dirX, c.dirY), c.ok);
        ExpectVecEq(f.GetOrigion(), 1, 2, 3);
        ExpectVecEq(f.DirX(), c.x.x, c.x.y, c.x.z);
        ExpectVecEq(f.DirY(), c.y.x, c.y.y, c.y.z);
        ExpectVecEq(f.DirZ(), c.z.x, c.z.y, c.z.z);
    }
}

TEST(Coordinate3Set, ZeroXLeavesZUnnormalised)
{
    ACoordinate3 f;
    // dirX is zero, so Z = 0 x dirY stays the (zero) raw product; with a tiny non-zero X the
    // product is normalised.
    EXPECT_FALSE(f.Set(Vector3(0, 0, 0), Vector3(0, 0, 0), Vector3(0, 1, 0)));
    ExpectVecEq(f.DirZ(), 0, 0, 0);
    // The square of 1e-100 is 1e-200, still a normal double, so X has a usable length. Rejecting
    // short directions by an absolute tolerance would break this.
    EXPECT_TRUE(f.Set(Vector3(0, 0, 0), Vector3(1e-100, 0, 0), Vector3(0, 1, 0)));
    ExpectVecEq(f.DirZ(), 0, 0, 1);
}

// The arguments refer to the axes being replaced. If Set stored the new X before reading dirY,
// dirY would already be (0,1,0), parallel to X, and the build would fail. The inputs must be used
// up or copied before anything is written.
TEST(Coordinate3Set, AcceptsItsOwnMembersAsArguments)
{
    ACoordinate3 f(Vector3(1, 2, 3), Vector3(1, 0, 0), Vector3(0, 1, 0));
    // Swapping X and Y through the system's own references turns the frame over.
    EXPECT_TRUE(f.Set(f.GetOrigion(), f.DirY(), f.DirX()));
    ExpectVecEq(f.GetOrigion(), 1, 2, 3);
    ExpectVecEq(f.DirX(), 0, 1, 0);
    ExpectVecEq(f.DirY(), 1, 0, 0);
    ExpectVecEq(f.DirZ(), 0, 0, -1);
}

TEST(Coordinate3Set, PlanarAndPointForms)
{
    ACoordinate3 a, b;
    // The planar form is the spatial one with z = 0, and it fails in the same way for parallel
    // directions.
    EXPECT_TRUE(a.Set(Vector2(1, 2), Vector2(0, 2), Vector2(-1, 0)));
    EXPECT_TRUE(b.Set(Vector3(1, 2, 0), Vector3(0, 2, 0), Vector3(-1, 0, 0)));
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.Set(Vector2(0, 0), Vector2(1, 1), Vector2(2, 2)));

    ACoordinate3 c;
    // The second and third arguments are points, not directions: the origin is subtracted first,
    // giving (2,0,0) and (0,0,4). Z is then (1,0,0) x (0,0,1) = (0,-1,0).
    EXPECT_TRUE(c.CreateFromPt(Vector3(1, 1, 1), Vector3(3, 1, 1), Vector3(1, 1, 5)));
    ExpectVecEq(c.GetOrigion(), 1, 1, 1);
    ExpectVecEq(c.DirX(), 1, 0, 0);
    ExpectVecEq(c.DirY(), 0, 0, 1);
    ExpectVecEq(c.DirZ(), 0, -1, 0);
    // The second point equals the origin, so the X direction is zero.
    EXPECT_FALSE(c.CreateFromPt(Vector3(1, 1, 1), Vector3(1, 1, 1), Vector3(2, 2, 2)));
}

TEST(Coordinate3ZAxis, BuildsAxesAroundZ)
{
    struct Case
    {
        Vector3 dirZ;
        Vector3 x, y, z;
    };
    // Y is Z x (0,0,1) and X is Y x Z. For Z = (0,1,0) that gives Y = (1,0,0) and X = (0,0,1).
    // Along world Z, up or down, the product vanishes, so X falls back to (1,0,0) and Y to Z x X,
    // which is (0,-1,0) for Z pointing down.
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, 7}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  // zero counts as world Z
    };
    for (const Case& c : cases)
    {
        ACoordinate3 f(Vector3(4, 5, 6), Vector3(0, 1, 0), Vector3(1, 0, 0));
        f.ZAxisCoordinates(c.dirZ);
        ExpectVecEq(f.GetOrigion(), 4, 5, 6);  // unchanged
        // Y is the cross product Z x (0, 0, 1), so its zero components are +0 here, and so
        // are X's.
        expectSameBits(f.DirX(), c.x, "X");
        expectSameBits(f.DirY(), c.y, "Y");
        expectSameBits(f.DirZ(), c.z, "Z");
    }

    ACoordinate3 g;
    EXPECT_TRUE(g.Set(Vector3(1, 1, 1), Vector3(1, 2, 3)));
    ExpectVecEq(g.GetOrigion(), 1, 1, 1);
    ExpectVecNear(g.DirZ(), Vector3(1, 2, 3).normalisedCopy(), 1e-12);
    // A cross product with (0,0,1) has no z component, so this holds exactly and needs no
    // tolerance.
    EXPECT_EQ(g.DirY().z, 0.0);  // Y stays horizontal
    expectOrthonormalRightHanded(g);
    EXPECT_TRUE(ACoordinate3(Vector3(1, 1, 1), Vector3(1, 2, 3)) == g);
}

TEST(Coordinate3ResetZaxis, OrthogonalisesAroundZ)
{
    RawFrame f;
    // Z keeps its direction and becomes (0,0,1); Y is then Z x X = (0,2,0), normalised, and X is Y
    // x Z = (1,0,0). The old Y is not used: (5,5,5) would have turned X away from the expected
    // axis.
    f.setAxes(Vector3(2, 0, 1), Vector3(5, 5, 5), Vector3(0, 0, 3));
    f.ResetZaxis();
    ExpectVecEq(f.DirX(), 1, 0, 0);
    ExpectVecEq(f.DirY(), 0, 1, 0);
    ExpectVecEq(f.DirZ(), 0, 0, 1);

    for (int i = 0; i < kFrameCount; ++i)
    {
        ACoordinate3 built = someFrames(i);
        ACoordinate3 again = built;
        again.ResetZaxis();
        // A system that is already orthonormal must come back unchanged apart from rounding.
        EXPECT_TRUE(again.IsEqual(built, 1e-12)) << i;
    }
}

// --- Mapping ---

TEST(Coordinate3Mapping, WorldLocalRoundTrips)
{
    const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-7.5, 0.25, 12}, {1e3, -2e3, 5}};
    for (int i = 0; i < kFrameCount; ++i)
    {
        const ACoordinate3 f = someFrames(i);
        expectOrthonormalRightHanded(f);
        for (const Vector3& p : points)
        {
            const Vector3 l = f.LocalPoint(p);
            // The tolerance is looser than for the axes because coordinates reach 2000 and
            // rounding grows with them.
            ExpectVecNear(f.PointAt(l), p, 1e-9);
            ExpectVecNear(f.PointAt(l.x, l.y, l.z), p, 1e-9);
            // Distance is the signed height above the XY plane, negative below it, and must equal
            // the local z exactly.
            EXPECT_EQ(f.Distance(p), l.z);
            const Vector2 lxy = f.LocalPointXY(p);
            EXPECT_EQ(lxy.x, l.x);
            EXPECT_EQ(lxy.y, l.y);
            // The projection keeps X and Y and has height 0.
            const Vector3 c = f.ClosedPoint(p);
            // Zero tolerance: the projection has to match PointAt on the local X and Y to the last
            // bit.
            ExpectVecNear(c, f.PointAt(Vector2(l.x, l.y)), 0.0);
            EXPECT_NEAR(f.Distance(c), 0.0, 1e-9);

            double x = 0, y = 0, z = 0;
            // Here p is taken as a direction, so the origin plays no part, unlike in LocalPoint
            // above.
            f.LocalVector(p, &x, &y, &z);
            ExpectVecNear(f.VectorAt(x, y, z), p, 1e-9);
            ExpectVecNear(f.VectorAt(Vector3(x, y, z)), p, 1e-9);
        }
    }
}

TEST(Coordinate3Mapping, WorldSystemValues)
{
    const ACoordinate3& w = ACoordinate3::UNIT_XYZ;
    ExpectVecEq(w.ClosedPoint(Vector3(1, 2, 3)), 1, 2, 0);
    EXPECT_EQ(w.Distance(Vector3(1, 2, 3)), 3.0);

    // The axes are X = (0,1,0), Y = (-1,0,0) and Z = (0,0,1). The point (1,3,4) is offset from the
    // origin by (0,2,3), which gives local (2, 0, 3).
    const ACoordinate3 shifted(Vector3(1, 1, 1), Vector3(0, 1, 0), Vector3(-1, 0, 0));
    ExpectVecEq(shifted.LocalPoint(Vector3(1, 3, 4)), 2, 0, 3);
    ExpectVecEq(shifted.PointAt(Vector2(2, 0)), 1, 3, 1);
}

TEST(Coordinate3Mapping, LocalVectorWritesOnlyNonNullPointers)
{
    const ACoordinate3 f = someFrames(1);
    f.LocalVector(Vector3(1, 2, 3), nullptr, nullptr, nullptr);
    double y = -99;
    f.LocalVector(Vector3(1, 2, 3), nullptr, &y, nullptr);
    EXPECT_EQ(y, Vector3(1, 2, 3).dotProduct(f.DirY()));
}

TEST(Coordinate3Mapping, PerpendicularPointFollowsTheFartherAxis)
{
    struct Case
    {
        Vector3 q, expected;
    };
    // With p at the origin, q keeps its local coordinate on the axis where it lies farther from p,
    // takes p's on the other, and drops to height 0. Distances compare by magnitude, so -6 beats
    // 2.
    const Case cases[] = {
        {{5, 3, 7}, {5, 0, 0}},   {{3, 5, 7}, {0, 5, 0}},
        {{4, 4, 1}, {0, 4, 0}},                               // tie: along Y
        {{-6, 2, 0}, {-6, 0, 0}}, {{-4, -4, 2}, {0, -4, 0}},  // tie with negative offsets
    };
    for (const Case& c : cases)
    {
        Vector3 q = c.q;
        ACoordinate3::UNIT_XYZ.PerpendicularPoint(Vector3(0, 0, 0), q);
        ExpectVecEq(q, c.expected.x, c.expected.y, c.expected.z);
    }

    // In a turned frame the result is taken along the frame's own axes.
    const ACoordinate3 f(Vector3(0, 0, 1), Vector3(0, 1, 0), Vector3(-1, 0, 0));
    Vector3 q(-3, 5, 9);  // local (5, 3), p = origin + local (1, 1)
    // Seen from p, q is 4 away along X and 2 along Y, so X keeps 5 and Y takes p's 1. The heights
    // of both points are discarded.
    f.PerpendicularPoint(f.PointAt(1.0, 1.0, 4.0), q);
    ExpectVecNear(q, f.PointAt(5.0, 1.0, 0.0), 0.0);
}

// The input and the in-out argument are the same object, so p must be read before q is written.
// Both offsets are 0 and just the height is lost.
TEST(Coordinate3Mapping, PerpendicularPointWithTheSamePointTwice)
{
    Vector3 p(2, 3, 4);
    ACoordinate3::UNIT_XYZ.PerpendicularPoint(p, p);
    ExpectVecEq(p, 2, 3, 0);
}

// --- Matrices ---

TEST(Coordinate3Matrices, WorldMatrixLayout)
{
    const ACoordinate3 f = someFrames(0);
    Matrix4 m;
    EXPECT_TRUE(f.GetWorldMatrix(m));
    // Taking these addresses relies on the accessors returning references to the members; they
    // stay valid as long as f does.
    const Vector3* cols[4] = {&f.DirX(), &f.DirY(), &f.DirZ(), &f.GetOrigion()};
    for (int c = 0; c < 4; ++c)
    {
        EXPECT_EQ(m[0][c], cols[c]->x);
        EXPECT_EQ(m[1][c], cols[c]->y);
        EXPECT_EQ(m[2][c], cols[c]->z);
        // The axes and origin are columns and the bottom row is 0, 0, 0, 1, so the matrix
        // multiplies column vectors from the left and maps local to world.
        EXPECT_EQ(m[3][c], c == 3 ? 1.0 : 0.0);
    }
    EXPECT_TRUE(f.GetWorldMatrix() == m);
}

TEST(Coordinate3Matrices, LocalAndTransformMatricesInvertAndRelate)
{
    for (int i = 0; i < kFrameCount; ++i)
    {
        const ACoordinate3 f = someFrames(i);
        Matrix4 world, local, self;
        ASSERT_TRUE(f.GetWorldMatrix(world));
        ASSERT_TRUE(f.GetLocalMatrix(local));
        // Checking both products shows that local is a true inverse, up to rounding.
        ExpectMatrixNear(world * local, Matrix4::IDENTITY, 1e-12);
        ExpectMatrixNear(local * world, Matrix4::IDENTITY, 1e-12);
        ASSERT_TRUE(f.GetTransformMatrix(f, self));
        ExpectMatrixNear(self, Matrix4::IDENTITY, 1e-12);

        const Vector3 p(3, -1, 2);
        ExpectVecNear(local * p, f.LocalPoint(p), 1e-12);

        // other -> this: the image of p has, in this system, p's coordinates in other.
        const ACoordinate3 other = someFrames((i + 1) % kFrameCount);
        Matrix4 t;
        // The transform amounts to this system's world matrix times the other's local matrix, so
        // applying this system's local matrix leaves the other's coordinates. Swapping the two
        // roles gives the inverse mapping.
        ASSERT_TRUE(f.GetTransformMatrix(other, t));
        ExpectVecNear(f.LocalPoint(t * p), other.LocalPoint(p), 1e-9);
    }
}

TEST(Coordinate3Matrices, DegenerateSystemReportsNonFiniteInverse)
{
    // The directions are parallel, so Y and Z are zero and the world matrix has no inverse.
    ACoordinate3 flat;
    EXPECT_FALSE(flat.Set(Vector3(1, 2, 3), Vector3(1, 0, 0), Vector3(2, 0, 0)));

    // Starts with finite entries, so a non-finite one found below must have been written by the
    // call.
    Matrix4 local = Matrix4::IDENTITY;
    EXPECT_FALSE(flat.GetLocalMatrix(local));
    bool anyNonFinite = false;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            anyNonFinite = anyNonFinite || !std::isfinite(local[r][c]);
    EXPECT_TRUE(anyNonFinite);  // the inverse is still written

    Matrix4 t;
    // This direction needs the inverse of the flat system, so the failure carries over; the world
    // matrix just copies finite axes and succeeds.
    EXPECT_FALSE(ACoordinate3::UNIT_XYZ.GetTransformMatrix(flat, t));
    EXPECT_TRUE(flat.GetWorldMatrix(t));  // the world matrix itself is fine
}

// --- Tests ---

TEST(Coordinate3Compare, HandednessToleranceAndExactEquality)
{
    EXPECT_TRUE(ACoordinate3::UNIT_XYZ.IsRightHanded());
    RawFrame left;
    // X x Y points along +Z, opposite to the stored Z, which makes the system left-handed.
    left.setAxes(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, -1));
    EXPECT_FALSE(left.IsRightHanded());
    ACoordinate3 flat;
    // Set fails here and leaves Y and Z zero, and a system without volume counts as not
    // right-handed.
    flat.Set(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 0, 0));
    EXPECT_FALSE(flat.IsRightHanded());

    ACoordinate3 a = someFrames(1);
    ACoordinate3 b = a;
    EXPECT_TRUE(a == b);
    // Only the origin moves, by 1e-9, which shows that both comparisons include it and not just
    // the axes.
    b.SetOrigion(a.GetOrigion() + Vector3(0, 0, 1e-9));
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.IsEqual(b, 1e-8));
    EXPECT_FALSE(a.IsEqual(b, 1e-10));

    RawFrame c;
    // Stored as a double, 1 + 1e-6 differs from 1 by slightly less than 1e-6, so the next check
    // passes whether or not the tolerance is inclusive.
    c.setAxes(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1 + 1e-6));
    EXPECT_TRUE(c.IsEqual(ACoordinate3::UNIT_XYZ, 1e-6));
    EXPECT_FALSE(c.IsEqual(ACoordinate3::UNIT_XYZ, 1e-7));

    RawFrame n;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    n.setAxes(Vector3(nan, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1));
    // As NaN equals nothing, a system holding one differs even from itself; a shortcut on equal
    // addresses would break this.
    EXPECT_FALSE(n == n);
}

}  // namespace
