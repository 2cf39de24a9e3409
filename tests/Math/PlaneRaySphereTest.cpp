/*
 * Checks the geometric conventions of planes, rays and spheres with hand-computed values. A plane
 * is the set of points where normal·p + d = 0, and its side queries, for a point or a box, follow
 * from the sign of that expression. Rays measure distance in multiples of a direction that need
 * not have unit length, and spheres count touching as intersecting. Most expected values are
 * compared exactly because the inputs were chosen to give representable results. Degenerate and
 * NaN inputs are included, as their outcome depends on how the comparisons are arranged.
 */
#include "ZorvaneBase/Math/QorPlane.h"
#include "ZorvaneBase/Math/QorRay.h"
#include "ZorvaneBase/Math/QorSphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include "MathTestUtil.h"

using qor::Plane;
using qor::Ray;
using qor::Sphere;
using qor::Vector3;

namespace
{

using namespace zorvane_test;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// ---- Plane construction -------------------------------------------------------------------

TEST(Plane, ConstructorsStoreTheEquation)
{
    const Plane byDefault;
    ExpectVecEq(byDefault.normal, Vector3::ZERO, "default");
    EXPECT_EQ(byDefault.d, 0.0);

    const Plane byCoefficients(1.0, 2.0, 3.0, 4.0);
    ExpectVecEq(byCoefficients.normal, Vector3(1, 2, 3), "coefficients");
    EXPECT_EQ(byCoefficients.d, 4.0);

    // normal·p = constant, so d is its negation.
    const Plane byConstant(Vector3::UNIT_Y, 5.0);
    // The constructor taking a constant and the one taking four coefficients treat their last
    // number with opposite signs: here 5 is stored as -5, above 4 is stored as 4.
    EXPECT_EQ(byConstant.d, -5.0);
    EXPECT_EQ(byConstant.getDistance(Vector3(0, 5, 0)), 0.0);
    EXPECT_EQ(byConstant.getSide(Vector3(0, 6, 0)), Plane::SIDE_POSITIVE);

    // Through a point: the normal is kept unnormalised.
    const Plane byPoint(Vector3(0, 0, 2), Vector3(1, 1, 3));
    ExpectVecEq(byPoint.normal, Vector3(0, 0, 2), "normal and point");
    // d = -(normal·point) = -(2 * 3) = -6, using the normal at its given length of 2.
    EXPECT_EQ(byPoint.d, -6.0);
}

TEST(Plane, ThroughThreePointsFollowsTheWinding)
{
    struct Case
    {
        const char* name;
        Vector3 p0, p1, p2;
        Vector3 normal;
        double d;
    };
    // In the lifted case the edges (4,0,0) and (0,7,0) have the cross product (0,0,28), which is
    // normalised to (0,0,1), and d = -3. Collinear or coincident points have a zero cross product,
    // and the normal must stay zero instead of becoming NaN.
    const Case cases[] = {
        {"counter-clockwise", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0.0},
        {"clockwise", {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}, 0.0},
        {"lifted, long edges", {0, 0, 3}, {4, 0, 3}, {0, 7, 3}, {0, 0, 1}, -3.0},
        {"collinear", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}, 0.0},
        {"coincident", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {0, 0, 0}, 0.0},
    };
    for (const auto& c : cases)
    {
        const Plane constructed(c.p0, c.p1, c.p2);
        ExpectVecEq(constructed.normal, c.normal, c.name);
        EXPECT_EQ(constructed.d, c.d) << c.name;

        // Starts with non-zero fields so that a value left over from before redefine() would make
        // the comparison fail.
        Plane redefined(1, 1, 1, 1);
        redefined.redefine(c.p0, c.p1, c.p2);
        EXPECT_TRUE(redefined == constructed) << c.name;
    }
    // A degenerate plane puts every point on it.
    const Plane degenerate(Vector3(0, 0, 0), Vector3(1, 1, 1), Vector3(2, 2, 2));
    // With a zero normal and d = 0 the signed distance is 0 wherever the point lies.
    EXPECT_EQ(degenerate.getSide(Vector3(5, -3, 2)), Plane::SIDE_NONE);
}

// ---- Plane sides --------------------------------------------------------------------------

TEST(Plane, SideOfAPoint)
{
    const Plane z1(Vector3::UNIT_Z, 1.0);  // z = 1
    struct Case
    {
        Vector3 p;
        Plane::Side side;
    };
    // The signed distance is z - 1. A NaN distance is neither above nor below zero, so it ends in
    // the same result as a point on the plane.
    const Case cases[] = {
        {{0, 0, 2}, Plane::SIDE_POSITIVE},
        {{0, 0, 0}, Plane::SIDE_NEGATIVE},
        {{7, -3, 1}, Plane::SIDE_NONE},
        {{0, 0, kNaN}, Plane::SIDE_NONE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(z1.getSide(c.p), c.side) << c.p.x << "," << c.p.y << "," << c.p.z;
}

TEST(Plane, SideOfACentredBox)
{
    const Plane z0(Vector3::UNIT_Z, 0.0);
    struct Case
    {
        const char* name;
        Vector3 centre, halfSize;
        Plane::Side side;
    };
    // A box is on one side only when its centre distance strictly exceeds its projected half size.
    // Touching boxes compare 1 with 1 and count as straddling, and a zero-size box on the plane
    // compares 0 with 0, so it gives SIDE_BOTH where the point overload gives SIDE_NONE. NaN fails
    // both one-sided tests and also ends in SIDE_BOTH.
    const Case cases[] = {
        {"above", {1.5, 1.5, 1.5}, {0.5, 0.5, 0.5}, Plane::SIDE_POSITIVE},
        {"below", {0, 0, -2}, {1, 1, 1}, Plane::SIDE_NEGATIVE},
        {"straddling", {0, 0, 0.5}, {1, 1, 1}, Plane::SIDE_BOTH},
        {"touching from above", {0, 0, 1}, {1, 1, 1}, Plane::SIDE_BOTH},
        {"touching from below", {0, 0, -1}, {1, 1, 1}, Plane::SIDE_BOTH},
        {"zero size on the plane", {3, 4, 0}, {0, 0, 0}, Plane::SIDE_BOTH},
        {"zero size above", {3, 4, 0.25}, {0, 0, 0}, Plane::SIDE_POSITIVE},
        {"NaN centre", {0, 0, kNaN}, {1, 1, 1}, Plane::SIDE_BOTH},
    };
    for (const auto& c : cases)
        EXPECT_EQ(z0.getSide(c.centre, c.halfSize), c.side) << c.name;

    // The half size is projected with the absolute normal components.
    const Plane tilted(Vector3(-1, 1, 0), 0.0);  // y = x (normal not unit)
    // The projected half size is |-1| + |1| = 2, so distance 2.5 clears it and distance 2.0 just
    // touches. With signed components it would be 0 and the second box would wrongly count as
    // positive.
    EXPECT_EQ(tilted.getSide(Vector3(0, 2.5, 0), Vector3(1, 1, 1)), Plane::SIDE_POSITIVE);
    EXPECT_EQ(tilted.getSide(Vector3(0, 2.0, 0), Vector3(1, 1, 1)), Plane::SIDE_BOTH);
}

// ---- Plane normalisation and projection ---------------------------------------------------

TEST(Plane, NormaliseKeepsThePointSet)
{
    Plane p(0.0, 0.0, 2.0, 4.0);
    // The return value is the old length of the normal. Dividing d by it as well keeps 2z + 4 = 0
    // and z + 2 = 0 the same plane.
    EXPECT_EQ(p.normalise(), 2.0);
    ExpectVecEq(p.normal, Vector3(0, 0, 1), "normalised");
    EXPECT_EQ(p.d, 2.0);

    Plane q(3.0, 0.0, 4.0, -10.0);
    EXPECT_EQ(q.normalise(), 5.0);
    EXPECT_DOUBLE_EQ(q.normal.x, 0.6);
    EXPECT_DOUBLE_EQ(q.normal.z, 0.8);
    EXPECT_DOUBLE_EQ(q.d, -2.0);

    // A zero normal cannot be scaled, so the plane must come back unchanged, including d.
    Plane zero(0.0, 0.0, 0.0, 7.0);
    EXPECT_EQ(zero.normalise(), 0.0);
    ExpectVecEq(zero.normal, Vector3::ZERO, "zero normal");
    EXPECT_EQ(zero.d, 7.0);
}

TEST(Plane, ProjectVectorRemovesTheNormalComponent)
{
    const Plane z5(Vector3::UNIT_Z, 5.0);
    // Only the direction of the plane matters: its offset of 5 does not shift the result.
    ExpectVecEq(z5.projectVector(Vector3(1, 2, 3)), Vector3(1, 2, 0), "z plane");

    const double h = std::sqrt(0.5);
    const Plane diagonal(Vector3(h, h, 0), 0.0);
    // The component along the normal is h, and h * h = 0.5, so (1,0,0) - h * (h,h,0) =
    // (0.5,-0.5,0).
    const Vector3 r = diagonal.projectVector(Vector3(1, 0, 0));
    EXPECT_NEAR(r.x, 0.5, 1e-15);
    EXPECT_NEAR(r.y, -0.5, 1e-15);
    EXPECT_EQ(r.z, 0.0);
    // The result lies within the plane direction.
    EXPECT_NEAR(r.dotProduct(diagonal.normal), 0.0, 1e-15);
}

TEST(Plane, ComparisonIsExact)
{
    const Plane a(1, 2, 3, 4);
    EXPECT_TRUE(a == Plane(1, 2, 3, 4));
    EXPECT_FALSE(a != Plane(1, 2, 3, 4));
    EXPECT_FALSE(a == Plane(1, 2, 3, 4.0000000001));
    EXPECT_FALSE(a == Plane(1, 2, 2, 4));
    // NaN is unequal to itself, so a shortcut that treats the same object as equal would break
    // this.
    const Plane withNaN(1, 2, 3, kNaN);
    EXPECT_FALSE(withNaN == withNaN);
    EXPECT_TRUE(withNaN != withNaN);
}

// ---- Ray ----------------------------------------------------------------------------------

TEST(Ray, DefaultPointsAlongZ)
{
    const Ray r;
    ExpectVecEq(r.getOrigin(), Vector3::ZERO, "origin");
    ExpectVecEq(r.getDirection(), Vector3::UNIT_Z, "direction");
    ExpectVecEq(r.getPoint(2.0), Vector3(0, 0, 2), "getPoint");
    ExpectVecEq(r * 2.0, Vector3(0, 0, 2), "operator*");
}

TEST(Ray, PointsAreMeasuredInDirectionMultiples)
{
    Ray r(Vector3(1, 2, 3), Vector3(0, 2, 0));
    ExpectVecEq(r.getPoint(0.0), Vector3(1, 2, 3), "t = 0");
    // t multiplies the direction as stored: y = 2 + 1.5 * 2 = 5. A normalised direction would give
    // 3.5.
    ExpectVecEq(r.getPoint(1.5), Vector3(1, 5, 3), "t = 1.5");
    ExpectVecEq(r.getPoint(-1.0), Vector3(1, 0, 3), "t = -1");

    r.setOrigin(Vector3(0, 0, 0));
    r.setDirection(Vector3(1, 1, 1));
    ExpectVecEq(r.getPoint(3.0), Vector3(3, 3, 3), "after setters");
}

// ---- Sphere -------------------------------------------------------------------------------

TEST(Sphere, DefaultIsTheUnitSphere)
{
    Sphere s;
    EXPECT_EQ(s.getRadius(), 1.0);
    ExpectVecEq(s.getCenter(), Vector3::ZERO, "centre");
    s.setRadius(2.5);
    s.setCenter(Vector3(1, 2, 3));
    EXPECT_EQ(s.getRadius(), 2.5);
    ExpectVecEq(s.getCenter(), Vector3(1, 2, 3), "set centre");
}

TEST(Sphere, ContainsPointsOnItsSurface)
{
    // Along x this sphere spans -1 to 3, both ends included.
    const Sphere s(Vector3(1, 0, 0), 2.0);
    EXPECT_TRUE(s.intersects(Vector3(1, 0, 0)));
    EXPECT_TRUE(s.intersects(Vector3(3, 0, 0)));
    EXPECT_TRUE(s.intersects(Vector3(1, -2, 0)));
    EXPECT_FALSE(s.intersects(Vector3(3.0000001, 0, 0)));
    EXPECT_FALSE(s.intersects(Vector3(-1.5, 0, 0)));
}

TEST(Sphere, TouchingSpheresIntersect)
{
    const Sphere a(Vector3(0, 0, 0), 1.0);
    EXPECT_TRUE(a.intersects(Sphere(Vector3(2, 0, 0), 1.0)));
    // Full containment counts as intersecting, not just crossing surfaces.
    EXPECT_TRUE(a.intersects(Sphere(Vector3(0, 0, 0.5), 0.1)));
    EXPECT_FALSE(a.intersects(Sphere(Vector3(2.001, 0, 0), 1.0)));
    EXPECT_FALSE(a.intersects(Sphere(Vector3(0, 3, 0), 1.5)));
}

TEST(Sphere, MergeEnclosesBoth)
{
    struct Case
    {
        const char* name;
        Sphere self, other;
        Vector3 center;
        double radius;
    };
    // Disjoint spheres merge into the span of both: in the last case y runs from -1 to 7, giving
    // centre 3 and radius 4. Equal spheres have no direction from centre to centre, so containment
    // has to be settled without one.
    const Case cases[] = {
        {"other inside", {{0, 0, 0}, 5}, {{1, 1, 0}, 1}, {0, 0, 0}, 5},
        {"equal spheres", {{1, 2, 3}, 2}, {{1, 2, 3}, 2}, {1, 2, 3}, 2},
        {"other encloses", {{1, 0, 0}, 1}, {{0, 0, 0}, 4}, {0, 0, 0}, 4},
        {"disjoint unit spheres", {{0, 0, 0}, 1}, {{4, 0, 0}, 1}, {2, 0, 0}, 3},
        {"different radii", {{0, 0, 0}, 1}, {{0, 4, 0}, 3}, {0, 3, 0}, 4},
    };
    for (const auto& c : cases)
    {
        // merge() changes the sphere in place, so it works on a copy of the const table entry.
        Sphere s = c.self;
        s.merge(c.other);
        ExpectVecEq(s.getCenter(), c.center, c.name);
        EXPECT_EQ(s.getRadius(), c.radius) << c.name;
    }
}
