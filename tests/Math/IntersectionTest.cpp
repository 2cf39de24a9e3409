/*
 * Pins the exact results of geometric queries on rays, planes, spheres, boxes and triangles, plus
 * face normals and tangents. The first tests run small tables of hand-computed cases, and many of
 * them call a query both through Math and through the shape's own member. The later ones feed
 * seeded pseudo-random shapes, laced with NaNs, infinities and signed zeros, to plainly written
 * reference versions and to the library, and compare bits. Results are compared without a
 * tolerance, so the order of floating-point operations in the references matters.
 */
#include "ZorvaneBase/Math/QorAxisAlignedBox.h"
#include "ZorvaneBase/Math/QorMath.h"
#include "ZorvaneBase/Math/QorMathInline.h"
#include "ZorvaneBase/Math/QorPlane.h"
#include "ZorvaneBase/Math/QorPlaneBoundedVolume.h"
#include "ZorvaneBase/Math/QorRay.h"
#include "ZorvaneBase/Math/QorSphere.h"
#include "ZorvaneBase/Math/QorVector2.h"
#include "ZorvaneBase/Math/QorVector3.h"
#include "ZorvaneBase/Math/QorVector4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <list>
#include <random>
#include <string>
#include <utility>
#include <vector>
#include "MathTestUtil.h"

using qor::AxisAlignedBox;
using qor::Math;
using qor::Plane;
using qor::PlaneBoundedVolume;
using qor::Ray;
using qor::Sphere;
using qor::Vector2;
using qor::Vector3;
using qor::Vector4;

namespace
{

using namespace zorvane_test;

using Hit = std::pair<bool, double>;

const double kInf = std::numeric_limits<double>::infinity();

// Compares t with plain equality, so a difference in the last bit fails, while -0 and +0 count as
// equal. The t returned with a miss is checked too, which makes it part of the tested contract.
void ExpectHit(const Hit& actual, bool hit, double t, const std::string& what)
{
    EXPECT_EQ(actual.first, hit) << what;
    EXPECT_EQ(actual.second, t) << what;
}

AxisAlignedBox UnitBox()
{
    return AxisAlignedBox(0, 0, 0, 1, 1, 1);
}

}  // namespace

// ---- Ray and plane ------------------------------------------------------------------------

TEST(IntersectionRayPlane, HitBehindAndParallel)
{
    // The constructor's constant means n . p = 5, so this is the plane z = 5. The Vector4 results
    // of the face-normal functions below carry the opposite sign in w.
    const Plane z5(Vector3::UNIT_Z, 5.0);
    struct Case
    {
        const char* name;
        Ray ray;
        bool hit;
        double t;
    };
    // t is (5 - n . origin) / (n . direction). With origin z = 1 and direction (0, 0, 2) that is 4
    // / 2 = 2; at epsilon it is 1 / 2^-52 = 2^52. One representable step lower the ray counts as
    // parallel and reports 0, whereas a plane behind the ray is a miss that still reports its t.
    const Case cases[] = {
        {"ahead", Ray(Vector3::ZERO, Vector3::UNIT_Z), true, 5.0},
        {"behind keeps its negative t", Ray(Vector3::ZERO, Vector3::NEGATIVE_UNIT_Z), false, -5.0},
        {"parallel", Ray(Vector3::ZERO, Vector3::UNIT_X), false, 0.0},
        {"t in multiples of the direction", Ray(Vector3(0, 0, 1), Vector3(0, 0, 2)), true, 2.0},
        {"origin on the plane", Ray(Vector3(3, 3, 5), Vector3(1, 0, -1)), true, 0.0},
        // Parallel means |n . v| strictly below the double epsilon.
        {"n . v at epsilon", Ray(Vector3(0, 0, 4), Vector3(1, 0, 0x1p-52)), true, 0x1p52},
        {"n . v just below epsilon", Ray(Vector3(0, 0, 4), Vector3(1, 0, 0x1.fffffffffffffp-53)),
         false, 0.0},
    };
    for (const Case& c : cases)
    {
        ExpectHit(Math::intersects(c.ray, z5), c.hit, c.t, c.name);
        ExpectHit(c.ray.intersects(z5), c.hit, c.t, c.name);
    }
}

// ---- Ray and sphere -----------------------------------------------------------------------

TEST(IntersectionRaySphere, InsideAheadBehindAndMiss)
{
    const Sphere unit(Vector3::ZERO, 1.0);
    struct Case
    {
        const char* name;
        Ray ray;
        Sphere sphere;
        bool hitFromInside;
        bool hit;
        double t;
    };
    // The near root of the sphere at z = 10 is at distance 9, and direction (0, 0, 2) turns it
    // into 9 / 2 = 4.5, since t counts direction lengths. For an origin inside, hitFromInside
    // chooses between a hit at 0 and the exit root, here 1. The grazing ray touches at a double
    // root, which still counts as a hit.
    const Case cases[] = {
        {"inside, hit from inside", Ray(Vector3::ZERO, Vector3::UNIT_Z), unit, true, true, 0.0},
        {"inside, exit parameter", Ray(Vector3::ZERO, Vector3::UNIT_Z), unit, false, true, 1.0},
        {"on the surface counts as inside", Ray(Vector3(0, 0, -1), Vector3::UNIT_X), unit, true,
         true, 0.0},
        {"ahead", Ray(Vector3::ZERO, Vector3::UNIT_Z), Sphere(Vector3(0, 0, 10), 1.0), true, true,
         9.0},
        {"ahead, long direction", Ray(Vector3::ZERO, Vector3(0, 0, 2)),
         Sphere(Vector3(0, 0, 10), 1.0), false, true, 4.5},
        // Both roots lie behind the origin: no hit.
        {"wholly behind", Ray(Vector3::ZERO, Vector3::UNIT_Z), Sphere(Vector3(0, 0, -10), 1.0),
         true, false, 0.0},
        {"wholly behind, no inside test", Ray(Vector3::ZERO, Vector3::UNIT_Z),
         Sphere(Vector3(0, 0, -10), 1.0), false, false, 0.0},
        {"passing by", Ray(Vector3::ZERO, Vector3::UNIT_Z), Sphere(Vector3(5, 0, 10), 1.0), true,
         false, 0.0},
        {"grazing", Ray(Vector3(1, 0, 0), Vector3::UNIT_Z), Sphere(Vector3(0, 0, 10), 1.0), true,
         true, 10.0},
    };
    for (const Case& c : cases)
        ExpectHit(Math::intersects(c.ray, c.sphere, c.hitFromInside), c.hit, c.t, c.name);

    // The member always counts an origin inside as a hit at 0.
    ExpectHit(Ray(Vector3(0.5, 0, 0), Vector3::UNIT_X).intersects(unit), true, 0.0, "member");
    ExpectHit(Ray(Vector3(0, 0, -3), Vector3::UNIT_Z).intersects(unit), true, 2.0, "member");
}

// ---- Ray and box --------------------------------------------------------------------------

namespace
{

// One ray with the expected results of both ray-box queries. In the cases listed pairT equals
// entry, which is 0 rather than negative when the origin is inside.
struct RayBoxCase
{
    const char* name;
    Ray ray;
    bool hit;
    double pairT;        // the face form's t
    double entry, exit;  // the slab form's outputs
};

}  // namespace

TEST(IntersectionRayBox, FaceAndSlabFormsAgreeOnTheSameRays)
{
    const AxisAlignedBox box = UnitBox();
    // The exit is where the first slab ends: from z = 0.75 with direction -2 it is 0.75 / 2 =
    // 0.375. For the diagonal edge graze, x spans t from 1 to 2 and y from 0 to 1, so they share
    // the single value 1, which is enough for a hit.
    const RayBoxCase cases[] = {
        {"from outside along +x", Ray(Vector3(-5, 0.5, 0.5), Vector3::UNIT_X), true, 5.0, 5.0, 6.0},
        {"from outside along -y", Ray(Vector3(0.5, 3, 0.25), Vector3::NEGATIVE_UNIT_Y), true, 2.0,
         2.0, 3.0},
        {"diagonal", Ray(Vector3(-1, -1, -1), Vector3(1, 1, 1)), true, 1.0, 1.0, 2.0},
        {"from inside", Ray(Vector3(0.5, 0.5, 0.5), Vector3::UNIT_X), true, 0.0, 0.0, 0.5},
        {"from inside along -z", Ray(Vector3(0.5, 0.5, 0.75), Vector3(0, 0, -2)), true, 0.0, 0.0,
         0.375},
        {"grazing a face", Ray(Vector3(-1, 1, 0.5), Vector3::UNIT_X), true, 1.0, 1.0, 2.0},
        {"grazing an edge", Ray(Vector3(-1, 1, 1), Vector3::UNIT_X), true, 1.0, 1.0, 2.0},
        {"grazing an edge diagonally", Ray(Vector3(-1, 0, 0.5), Vector3(1, 1, 0)), true, 1.0, 1.0,
         1.0},
        {"origin on a face, pointing in", Ray(Vector3(0, 0.5, 0.5), Vector3::UNIT_X), true, 0.0,
         0.0, 1.0},
    };
    for (const RayBoxCase& c : cases)
    {
        ExpectHit(Math::intersects(c.ray, box), c.hit, c.pairT, c.name);
        ExpectHit(c.ray.intersects(box), c.hit, c.pairT, c.name);
        double d1 = -1.0, d2 = -1.0;
        EXPECT_EQ(Math::intersects(c.ray, box, &d1, &d2), c.hit) << c.name;
        EXPECT_EQ(d1, c.entry) << c.name;
        EXPECT_EQ(d2, c.exit) << c.name;
    }
}

TEST(IntersectionRayBox, MissesLeaveTheSlabOutputsUntouched)
{
    const AxisAlignedBox box = UnitBox();
    // Where the slabs do not overlap, x spans t from 1 to 2 but y starts at 2.5. The ray over the
    // edge enters z at 2.01, just after leaving x at 2. The direction 1e-20 is below the parallel
    // threshold, so x is judged by the origin alone.
    const Ray cases[] = {
        Ray(Vector3(-5, 2, 0.5), Vector3::UNIT_X),           // parallel, outside the y range
        Ray(Vector3(-5, 0.5, -0.01), Vector3::UNIT_X),       // parallel, just below z
        Ray(Vector3(2, 0.5, 0.5), Vector3::UNIT_X),          // box behind the ray
        Ray(Vector3(-1, 3.5, 0.5), Vector3(1, -1, 0)),       // slabs do not overlap
        Ray(Vector3(-1, 0.5, 3.01), Vector3(1, 0.001, -1)),  // passes over an edge
        Ray(Vector3(0.5, 0.5, 2), Vector3(1e-20, 0, 1)),     // near-parallel on x, box behind
        // A NaN origin coordinate on a parallel axis lies within no slab.
        Ray(Vector3(-5, std::nan(""), 0.5), Vector3::UNIT_X),  // both smaller axes parallel
        Ray(Vector3(-5, -5, std::nan("")), Vector3(1, 1, 0)),  // only the smallest parallel
    };
    int i = 0;
    for (const Ray& ray : cases)
    {
        const std::string name = "miss " + std::to_string(i++);
        ExpectHit(Math::intersects(ray, box), false, 0.0, name);
        double d1 = 42.0, d2 = 43.0;
        EXPECT_FALSE(Math::intersects(ray, box, &d1, &d2)) << name;
        EXPECT_EQ(d1, 42.0) << name;
        EXPECT_EQ(d2, 43.0) << name;
    }

    // A NaN bound on a parallel axis: the origin is not within that slab either.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const AxisAlignedBox nanBoxes[] = {AxisAlignedBox(0, nan, 0, 1, 1, 1),
                                       AxisAlignedBox(0, 0, 0, 1, 1, nan),
                                       AxisAlignedBox(0, 0, nan, 1, 1, 1)};
    // Along x both other axes are parallel, so their bounds are checked together. With direction
    // (1, 1, 0) z alone is parallel, which is a separate branch in the reference slab test further
    // down; the third box has its NaN in z to reach that case.
    const Ray alongX(Vector3(-5, 0.5, 0.5), Vector3::UNIT_X);
    const Ray alongXY(Vector3(-5, -5, 0.5), Vector3(1, 1, 0));
    for (const AxisAlignedBox& nanBox : nanBoxes)
    {
        double d1 = 42.0, d2 = 43.0;
        EXPECT_FALSE(Math::intersects(alongX, nanBox, &d1, &d2));
        EXPECT_FALSE(qor::MathInline::intersects(alongX, nanBox, &d1, &d2));
        EXPECT_EQ(d1, 42.0);
        EXPECT_EQ(d2, 43.0);
    }
    EXPECT_FALSE(Math::intersects(alongXY, nanBoxes[2], nullptr, nullptr));
    EXPECT_FALSE(qor::MathInline::intersects(alongXY, nanBoxes[2], nullptr, nullptr));
}

TEST(IntersectionRayBox, NullAndInfiniteBoxes)
{
    const Ray ray(Vector3(100, 100, 100), Vector3::UNIT_X);
    const AxisAlignedBox nullBox;
    const AxisAlignedBox infBox(AxisAlignedBox::EXTENT_INFINITE);

    ExpectHit(Math::intersects(ray, nullBox), false, 0.0, "null");
    ExpectHit(Math::intersects(ray, infBox), true, 0.0, "infinite");

    double d1 = 7.0, d2 = 8.0;
    EXPECT_FALSE(Math::intersects(ray, nullBox, &d1, &d2));
    EXPECT_EQ(d1, 7.0);
    EXPECT_EQ(d2, 8.0);
    EXPECT_TRUE(Math::intersects(ray, infBox, &d1, &d2));
    EXPECT_EQ(d1, 0.0);
    EXPECT_EQ(d2, kInf);

    // Either output may be omitted.
    EXPECT_TRUE(Math::intersects(ray, infBox, nullptr, nullptr));
    const Ray through(Vector3(-5, 0.5, 0.5), Vector3::UNIT_X);
    // Omitting the entry must not suppress the exit: from x = -5 the far face x = 1 is reached at
    // 6.
    double onlyExit = 0.0;
    EXPECT_TRUE(Math::intersects(through, UnitBox(), nullptr, &onlyExit));
    EXPECT_EQ(onlyExit, 6.0);
}

// ---- Ray and triangle ---------------------------------------------------------------------

TEST(IntersectionRayTriangle, SideFlagsEdgesAndMisses)
{
    // Listed as a, b, c the corners run counter-clockwise seen from +z. A ray travelling down
    // therefore meets the positive side, and one travelling up meets the negative side.
    const Vector3 a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    const Vector3 up = Vector3::UNIT_Z;
    const Ray fromAbove(Vector3(0.25, 0.25, 1), Vector3::NEGATIVE_UNIT_Z);
    const Ray fromBelow(Vector3(0.25, 0.25, -2), Vector3::UNIT_Z);
    struct Case
    {
        const char* name;
        Ray ray;
        bool acceptPositive, acceptNegative;
        bool hit;
        double t;
    };
    // The long edge is x + y = 1: (0.5, 0.5) lies on it, while (0.5001, 0.5) sums to 1.0001,
    // beyond the tolerance. Exactly at the tolerance is still a hit. The slanted ray moves 2 *
    // 0.125 in y on its way down and lands on (0.25, 0.5).
    const Case cases[] = {
        {"above, positive accepted", fromAbove, true, false, true, 1.0},
        {"above, positive refused", fromAbove, false, true, false, 0.0},
        {"below, negative accepted", fromBelow, false, true, true, 2.0},
        {"below, negative refused", fromBelow, true, false, false, 0.0},
        {"through a vertex", Ray(Vector3(0, 0, 1), Vector3::NEGATIVE_UNIT_Z), true, true, true,
         1.0},
        {"through the long edge", Ray(Vector3(0.5, 0.5, 1), Vector3::NEGATIVE_UNIT_Z), true, true,
         true, 1.0},
        {"outside the long edge", Ray(Vector3(0.5001, 0.5, 1), Vector3::NEGATIVE_UNIT_Z), true,
         true, false, 0.0},
        {"outside an axis edge", Ray(Vector3(-0.01, 0.5, 1), Vector3::NEGATIVE_UNIT_Z), true, true,
         false, 0.0},
        {"within the edge tolerance", Ray(Vector3(-5e-7, 0.5, 1), Vector3::NEGATIVE_UNIT_Z), true,
         true, true, 1.0},
        {"beyond the edge tolerance", Ray(Vector3(-2e-6, 0.5, 1), Vector3::NEGATIVE_UNIT_Z), true,
         true, false, 0.0},
        // The tolerance is 1e-6f widened (9.999999974752427e-07), not the double 1e-6.
        {"at the edge tolerance", Ray(Vector3(-double(1e-6f), 0.5, 1), Vector3::NEGATIVE_UNIT_Z),
         true, true, true, 1.0},
        {"between 1e-6f and 1e-6", Ray(Vector3(-9.999999987e-07, 0.5, 1), Vector3::NEGATIVE_UNIT_Z),
         true, true, false, 0.0},
        {"triangle behind the ray", Ray(Vector3(0.25, 0.25, 1), Vector3::UNIT_Z), true, true, false,
         0.0},
        {"parallel", Ray(Vector3(-1, 0.25, 0), Vector3::UNIT_X), true, true, false, 0.0},
        {"slanted", Ray(Vector3(0.25, 0.25, 2), Vector3(0, 0.125, -1)), true, true, true, 2.0},
    };
    for (const Case& k : cases)
    {
        ExpectHit(Math::intersects(k.ray, a, b, c, up, k.acceptPositive, k.acceptNegative), k.hit,
                  k.t, k.name);
        // Without a normal: (b - a) x (c - a) is +z for this winding.
        ExpectHit(Math::intersects(k.ray, a, b, c, k.acceptPositive, k.acceptNegative), k.hit, k.t,
                  k.name);
    }

    // Clockwise winding seen from the normal's side still hits inside and misses outside.
    ExpectHit(Math::intersects(fromAbove, a, c, b, up, true, true), true, 1.0, "clockwise in");
    ExpectHit(Math::intersects(Ray(Vector3(0.6, 0.6, 1), Vector3::NEGATIVE_UNIT_Z), a, c, b, up,
                               true, true),
              false, 0.0, "clockwise out");
    // The computed normal of the reversed winding points down: the ray from above now comes
    // from the negative side.
    ExpectHit(Math::intersects(fromAbove, a, c, b, true, false), false, 0.0, "reversed, pos");
    ExpectHit(Math::intersects(fromAbove, a, c, b, false, true), true, 1.0, "reversed, neg");

    // A degenerate triangle has a zero normal and is never hit.
    ExpectHit(Math::intersects(fromAbove, a, b, Vector3(2, 0, 0), true, true), false, 0.0,
              "degenerate");
}

TEST(IntersectionRayTriangle, ProjectionDropsTheDominantAxis)
{
    // Triangles facing each axis, hit through their centroid.
    struct Case
    {
        const char* name;
        Vector3 a, b, c;
        Ray ray;
        double t;
    };
    const Case cases[] = {
        {"facing x",
         {3, 0, 0},
         {3, 1, 0},
         {3, 0, 1},
         Ray(Vector3(0, 0.25, 0.25), Vector3::UNIT_X),
         3.0},
        {"facing y",
         {0, -2, 0},
         {0, -2, 1},
         {1, -2, 0},
         Ray(Vector3(0.25, 0, 0.25), Vector3::NEGATIVE_UNIT_Y),
         2.0},
        {"tilted, mostly z",
         {0, 0, 0},
         {1, 0, 0.25},
         {0, 1, 0.25},
         Ray(Vector3(0.25, 0.25, 4.125), Vector3::NEGATIVE_UNIT_Z),
         4.0},
    };
    for (const Case& c : cases)
    {
        const Hit hit = Math::intersects(c.ray, c.a, c.b, c.c, true, true);
        EXPECT_TRUE(hit.first) << c.name;
        EXPECT_EQ(hit.second, c.t) << c.name;
    }
}

// ---- Ray and plane lists ------------------------------------------------------------------

namespace
{

// The unit cube's planes; inward normals unless outward is set.
std::vector<Plane> CubePlanes(bool outward)
{
    // With s = 1 the second plane is -x = -1, whose positive side is x < 1; with s = -1 it is x =
    // 1 with the normal facing out. Normal and constant must flip together, or the plane itself
    // would move.
    const double s = outward ? -1.0 : 1.0;
    return {Plane(Vector3(s, 0, 0), 0.0), Plane(Vector3(-s, 0, 0), -s),
            Plane(Vector3(0, s, 0), 0.0), Plane(Vector3(0, -s, 0), -s),
            Plane(Vector3(0, 0, s), 0.0), Plane(Vector3(0, 0, -s), -s)};
}

}  // namespace

TEST(IntersectionRayPlanes, ConvexVolumeEntryInsideAndMisses)
{
    struct Case
    {
        const char* name;
        Ray ray;
        bool hit;
        double t;
    };
    // The entry is the latest crossing into a plane's inner side. In the corner case x is entered
    // at 1 / 1 and y at 2 / 2, both t = 1. A miss can carry a nonzero t, as the last case does, so
    // callers have to look at the flag first.
    const Case cases[] = {
        {"passing through", Ray(Vector3(-5, 0.5, 0.5), Vector3::UNIT_X), true, 5.0},
        {"entering through a corner region", Ray(Vector3(-1, -2, 0.5), Vector3(1, 2, 0)), true,
         1.0},
        {"starting inside", Ray(Vector3(0.5, 0.5, 0.5), Vector3::UNIT_Y), true, 0.0},
        {"parallel outside one plane", Ray(Vector3(-5, 2, 0.5), Vector3::UNIT_X), false, 0.0},
        {"pointing away", Ray(Vector3(-5, 0.5, 0.5), Vector3::NEGATIVE_UNIT_X), false, 0.0},
        // Leaves through y = 1 at t = 0.5 before entering through x = 0 at t = 2.
        {"exit before entry keeps the entry", Ray(Vector3(-2, 0.5, 0.5), Vector3(1, 1, 0)), false,
         2.0},
    };
    for (const bool outward : {false, true})
    {
        const std::vector<Plane> planes = CubePlanes(outward);
        const std::list<Plane> planeList(planes.begin(), planes.end());
        // The volume's outside must match its normals: outward normals have the outside on their
        // positive side, which is also what a true flag tells the two container overloads.
        PlaneBoundedVolume volume(outward ? Plane::SIDE_POSITIVE : Plane::SIDE_NEGATIVE);
        volume.planes = planes;
        for (const Case& c : cases)
        {
            const std::string name = std::string(c.name) + (outward ? " (outward)" : " (inward)");
            ExpectHit(Math::intersects(c.ray, planes, outward), c.hit, c.t, name);
            ExpectHit(Math::intersects(c.ray, planeList, outward), c.hit, c.t, name);
            ExpectHit(c.ray.intersects(volume), c.hit, c.t, name);
            ExpectHit(volume.intersects(c.ray), c.hit, c.t, name);
        }
    }

    // No planes: everything is inside.
    ExpectHit(Math::intersects(Ray(), std::vector<Plane>(), false), true, 0.0, "empty vector");
    ExpectHit(Math::intersects(Ray(), std::list<Plane>(), true), true, 0.0, "empty list");
}

TEST(IntersectionRayPlanes, WrongOutsideFlagTurnsTheVolumeInsideOut)
{
    // Inward normals read with the positive side outside: the origin inside the cube is now
    // outside every plane, and the ray must enter through planes behind it.
    const std::vector<Plane> inward = CubePlanes(false);
    ExpectHit(Math::intersects(Ray(Vector3(0.5, 0.5, 0.5), Vector3::UNIT_X), inward, true), false,
              0.0, "inside read as outside");
}

// ---- Spheres, planes and boxes ------------------------------------------------------------

TEST(IntersectionShapes, SphereBoxSpherePlanePlaneBox)
{
    const AxisAlignedBox box = UnitBox();
    const AxisAlignedBox nullBox;
    const AxisAlignedBox infBox(AxisAlignedBox::EXTENT_INFINITE);

    struct SphereBoxCase
    {
        const char* name;
        Sphere sphere;
        bool expected;
    };
    // The nearest box point decides. From (2, 2, 0.5) it is (1, 1, 0.5), about 1.414 away, so
    // radius 1.5 reaches it and 1.4 does not; from (-1, -1, -1) the corner is about 1.732 away,
    // within 1.75. Contact at exactly the radius counts, and so does a zero radius inside the box.
    const SphereBoxCase sphereBox[] = {
        {"touching a face", Sphere(Vector3(2, 0.5, 0.5), 1.0), true},
        {"short of a face", Sphere(Vector3(2, 0.5, 0.5), 0.99), false},
        {"near a corner", Sphere(Vector3(2, 2, 0.5), 1.5), true},
        {"short of a corner", Sphere(Vector3(2, 2, 0.5), 1.4), false},
        {"below a corner", Sphere(Vector3(-1, -1, -1), 1.75), true},
        {"centre inside", Sphere(Vector3(0.5, 0.5, 0.5), 0.0), true},
    };
    for (const SphereBoxCase& c : sphereBox)
    {
        EXPECT_EQ(Math::intersects(c.sphere, box), c.expected) << c.name;
        EXPECT_EQ(c.sphere.intersects(box), c.expected) << c.name;
    }
    EXPECT_FALSE(Math::intersects(Sphere(Vector3::ZERO, 100.0), nullBox));
    EXPECT_TRUE(Math::intersects(Sphere(Vector3(1e9, 0, 0), 1.0), infBox));

    const Plane y0(Vector3::UNIT_Y, 0.0);
    EXPECT_TRUE(Math::intersects(Sphere(Vector3(0, 1, 0), 1.0), y0));   // touching
    EXPECT_TRUE(Math::intersects(Sphere(Vector3(0, -1, 0), 1.0), y0));  // touching below
    EXPECT_FALSE(Math::intersects(Sphere(Vector3(0, 1.5, 0), 1.0), y0));
    EXPECT_FALSE(Sphere(Vector3(0, -1.5, 0), 1.0).intersects(y0));

    const Plane z0(Vector3::UNIT_Z, 0.0);
    EXPECT_TRUE(Math::intersects(z0, AxisAlignedBox(0, 0, 0, 1, 1, 1)));   // touching
    EXPECT_TRUE(Math::intersects(z0, AxisAlignedBox(0, 0, -1, 1, 1, 1)));  // straddling
    // Both z bounds, 1 and 2, lie on one side of the plane, so there is no contact.
    EXPECT_FALSE(Math::intersects(z0, AxisAlignedBox(1, 1, 1, 2, 2, 2)));
    EXPECT_FALSE(Math::intersects(z0, nullBox));
    EXPECT_TRUE(Math::intersects(z0, infBox));
}

// ---- Points in triangles ------------------------------------------------------------------

TEST(IntersectionPointInTriangle, WindingWithTolerance)
{
    const Vector2 a(0, 0), b(1, 0), c(0, 1);
    struct Case
    {
        const char* name;
        Vector2 p;
        bool inside;
    };
    // The two legs have length 1, so their edge products equal the distance from the edge and the
    // tolerance reads as a distance. The point (2, 0) has a zero product against edge ab but lies
    // beyond the long edge, so a zero product alone must not accept it.
    const Case cases[] = {
        {"centroid", {0.25, 0.25}, true},
        {"own vertex", {1, 0}, true},
        {"on the long edge", {0.5, 0.5}, true},
        {"0.0005 outside an edge", {0.5, -0.0005}, true},
        {"0.001 outside an edge", {0.5, -0.001}, true},
        // The tolerance is 1e-3f widened (0.0010000000474974513), not the double 0.001.
        {"at the single-precision tolerance", {0.5, -double(1e-3f)}, true},
        {"between 0.001 and 1e-3f", {0.5, -0.00100000002}, true},
        {"just past 1e-3f", {0.5, -0.0010000001}, false},
        {"0.0011 outside an edge", {0.5, -0.0011}, false},
        {"outside the long edge", {0.6, 0.6}, false},
        {"far away", {-3, 5}, false},
        {"on the extension of an edge", {2, 0}, false},
    };
    for (const Case& k : cases)
    {
        EXPECT_EQ(Math::pointInTri2D(k.p, a, b, c), k.inside) << k.name;
        EXPECT_EQ(Math::pointInTri2D(k.p, a, c, b), k.inside) << k.name << " (clockwise)";
        const Vector3 p3(k.p.x, k.p.y, 0.0);
        EXPECT_EQ(Math::pointInTri3D(p3, Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0),
                                     Vector3::UNIT_Z),
                  k.inside)
            << k.name << " (3-D)";
    }

    // All vertices equal: every point counts as inside.
    EXPECT_TRUE(Math::pointInTri2D(Vector2(5, 5), a, a, a));

    // The tolerance applies to the products scaled by the normal's length.
    const Vector3 p(0.5, -0.0006, 0.0);
    const Vector3 a3(0, 0, 0), b3(1, 0, 0), c3(0, 1, 0);
    // The edge from a3 to b3 has length 1, so the product for p is 0.0006 times the normal's
    // length. A unit normal keeps it within 0.001; length 2 gives 0.0012 and a miss. To get the
    // tolerance of the 2-D test, pass a unit normal.
    EXPECT_TRUE(Math::pointInTri3D(p, a3, b3, c3, Vector3(0, 0, 1)));
    EXPECT_FALSE(Math::pointInTri3D(p, a3, b3, c3, Vector3(0, 0, 2)));
    // A point off the triangle's plane is judged by its projection along the normal.
    EXPECT_TRUE(Math::pointInTri3D(Vector3(0.25, 0.25, 7), a3, b3, c3, Vector3::UNIT_Z));
}

// ---- Face normals and tangents ------------------------------------------------------------

TEST(IntersectionFaceNormals, NormalisedAndRawWithPlaneConstant)
{
    // The edges (2, 0, 0) and (0, 2, 0) have the cross product (0, 0, 4). The w component is minus
    // the normal times a corner, -1 * 3 = -3 for the unit normal and -4 * 3 = -12 for the raw one,
    // so a point on the plane satisfies n . p + w = 0.
    const Vector3 a(0, 0, 3), b(2, 0, 3), c(0, 2, 3);
    ExpectVecEq(Math::calculateBasicFaceNormalWithoutNormalize(a, b, c), Vector3(0, 0, 4), "raw");
    ExpectVecEq(Math::calculateBasicFaceNormal(a, b, c), Vector3(0, 0, 1), "unit");

    const Vector4 unit = Math::calculateFaceNormal(a, b, c);
    EXPECT_EQ(unit.x, 0.0);
    EXPECT_EQ(unit.y, 0.0);
    EXPECT_EQ(unit.z, 1.0);
    EXPECT_EQ(unit.w, -3.0);
    const Vector4 raw = Math::calculateFaceNormalWithoutNormalize(a, b, c);
    EXPECT_EQ(raw.z, 4.0);
    EXPECT_EQ(raw.w, -12.0);

    // Clockwise order flips the normal.
    ExpectVecEq(Math::calculateBasicFaceNormal(a, c, b), Vector3(0, 0, -1), "clockwise");

    // Collinear points give a zero normal and a zero constant.
    const Vector3 d(4, 0, 3);
    // Normalising has to leave a zero vector alone, since dividing it by its length would give
    // NaN.
    ExpectVecEq(Math::calculateBasicFaceNormal(a, b, d), Vector3(0, 0, 0), "collinear");
    const Vector4 flat = Math::calculateFaceNormal(a, b, d);
    EXPECT_EQ(flat.x, 0.0);
    EXPECT_EQ(flat.y, 0.0);
    EXPECT_EQ(flat.z, 0.0);
    EXPECT_EQ(flat.w, 0.0);
}

TEST(IntersectionFaceNormals, TangentFollowsTheTextureU)
{
    // The numbers after the corners are (u, v) pairs for p1, p2 and p3 in turn. The tangent is the
    // direction in which u grows, at unit length, so scaling the coordinates by 4 changes nothing.
    const Vector3 p1(0, 0, 0), p2(1, 0, 0), p3(0, 1, 0);
    // u along +x, v along +y.
    ExpectVecEq(Math::calculateTangentSpaceVector(p1, p2, p3, 0, 0, 1, 0, 0, 1), Vector3(1, 0, 0),
                "plain mapping");
    // u mirrored: the tangent follows it to -x.
    ExpectVecEq(Math::calculateTangentSpaceVector(p1, p2, p3, 0, 0, -1, 0, 0, 1), Vector3(-1, 0, 0),
                "mirrored u");
    // Scaled texture coordinates give the same unit tangent.
    ExpectVecEq(Math::calculateTangentSpaceVector(p1, p2, p3, 0, 0, 4, 0, 0, 4), Vector3(1, 0, 0),
                "scaled mapping");
}

// ---- Optimised tests against their reference versions --------------------------------------
//
// The slab test evaluates all axes before deciding, the triangle test decides its side in one
// step. These reference versions are the forms they replace (the slab axis by axis with early
// exits, the triangle condition by condition); the exported and the inline forms must give
// the same results bit for bit (signed zeros included, any NaN for a NaN) on random and on
// crafted inputs.

namespace
{

// Slab test as first written: the axes by decreasing direction size, near-parallel axes
// checked against the origin, a miss as soon as the interval empties.
bool ReferenceSlabIntersects(const Ray& ray, const AxisAlignedBox& box, double* d1, double* d2)
{
    if (box.isNull())
        return false;
    if (box.isInfinite())
    {
        if (d1)
            *d1 = 0.0;
        if (d2)
            *d2 = std::numeric_limits<double>::infinity();
        return true;
    }

    const double kParallelEpsilon = std::numeric_limits<double>::epsilon();
    const double* min = box.getMinimum().ptr();
    const double* max = box.getMaximum().ptr();
    const double* rayorig = ray.getOrigin().ptr();
    const double* raydir = ray.getDirection().ptr();

    const double absDir[3] = {std::fabs(raydir[0]), std::fabs(raydir[1]), std::fabs(raydir[2])};

    // Orders x and z by direction size, then places y. With sizes (1, 3, 2) z beats x, y beats z,
    // and the order is y, z, x. The comparisons are strict, so on ties x goes before z and y stays
    // in the middle; the order can show in the results through the sign of a zero.
    const bool zAboveX = absDir[0] < absDir[2];
    int imax = zAboveX ? 2 : 0;
    int imin = zAboveX ? 0 : 2;
    const bool yBelowMin = absDir[1] < absDir[imin];
    const bool yAboveMax = !yBelowMin && absDir[1] > absDir[imax];
    // imid reads the old imin and imax, so it has to be set before the two lines below overwrite
    // them.
    const int imid = yBelowMin ? imin : (yAboveMax ? imax : 1);
    imin = yBelowMin ? 1 : imin;
    imax = yAboveMax ? 1 : imax;

    // Starting at 0 cuts off the line behind the origin: an origin inside gives entry 0, and a box
    // wholly behind ends before 0 and is a miss.
    double start = 0.0;
    double end = std::numeric_limits<double>::infinity();

    // Narrows start and end to the part they share with one axis's interval, and returns false
    // once nothing is left. If x gives 1 to 2 and y then gives 0 to 1, start stays 1 and end drops
    // to 1; touching intervals pass because the rejection is strict.
    const auto processAxis = [&](int i) -> bool {
        const double denom = 1.0 / raydir[i];
        const double newstart0 = (min[i] - rayorig[i]) * denom;
        const double newend0 = (max[i] - rayorig[i]) * denom;
        // A negative direction reaches the max bound first, so the two parameters trade places. If
        // either is NaN the comparison is false and they keep their order.
        const bool swapped = newstart0 > newend0;
        const double newstart = swapped ? newend0 : newstart0;
        const double newend = swapped ? newstart0 : newend0;
        if (newstart > end || newend < start)
            return false;
        // On equality the earlier value stays, so between -0 and +0 the axis processed first
        // decides the sign. A NaN fails the comparison as well and leaves the bound as it was.
        start = newstart > start ? newstart : start;
        end = newend < end ? newend : end;
        return true;
    };

    if (!processAxis(imax))
        return false;

    if (absDir[imid] < kParallelEpsilon)
    {
        // If the middle component is below the threshold, the smallest one is too unless it is
        // NaN, so both are judged by the origin. The condition negates an inside test, which turns
        // a NaN origin or bound into a miss.
        if (!(min[imid] <= rayorig[imid] && rayorig[imid] <= max[imid] &&
              min[imin] <= rayorig[imin] && rayorig[imin] <= max[imin]))
            return false;
    }
    else
    {
        if (!processAxis(imid))
            return false;

        if (absDir[imin] < kParallelEpsilon)
        {
            if (!(min[imin] <= rayorig[imin] && rayorig[imin] <= max[imin]))
                return false;
        }
        else if (!processAxis(imin))
        {
            return false;
        }
    }

    // Outputs are stored once all axes have passed, which is what leaves the caller's values alone
    // on a miss.
    if (d1)
        *d1 = start;
    if (d2)
        *d2 = end;
    return true;
}

// Ray and triangle with a given normal, condition by condition.
Hit ReferenceRayTriangle(const Ray& ray, const Vector3& a, const Vector3& b, const Vector3& c,
                         const Vector3& normal, bool acceptPositive, bool acceptNegative)
{
    const double eps = std::numeric_limits<double>::epsilon();
    const Vector3& rayorig = ray.getOrigin();
    const Vector3& raydir = ray.getDirection();

    // The sign tells the side: a ray travelling along the normal gives a positive value and comes
    // from the negative side, so acceptNegative governs it. Going down onto a +z normal gives a
    // negative value and needs acceptPositive. The last branch takes near-parallel rays, zero
    // normals and NaN, which fails both comparisons.
    const double denom = normal.dotProduct(raydir);
    if (denom > eps)
    {
        if (!acceptNegative)
            return Hit(false, 0.0);
    }
    else if (denom < -eps)
    {
        if (!acceptPositive)
            return Hit(false, 0.0);
    }
    else
    {
        return Hit(false, 0.0);
    }

    // Solves n . (origin + t * direction - a) = 0; the branches above have ruled out a zero
    // divisor. t = 0 is kept, so a ray may start on the plane.
    const double t = normal.dotProduct(a - rayorig) / denom;
    if (t < 0.0)
        return Hit(false, 0.0);

    // Picks the two axes to project on. The start value (1, 2) drops x; a dominant y gives (0, 2)
    // and a dominant z gives (1, 0). If x ties for largest, x is dropped.
    size_t i0 = 1, i1 = 2;
    {
        const double n0 = std::fabs(normal.x);
        const double n1 = std::fabs(normal.y);
        const double n2 = std::fabs(normal.z);
        if (n1 > n2)
        {
            if (n1 > n0)
                i0 = 0;
        }
        else
        {
            if (n2 > n0)
                i1 = 0;
        }
    }

    const double* pa = a.ptr();
    const double* pb = b.ptr();
    const double* pc = c.ptr();
    const double* po = rayorig.ptr();
    const double* pd = raydir.ptr();

    const double u1 = pb[i0] - pa[i0];
    const double v1 = pb[i1] - pa[i1];
    const double u2 = pc[i0] - pa[i0];
    const double v2 = pc[i1] - pa[i1];
    // The hit point relative to a, in the projected axes. Regrouping these sums can change the
    // last bit and break the exact comparison with the library.
    const double u0 = t * pd[i0] + po[i0] - pa[i0];
    const double v0 = t * pd[i1] + po[i1] - pa[i1];

    // alpha and beta are the weights of the edges from a to b and from a to c, each still
    // multiplied by area, which is twice the signed projected area. Comparing them with area
    // spares a division.
    const double alpha = u0 * v2 - u2 * v0;
    const double beta = u1 * v0 - u0 * v1;
    const double area = u1 * v2 - u2 * v1;
    // The slack scales with the triangle and has the opposite sign to area. For (0,0,0), (1,0,0),
    // (0,1,0) with normal +z the axes are y then x, so area is -1 and the tolerance is +1e-6f. A
    // hit at x = -5e-7 has alpha 5e-7 and passes; x = -2e-6 gives 2e-6 and fails.
    const double tolerance = -double(1e-6f) * area;

    if (area > 0.0)
    {
        if (alpha < tolerance || beta < tolerance || alpha + beta > area - tolerance)
            return Hit(false, 0.0);
    }
    else
    {
        // Mirrored comparisons for a negative area, which the axis order alone can cause, as in
        // the example above. A zero or NaN area lands here too.
        if (alpha > tolerance || beta > tolerance || alpha + beta < area - tolerance)
            return Hit(false, 0.0);
    }
    return Hit(true, t);
}

// Doubles for differential tests: mostly ordinary values, often values that sit on the
// decisions (zeros of both signs, infinities, NaNs, denormals, the parallel threshold).
class EdgeValues
{
public:
    // The seed fixes the sequence, so a failing case number can be run again. It may differ
    // between standard libraries, whose distributions are not specified to the bit.
    explicit EdgeValues(std::uint64_t seed) : mGen(seed) {}

    double uniform(double lo, double hi)
    {
        return std::uniform_real_distribution<double>(lo, hi)(mGen);
    }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(mGen); }

    double special()
    {
        // Holds the parallel threshold and the double just below it, so a strict comparison turned
        // into a non-strict one can show up. The sizeof below picks up added entries, but adding
        // one changes the cases drawn for a given seed.
        static const double values[] = {
            0.0,
            -0.0,
            1.0,
            -1.0,
            0.5,
            -0.5,
            2.0,
            std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::quiet_NaN(),
            -std::numeric_limits<double>::quiet_NaN(),
            std::numeric_limits<double>::denorm_min(),
            -std::numeric_limits<double>::denorm_min(),
            std::numeric_limits<double>::epsilon(),
            -std::numeric_limits<double>::epsilon(),
            std::nextafter(std::numeric_limits<double>::epsilon(), 0.0),
            -std::nextafter(std::numeric_limits<double>::epsilon(), 0.0),
            std::numeric_limits<double>::epsilon() * 0.5,
            1e-300,
            1e300,
            -1e300,
            std::numeric_limits<double>::max(),
            std::numeric_limits<double>::min(),
            1e-8,
        };
        return values[below(int(sizeof(values) / sizeof(values[0])))];
    }

    // A coordinate: ordinary with probability about 3/4, else special.
    double coordinate(double range) { return below(4) == 0 ? special() : uniform(-range, range); }

private:
    // The one piece of state: each draw advances it, so adding, removing or reordering a draw
    // shifts the cases that follow.
    std::mt19937_64 mGen;
};

// A box for the slab test: mostly ordinary finite boxes around the unit box, sometimes with
// special corners, reversed or flat axes, or a null or infinite extent.
AxisAlignedBox MakeDifferentialBox(EdgeValues& v)
{
    const int kind = v.below(32);
    if (kind == 0)
        return AxisAlignedBox(AxisAlignedBox::EXTENT_NULL);
    if (kind == 1)
        return AxisAlignedBox(AxisAlignedBox::EXTENT_INFINITE);
    double lo[3], hi[3];
    for (int k = 0; k < 3; ++k)
    {
        // The width is not negative, so the bounds start in order. Five of the twelve values below
        // then disturb this axis; the axes are drawn separately, so one box can combine several
        // oddities.
        lo[k] = v.uniform(-1.0, 0.5);
        hi[k] = lo[k] + v.uniform(0.0, 2.0);
        switch (v.below(12))
        {
        case 0: lo[k] = v.special(); break;
        case 1: hi[k] = v.special(); break;
        case 2: hi[k] = lo[k]; break;            // flat
        case 3: std::swap(lo[k], hi[k]); break;  // reversed
        case 4:
            lo[k] = 0.0;
            hi[k] = -0.0;
            break;  // flat with mixed zero signs
        default: break;
        }
    }
    return AxisAlignedBox(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
}

// A ray for the slab test: origins often exactly on a face or corner of the box, directions
// often with zero, tiny or special components.
Ray MakeDifferentialRay(EdgeValues& v, const AxisAlignedBox& box)
{
    double o[3], d[3];
    const double* lo = box.getMinimum().ptr();
    const double* hi = box.getMaximum().ptr();
    for (int k = 0; k < 3; ++k)
    {
        // Copying a finite bound exactly makes the distance to that face zero, and zero times a
        // negative factor is -0, which brings signed zeros into the interval arithmetic. Five
        // values in eight stay ordinary.
        switch (v.below(8))
        {
        case 0: o[k] = lo[k]; break;
        case 1: o[k] = hi[k]; break;
        case 2: o[k] = v.special(); break;
        default: o[k] = v.uniform(-4.0, 4.0); break;
        }
    }
    // Drawn once per ray, so three kinds in four aim the whole direction at a point near the box,
    // which keeps the share of hits up. Kind 1 then replaces one component of an aimed direction.
    const int dirKind = v.below(4);
    for (int k = 0; k < 3; ++k)
    {
        if (dirKind == 0)
            d[k] = v.below(3) == 0 ? v.special() : v.uniform(-1.0, 1.0);
        else
            d[k] = v.uniform(-0.5, 1.5) - o[k];  // towards a point around the unit box
    }
    if (dirKind == 1)
        d[v.below(3)] = v.special();
    return Ray(Vector3(o[0], o[1], o[2]), Vector3(d[0], d[1], d[2]));
}

// Start value of the outputs in the comparisons. It is NaN, so a number written by one form where
// another wrote nothing makes the results differ.
const double kUntouched = -std::numeric_limits<double>::quiet_NaN();

// The face form of the ray-box test written face by face, as the reference for the library's
// loop over the faces.
std::pair<bool, double> ReferenceFaceIntersects(const Ray& ray, const AxisAlignedBox& box)
{
    if (box.isNull())
        return std::pair<bool, double>(false, 0.0);
    if (box.isInfinite())
        return std::pair<bool, double>(true, 0.0);

    const Vector3& min = box.getMinimum();
    const Vector3& max = box.getMaximum();
    const Vector3& rayorig = ray.getOrigin();
    const Vector3& raydir = ray.getDirection();

    // Strictly inside.
    if (rayorig > min && rayorig < max)
        return std::pair<bool, double>(true, 0.0);

    bool hit = false;
    double lowt = 0.0;
    double t;
    Vector3 hitpoint;

    // Each face the origin lies in front of and the ray points towards, nearest hit wins.
    // Min x
    if (rayorig.x <= min.x && raydir.x > 0.0)
    {
        // The guard makes the divisor nonzero. From (-5, 0.5, 0.5) along +x onto the unit box, t =
        // (0 + 5) / 1 = 5 and the hit point is (0, 0.5, 0.5), within the face's y and z bounds.
        t = (min.x - rayorig.x) / raydir.x;
        if (t >= 0.0)
        {
            // The bounds test below leaves x out: the point is on this face by construction, and
            // rounding could put x just outside.
            hitpoint = rayorig + raydir * t;
            if (hitpoint.y >= min.y && hitpoint.y <= max.y && hitpoint.z >= min.z &&
                hitpoint.z <= max.z && (!hit || t < lowt))
            {
                hit = true;
                lowt = t;
            }
        }
    }
    // Max x
    if (rayorig.x >= max.x && raydir.x < 0.0)
    {
        // Numerator and divisor are both zero or less here, so a numeric t is not negative. The
        // check that follows still filters NaN, for instance from infinity minus infinity.
        t = (max.x - rayorig.x) / raydir.x;
        if (t >= 0.0)
        {
            hitpoint = rayorig + raydir * t;
            if (hitpoint.y >= min.y && hitpoint.y <= max.y && hitpoint.z >= min.z &&
                hitpoint.z <= max.z && (!hit || t < lowt))
            {
                hit = true;
                lowt = t;
            }
        }
    }
    // Min y
    if (rayorig.y <= min.y && raydir.y > 0.0)
    {
        // On equal t the earlier face stays, because the comparison with lowt is strict. This
        // matters for zeros: an origin on a min face gives +0, one on a max face gives 0 /
        // negative = -0, so the order of the faces can decide the sign returned.
        t = (min.y - rayorig.y) / raydir.y;
        if (t >= 0.0)
        {
            hitpoint = rayorig + raydir * t;
            if (hitpoint.x >= min.x && hitpoint.x <= max.x && hitpoint.z >= min.z &&
                hitpoint.z <= max.z && (!hit || t < lowt))
            {
                hit = true;
                lowt = t;
            }
        }
    }
    // Max y
    if (rayorig.y >= max.y && raydir.y < 0.0)
    {
        t = (max.y - rayorig.y) / raydir.y;
        if (t >= 0.0)
        {
            hitpoint = rayorig + raydir * t;
            if (hitpoint.x >= min.x && hitpoint.x <= max.x && hitpoint.z >= min.z &&
                hitpoint.z <= max.z && (!hit || t < lowt))
            {
                hit = true;
                lowt = t;
            }
        }
    }
    // Min z
    if (rayorig.z <= min.z && raydir.z > 0.0)
    {
        // A ray can pass the guards of several faces, and the bounds test on the other two axes
        // discards points that reach a face's plane beside the face.
        t = (min.z - rayorig.z) / raydir.z;
        if (t >= 0.0)
        {
            hitpoint = rayorig + raydir * t;
            if (hitpoint.x >= min.x && hitpoint.x <= max.x && hitpoint.y >= min.y &&
                hitpoint.y <= max.y && (!hit || t < lowt))
            {
                hit = true;
                lowt = t;
            }
        }
    }
    // Max z
    if (rayorig.z >= max.z && raydir.z < 0.0)
    {
        t = (max.z - rayorig.z) / raydir.z;
        if (t >= 0.0)
        {
            hitpoint = rayorig + raydir * t;
            if (hitpoint.x >= min.x && hitpoint.x <= max.x && hitpoint.y >= min.y &&
                hitpoint.y <= max.y && (!hit || t < lowt))
            {
                hit = true;
                lowt = t;
            }
        }
    }

    return std::pair<bool, double>(hit, hit ? lowt : 0.0);
}

}  // namespace

TEST(IntersectionRayBox, SlabFormMatchesTheSequentialReferenceBitForBit)
{
    EdgeValues v(0x51ab);
    int hits = 0;
    for (int i = 0; i < 300000; ++i)
    {
        const AxisAlignedBox box = MakeDifferentialBox(v);
        const Ray ray = MakeDifferentialRay(v, box);
        // Each output is left out one time in eight, independently, so null and given pointers are
        // mixed and the three forms must treat them alike.
        const bool wantD1 = v.below(8) != 0;
        const bool wantD2 = v.below(8) != 0;

        double r1 = kUntouched, r2 = kUntouched;
        const bool expected =
            ReferenceSlabIntersects(ray, box, wantD1 ? &r1 : nullptr, wantD2 ? &r2 : nullptr);
        hits += expected ? 1 : 0;

        double e1 = kUntouched, e2 = kUntouched;
        const bool exported =
            Math::intersects(ray, box, wantD1 ? &e1 : nullptr, wantD2 ? &e2 : nullptr);
        double i1 = kUntouched, i2 = kUntouched;
        const bool inlined =
            qor::MathInline::intersects(ray, box, wantD1 ? &i1 : nullptr, wantD2 ? &i2 : nullptr);

        // Outputs are compared on misses too, so a form that stores a number before it has decided
        // is caught. An omitted output keeps its start value in all three.
        const bool same = exported == expected && SameBits(e1, r1) && SameBits(e2, r2) &&
                          inlined == expected && SameBits(i1, r1) && SameBits(i2, r2);
        if (!same)
        {
            ADD_FAILURE() << "case " << i << ": origin (" << ray.getOrigin().x << ", "
                          << ray.getOrigin().y << ", " << ray.getOrigin().z << ") direction ("
                          << ray.getDirection().x << ", " << ray.getDirection().y << ", "
                          << ray.getDirection().z << ") box (" << box.getMinimum().x << ", "
                          << box.getMinimum().y << ", " << box.getMinimum().z << ")-("
                          << box.getMaximum().x << ", " << box.getMaximum().y << ", "
                          << box.getMaximum().z << ") extent " << box.isFinite() << ": reference "
                          << expected << " " << r1 << " " << r2 << ", exported " << exported << " "
                          << e1 << " " << e2 << ", inline " << inlined << " " << i1 << " " << i2;
            // Stops at the first difference to keep the log short. The count checks below still
            // run, on fewer cases, and may report as well.
            break;
        }
    }
    // The generator must exercise both outcomes substantially.
    EXPECT_GT(hits, 30000);
    // With the lower bound this keeps hits between 10% and 90% of the 300000 cases, so agreement
    // is tested on both answers.
    EXPECT_LT(hits, 270000);
}

TEST(IntersectionRayBox, FaceFormMatchesTheFaceByFaceReferenceBitForBit)
{
    EdgeValues v(0xface);
    int hits = 0;
    for (int i = 0; i < 300000; ++i)
    {
        const AxisAlignedBox box = MakeDifferentialBox(v);
        const Ray ray = MakeDifferentialRay(v, box);
        const std::pair<bool, double> expected = ReferenceFaceIntersects(ray, box);
        const std::pair<bool, double> got = Math::intersects(ray, box);
        hits += expected.first ? 1 : 0;
        // ASSERT leaves the test at the first difference, so the count checks below are then
        // skipped.
        ASSERT_TRUE(got.first == expected.first && SameBits(got.second, expected.second))
            << "case " << i << ": reference " << expected.first << " " << expected.second
            << ", library " << got.first << " " << got.second;
    }
    EXPECT_GT(hits, 30000);
    EXPECT_LT(hits, 270000);
}

TEST(IntersectionRayBox, SlabFormTakesTheSignOfAZeroExitFromTheLargerAxis)
{
    // The origin lies on the minimum x face moving away along -x (exit -0) and on the maximum
    // y face moving away along +y (exit +0): the axis processed first, the one with the larger
    // direction component, decides the sign of the exit.
    const AxisAlignedBox box(-1.0, -1.0, -1.0, 0.0, 0.0, 0.0);
    // In the first case x has the largest direction and goes first: (-1 + 1) * -1 = -0 becomes the
    // end. y then offers +0, which is not less than -0, so -0 stays. In the second case y goes
    // first with +0, and the -0 from x does not replace it.
    const struct
    {
        Ray ray;
        bool negativeExit;
    } cases[] = {
        {Ray(Vector3(-1.0, 0.0, -0.5), Vector3(-1.0, 0.5, 0.25)), true},
        {Ray(Vector3(-1.0, 0.0, -0.5), Vector3(-0.5, 1.0, 0.25)), false},
    };
    for (const auto& c : cases)
    {
        double d1 = kUntouched, d2 = kUntouched;
        EXPECT_TRUE(Math::intersects(c.ray, box, &d1, &d2));
        EXPECT_TRUE(SameBits(d1, 0.0)) << d1;
        EXPECT_EQ(d2, 0.0);
        // The equality above accepts either zero; signbit tells them apart.
        EXPECT_EQ(std::signbit(d2), c.negativeExit);
        double i1 = kUntouched, i2 = kUntouched;
        EXPECT_TRUE(qor::MathInline::intersects(c.ray, box, &i1, &i2));
        EXPECT_TRUE(SameBits(i1, d1) && SameBits(i2, d2));
        double r1 = kUntouched, r2 = kUntouched;
        EXPECT_TRUE(ReferenceSlabIntersects(c.ray, box, &r1, &r2));
        EXPECT_TRUE(SameBits(r1, d1) && SameBits(r2, d2));
    }
}

TEST(IntersectionRayTriangle, MatchesTheConditionByConditionReferenceBitForBit)
{
    EdgeValues v(0x7e1a);
    int hits = 0;
    for (int i = 0; i < 300000; ++i)
    {
        Vector3 p[3];
        for (Vector3& q : p)
            q = Vector3(v.uniform(-2.0, 2.0), v.uniform(-2.0, 2.0), v.uniform(-0.1, 0.1));
        // Crafted triangles: special coordinates, coinciding vertices, axis-aligned planes.
        switch (v.below(10))
        {
        case 0: p[v.below(3)][size_t(v.below(3))] = v.special(); break;
        case 1: p[1] = p[0]; break;
        case 2:
            for (Vector3& q : p)
                q[size_t(2)] = 0.0;
            break;
        case 3:
            for (Vector3& q : p)
                q[size_t(0)] = -0.0;
            break;
        default: break;
        }
        Vector3 o(v.coordinate(4.0), v.coordinate(4.0), v.coordinate(4.0));
        // The target point lies near the triangle, so enough rays hit. The origin is subtracted
        // before the switch may move it: a ray restarted at a vertex keeps the direction aimed
        // from the old origin.
        Vector3 d = Vector3(v.uniform(-1.0, 1.5), v.uniform(-1.0, 1.5), v.uniform(-0.5, 0.5)) - o;
        switch (v.below(8))
        {
        case 0: d[size_t(v.below(3))] = v.special(); break;
        case 1: o = p[v.below(3)]; break;            // from a vertex
        case 2: d = p[v.below(3)] - o; break;        // through a vertex
        case 3: d = (p[0] + p[1]) * 0.5 - o; break;  // through an edge
        default: break;
        }
        const Ray ray(o, d);
        const bool acceptPositive = v.below(2) == 0;
        const bool acceptNegative = v.below(4) != 0;

        // Built as (b - a) x (c - a), the normal the forms without one must arrive at, so the
        // reference can stand in for them. The three calls below have to come before the second
        // switch, which alters normal.
        Vector3 normal = (p[1] - p[0]).crossProduct(p[2] - p[0]);
        const Hit expectedNoNormal =
            ReferenceRayTriangle(ray, p[0], p[1], p[2], normal, acceptPositive, acceptNegative);
        const Hit exportedNoNormal =
            Math::intersects(ray, p[0], p[1], p[2], acceptPositive, acceptNegative);
        const Hit inlinedNoNormal =
            qor::MathInline::intersects(ray, p[0], p[1], p[2], acceptPositive, acceptNegative);

        // A given normal may be anything: scaled, special, unrelated to the vertices.
        switch (v.below(4))
        {
        case 0: normal = normal * v.uniform(-3.0, 3.0); break;
        case 1: normal[size_t(v.below(3))] = v.special(); break;
        case 2: normal = Vector3(v.coordinate(1.0), v.coordinate(1.0), v.coordinate(1.0)); break;
        default: break;
        }
        // A given normal need not be perpendicular to the triangle, so the plane that yields t and
        // the corners that yield area can disagree. The forms must still match the reference.
        const Hit expected =
            ReferenceRayTriangle(ray, p[0], p[1], p[2], normal, acceptPositive, acceptNegative);
        const Hit exported =
            Math::intersects(ray, p[0], p[1], p[2], normal, acceptPositive, acceptNegative);
        const Hit inlined = qor::MathInline::intersects(ray, p[0], p[1], p[2], normal,
                                                        acceptPositive, acceptNegative);
        // Counts hits with the computed normal, so the rate checked below does not depend on the
        // altered ones.
        hits += expectedNoNormal.first ? 1 : 0;

        const auto same = [](const Hit& x, const Hit& y) {
            return x.first == y.first && SameBits(x.second, y.second);
        };
        if (!same(exported, expected) || !same(inlined, expected) ||
            !same(exportedNoNormal, expectedNoNormal) || !same(inlinedNoNormal, expectedNoNormal))
        {
            ADD_FAILURE() << "case " << i << ": reference " << expected.first << " "
                          << expected.second << ", exported " << exported.first << " "
                          << exported.second << ", inline " << inlined.first << " "
                          << inlined.second << "; without a normal: reference "
                          << expectedNoNormal.first << " " << expectedNoNormal.second
                          << ", exported " << exportedNoNormal.first << " "
                          << exportedNoNormal.second << ", inline " << inlinedNoNormal.first << " "
                          << inlinedNoNormal.second;
            break;
        }
    }
    // The two bounds are about 6.7% and 93.3% of the cases, wider than in the box tests.
    EXPECT_GT(hits, 20000);
    EXPECT_LT(hits, 280000);
}
