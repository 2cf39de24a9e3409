/*
 * Checks a box that is null, finite or infinite, together with the planes and plane-bounded
 * volumes that are tested against it. The state is kept apart from the two stored corners, so many
 * tests check both the answer a box gives and the corners it still holds. Most expected numbers
 * are exact in double and are compared exactly; the quarter turn allows a small error. The last
 * part runs point merges and affine transforms beside plain scalar versions and compares the
 * results bit by bit.
 */
#include "ZorvaneBase/Math/QorAxisAlignedBox.h"
#include "ZorvaneBase/Math/QorMath.h"
#include "ZorvaneBase/Math/QorMatrix4.h"
#include "ZorvaneBase/Math/QorPlane.h"
#include "ZorvaneBase/Math/QorPlaneBoundedVolume.h"
#include "ZorvaneBase/Math/QorSphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <utility>
#include "MathTestUtil.h"

using qor::AxisAlignedBox;
using qor::Matrix4;
using qor::Plane;
using qor::PlaneBoundedVolume;
using qor::Sphere;
using qor::Vector3;

namespace
{

using namespace zorvane_test;

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

AxisAlignedBox UnitBox()
{
    return AxisAlignedBox(0, 0, 0, 1, 1, 1);
}
AxisAlignedBox NullBox()
{
    // Built from the state alone, so the corners are the default -0.5 and 0.5. The result is
    // returned without a copy; copying it later would change them to 0 and 1.
    return AxisAlignedBox(AxisAlignedBox::EXTENT_NULL);
}
AxisAlignedBox InfBox()
{
    return AxisAlignedBox(AxisAlignedBox::EXTENT_INFINITE);
}

}  // namespace

// ---- Construction, copies and constants ---------------------------------------------------

TEST(AxisAlignedBox, DefaultBoxIsNullYetHasStoredCorners)
{
    const AxisAlignedBox box;
    EXPECT_TRUE(box.isNull());
    EXPECT_FALSE(box.isFinite());
    EXPECT_FALSE(box.isInfinite());
    EXPECT_EQ(box.volume(), 0.0);
    ExpectVecEq(box.getSize(), Vector3(0, 0, 0), "size");
    ExpectVecEq(box.getHalfSize(), Vector3(0, 0, 0), "half size");
    ExpectVecEq(box.getCenter(), Vector3(0, 0, 0), "centre");
    // The origin lies between the stored corners, yet a null box contains no point: the state is
    // what counts.
    EXPECT_FALSE(box.contains(Vector3(0, 0, 0)));

    const Vector3* corners = box.getAllCorners();
    ASSERT_NE(corners, nullptr);
    // The first four corners go round the face at minimum z, starting from the minimum corner; the
    // last four go round the face at maximum z, starting from the maximum corner. Entry 0 is
    // therefore the minimum and entry 4 the maximum, which later tests rely on.
    const Vector3 expected[8] = {{-0.5, -0.5, -0.5}, {-0.5, 0.5, -0.5}, {0.5, 0.5, -0.5},
                                 {0.5, -0.5, -0.5},  {0.5, 0.5, 0.5},   {-0.5, 0.5, 0.5},
                                 {-0.5, -0.5, 0.5},  {0.5, -0.5, 0.5}};
    for (int i = 0; i < 8; ++i)
        ExpectVecEq(corners[i], expected[i], "corner " + std::to_string(i));
}

TEST(AxisAlignedBox, ConstantsHoldTheirExtentsAndStoredCorners)
{
    EXPECT_TRUE(AxisAlignedBox::BOX_NULL.isNull());
    EXPECT_TRUE(AxisAlignedBox::BOX_INFINITE.isInfinite());
    for (const AxisAlignedBox* box : {&AxisAlignedBox::BOX_NULL, &AxisAlignedBox::BOX_INFINITE})
    {
        ExpectVecEq(box->getMinimum(), Vector3(-0.5, -0.5, -0.5), "minimum");
        ExpectVecEq(box->getMaximum(), Vector3(0.5, 0.5, 0.5), "maximum");
    }
    // The constants fill their own corner caches on demand.
    const Vector3* corners = AxisAlignedBox::BOX_INFINITE.getAllCorners();
    ExpectVecEq(corners[4], Vector3(0.5, 0.5, 0.5), "infinite corner 4");
    // A second call must give the same array, not a new one, so a pointer from the first call
    // stays usable.
    EXPECT_EQ(AxisAlignedBox::BOX_INFINITE.getAllCorners(), corners);
}

TEST(AxisAlignedBox, CopyConstructionResetsTheCornersOfNullAndInfiniteSources)
{
    struct Case
    {
        const char* name;
        AxisAlignedBox source;
        AxisAlignedBox::Extent extent;
        Vector3 min, max;
    };
    // A finite source passes on its corners. A null or infinite one passes on only its state, and
    // the copy gets (0,0,0) and (1,1,1) in place of the source's -0.5 and 0.5.
    const Case cases[] = {
        {"null", AxisAlignedBox::BOX_NULL, AxisAlignedBox::EXTENT_NULL, {0, 0, 0}, {1, 1, 1}},
        {"infinite",
         AxisAlignedBox::BOX_INFINITE,
         AxisAlignedBox::EXTENT_INFINITE,
         {0, 0, 0},
         {1, 1, 1}},
        {"finite",
         AxisAlignedBox(-1, -2, -3, 4, 5, 6),
         AxisAlignedBox::EXTENT_FINITE,
         {-1, -2, -3},
         {4, 5, 6}},
    };
    for (const Case& c : cases)
    {
        const AxisAlignedBox copy(c.source);
        // The table entries are themselves copies; copy the constants directly as well.
        EXPECT_EQ(copy.isNull(), c.extent == AxisAlignedBox::EXTENT_NULL) << c.name;
        EXPECT_EQ(copy.isInfinite(), c.extent == AxisAlignedBox::EXTENT_INFINITE) << c.name;
        EXPECT_EQ(copy.isFinite(), c.extent == AxisAlignedBox::EXTENT_FINITE) << c.name;
        ExpectVecEq(copy.getMinimum(), c.min, c.name);
        ExpectVecEq(copy.getMaximum(), c.max, c.name);
    }
    // This source still holds -0.5 and 0.5, so the reset itself is visible here. The table entries
    // were already reset when the table was built.
    const AxisAlignedBox fromInfinite(AxisAlignedBox::BOX_INFINITE);
    EXPECT_TRUE(fromInfinite.isInfinite());
    ExpectVecEq(fromInfinite.getMinimum(), Vector3(0, 0, 0), "copied infinite minimum");
    ExpectVecEq(fromInfinite.getMaximum(), Vector3(1, 1, 1), "copied infinite maximum");
}

TEST(AxisAlignedBox, AssignmentFromNullOrInfiniteCopiesOnlyTheExtent)
{
    // Assignment differs from copy construction: a null or infinite source leaves the target's own
    // corners, here 1 to 6, where they are, instead of resetting them to 0 and 1.
    AxisAlignedBox box(1, 2, 3, 4, 5, 6);
    box = AxisAlignedBox::BOX_NULL;
    EXPECT_TRUE(box.isNull());
    ExpectVecEq(box.getMinimum(), Vector3(1, 2, 3), "kept minimum");
    ExpectVecEq(box.getMaximum(), Vector3(4, 5, 6), "kept maximum");

    box = AxisAlignedBox::BOX_INFINITE;
    EXPECT_TRUE(box.isInfinite());
    ExpectVecEq(box.getMinimum(), Vector3(1, 2, 3), "kept minimum");

    box = AxisAlignedBox(-1, -1, -1, 0, 0, 0);
    EXPECT_TRUE(box.isFinite());
    ExpectVecEq(box.getMinimum(), Vector3(-1, -1, -1), "assigned minimum");
    ExpectVecEq(box.getMaximum(), Vector3(0, 0, 0), "assigned maximum");
}

TEST(AxisAlignedBox, CornerCacheIsOwnedByEachBox)
{
    // Held by pointer so that the source can be destroyed while the copies are still in use.
    auto original = std::make_unique<AxisAlignedBox>(0, 0, 0, 1, 2, 3);
    const Vector3* originalCorners = original->getAllCorners();

    AxisAlignedBox copy(*original);
    AxisAlignedBox assigned(5, 5, 5, 6, 6, 6);
    const Vector3* assignedCorners = assigned.getAllCorners();
    assigned = *original;

    const Vector3* copyCorners = copy.getAllCorners();
    EXPECT_NE(copyCorners, originalCorners);
    // Destroying the source must leave the others' caches intact (no sharing, no double free).
    original.reset();
    EXPECT_EQ(copy.getAllCorners(), copyCorners);
    ExpectVecEq(copyCorners[4], Vector3(1, 2, 3), "copy corner 4");

    // Assignment keeps this box's cache and refills it on the next call.
    EXPECT_EQ(assignedCorners[4].x, 6.0);
    EXPECT_EQ(assigned.getAllCorners(), assignedCorners);
    ExpectVecEq(assignedCorners[4], Vector3(1, 2, 3), "refilled corner 4");
    ExpectVecEq(assignedCorners[0], Vector3(0, 0, 0), "refilled corner 0");
}

TEST(AxisAlignedBox, GetCornerMatchesTheCornerArrayAndRejectsOtherNumbers)
{
    const AxisAlignedBox box(1, 2, 3, 4, 5, 6);
    const Vector3* all = box.getAllCorners();
    for (int i = 0; i < 8; ++i)
        ExpectVecEq(box.getCorner(static_cast<AxisAlignedBox::CornerEnum>(i)), all[i],
                    "corner " + std::to_string(i));
    // The enumerator names the x, y and z choice in turn: MIN_MAX_MIN takes x = 1 from the
    // minimum, y = 5 from the maximum and z = 3 from the minimum.
    ExpectVecEq(box.getCorner(AxisAlignedBox::CORNER_MIN_MAX_MIN), Vector3(1, 5, 3), "1");
    ExpectVecEq(box.getCorner(AxisAlignedBox::CORNER_MAX_MIN_MAX), Vector3(4, 2, 6), "7");
    // Numbers outside 0 to 7 give the zero vector, on both ends of the range.
    ExpectVecEq(box.getCorner(static_cast<AxisAlignedBox::CornerEnum>(8)), Vector3::ZERO, "8");
    ExpectVecEq(box.getCorner(static_cast<AxisAlignedBox::CornerEnum>(-1)), Vector3::ZERO, "-1");
}

TEST(AxisAlignedBox, SettersStoreAndSingleComponentsKeepTheExtent)
{
    AxisAlignedBox box;
    box.setMinimumX(-7.0);
    box.setMaximumZ(9.0);
    EXPECT_TRUE(box.isNull());
    EXPECT_EQ(box.getMinimum().x, -7.0);
    EXPECT_EQ(box.getMaximum().z, 9.0);

    // Setting a whole corner makes the box finite, from null here and from infinite below, whereas
    // the single-component setters above left it null.
    box.setMaximum(3, 3, 3);
    EXPECT_TRUE(box.isFinite());
    box.setInfinite();
    box.setMinimum(Vector3(2, 2, 2));
    EXPECT_TRUE(box.isFinite());

    // No ordering check: a minimum above the maximum is stored as given.
    box.setExtents(5, 5, 5, 1, 1, 1);
    ExpectVecEq(box.getMinimum(), Vector3(5, 5, 5), "unordered minimum");
    ExpectVecEq(box.getMaximum(), Vector3(1, 1, 1), "unordered maximum");
}

// ---- Measures -----------------------------------------------------------------------------

TEST(AxisAlignedBox, SizeHalfSizeAndVolumeFollowTheExtent)
{
    struct Case
    {
        const char* name;
        AxisAlignedBox box;
        Vector3 size, halfSize;
        double volume;
    };
    // The finite row follows from its corners: size (2-1, 4-2, 7-3) = (1, 2, 4), half of that for
    // the half size, and 1 * 2 * 4 = 8 for the volume. The other two rows come from the state and
    // not from the stored corners.
    const Case cases[] = {
        {"null", NullBox(), {0, 0, 0}, {0, 0, 0}, 0.0},
        {"finite", AxisAlignedBox(1, 2, 3, 2, 4, 7), {1, 2, 4}, {0.5, 1, 2}, 8.0},
        {"infinite", InfBox(), {kInf, kInf, kInf}, {kInf, kInf, kInf}, kInf},
    };
    for (const Case& c : cases)
    {
        ExpectVecEq(c.box.getSize(), c.size, c.name);
        ExpectVecEq(c.box.getHalfSize(), c.halfSize, c.name);
        EXPECT_EQ(c.box.volume(), c.volume) << c.name;
    }
    // The centre ignores the extent.
    AxisAlignedBox nulled(2, 2, 2, 4, 6, 8);
    nulled.setNull();
    ExpectVecEq(nulled.getCenter(), Vector3(3, 4, 5), "centre of a null box");
}

TEST(AxisAlignedBox, SquaredDistanceMeasuresTheGapPerAxis)
{
    struct Case
    {
        const char* name;
        AxisAlignedBox box;
        Vector3 point;
        double squared;
    };
    // Each axis adds the square of its gap to the box and nothing when the point is within range.
    // For (-1, -2, 0.5) that is 1 + 4 + 0 = 5. The infinite box answers 0 even for 1e300, whose
    // square would overflow to infinity.
    const Case cases[] = {
        {"outside on x", UnitBox(), {3, 0, 0}, 4.0},
        {"outside below", UnitBox(), {-1, -2, 0.5}, 5.0},
        {"outside a corner", UnitBox(), {2, 3, 4}, 1.0 + 4.0 + 9.0},
        {"inside", UnitBox(), {0.5, 0.5, 0.5}, 0.0},
        {"on the boundary", UnitBox(), {1, 0, 1}, 0.0},
        {"infinite", InfBox(), {1e300, 0, 0}, 0.0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.box.squaredDistance(c.point), c.squared) << c.name;
        EXPECT_EQ(c.box.distance(c.point), std::sqrt(c.squared)) << c.name;
    }
    // A null box measures against its stored corners.
    AxisAlignedBox nulled(0, 0, 0, 1, 1, 1);
    nulled.setNull();
    EXPECT_EQ(nulled.squaredDistance(Vector3(3, 0, 0)), 4.0);
    nulled.setExtents(1, 1, 1, 2, 2, 2);
    nulled.setNull();
    EXPECT_EQ(nulled.squaredDistance(Vector3(0.5, 1.5, 1.5)), 0.25);
}

// ---- Containment and intersection ---------------------------------------------------------

TEST(AxisAlignedBox, PointTestsAreInclusiveAndFollowTheExtent)
{
    struct Case
    {
        const char* name;
        AxisAlignedBox box;
        Vector3 point;
        bool expected;
    };
    // A comparison with NaN is false, so a finite box must not accept a NaN coordinate. An
    // infinite box accepts it, because its state settles the answer whatever the point holds.
    const Case cases[] = {
        {"inside", UnitBox(), {0.5, 0.5, 0.5}, true},
        {"min corner", UnitBox(), {0, 0, 0}, true},
        {"max face", UnitBox(), {1, 0.5, 1}, true},
        {"outside x", UnitBox(), {1.0000001, 0.5, 0.5}, false},
        {"outside z", UnitBox(), {0.5, 0.5, -1e-300}, false},
        {"NaN", UnitBox(), {kNaN, 0.5, 0.5}, false},
        {"null with point in stored corners", NullBox(), {0, 0, 0}, false},
        {"infinite", InfBox(), {1e308, -1e308, kNaN}, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.box.contains(c.point), c.expected) << c.name;
        EXPECT_EQ(c.box.intersects(c.point), c.expected) << c.name;
    }
}

TEST(AxisAlignedBox, BoxContainment)
{
    struct Case
    {
        const char* name;
        AxisAlignedBox outer, inner;
        bool expected;
    };
    // The states come before the corners. A null box is inside everything, even another null box;
    // a null box holds nothing else; and only an infinite box holds an infinite one. Corners
    // matter only between two finite boxes, where shared faces still count as inside.
    const Case cases[] = {
        {"null in null", NullBox(), NullBox(), true},
        {"null in finite", UnitBox(), NullBox(), true},
        {"null in infinite", InfBox(), NullBox(), true},
        {"finite in null", NullBox(), UnitBox(), false},
        {"infinite in finite", UnitBox(), InfBox(), false},
        {"infinite in null", NullBox(), InfBox(), false},
        {"infinite in infinite", InfBox(), InfBox(), true},
        {"finite in infinite", InfBox(), UnitBox(), true},
        {"itself (inclusive)", UnitBox(), UnitBox(), true},
        {"smaller", UnitBox(), AxisAlignedBox(0.25, 0.25, 0.25, 0.75, 0.75, 1.0), true},
        {"sticks out on max z", UnitBox(), AxisAlignedBox(0.25, 0.25, 0.25, 0.75, 0.75, 1.5),
         false},
        {"sticks out on min y", UnitBox(), AxisAlignedBox(0.25, -0.25, 0.25, 0.75, 0.75, 0.75),
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.outer.contains(c.inner), c.expected) << c.name;
}

TEST(AxisAlignedBox, BoxIntersectionTestAndOverlap)
{
    struct Case
    {
        const char* name;
        AxisAlignedBox a, b;
        bool intersects;
        AxisAlignedBox::Extent overlapExtent;
        Vector3 overlapMin, overlapMax;
    };
    // The corners of a newly made null box. An empty overlap comes back with these, whatever
    // corners the two operands held.
    const Vector3 defMin(-0.5, -0.5, -0.5), defMax(0.5, 0.5, 0.5);
    // Touching separates the two answers: the unit box and (1,0,0)-(2,1,1) share the face x = 1,
    // so they intersect, but their overlap has no thickness and is null. A real overlap takes the
    // larger minimum and the smaller maximum on each axis, as in the overlapping row: x runs from
    // max(0, 0.5) = 0.5 to min(1, 2) = 1.
    const Case cases[] = {
        {"null and finite", NullBox(), UnitBox(), false, AxisAlignedBox::EXTENT_NULL, defMin,
         defMax},
        {"finite and null", UnitBox(), NullBox(), false, AxisAlignedBox::EXTENT_NULL, defMin,
         defMax},
        {"null and infinite", NullBox(), InfBox(), false, AxisAlignedBox::EXTENT_NULL, defMin,
         defMax},
        {"infinite and finite",
         InfBox(),
         AxisAlignedBox(1, 2, 3, 4, 5, 6),
         true,
         AxisAlignedBox::EXTENT_FINITE,
         {1, 2, 3},
         {4, 5, 6}},
        {"finite and infinite",
         AxisAlignedBox(1, 2, 3, 4, 5, 6),
         InfBox(),
         true,
         AxisAlignedBox::EXTENT_FINITE,
         {1, 2, 3},
         {4, 5, 6}},
        // A copy of an infinite box has the corners (0,0,0)-(1,1,1).
        {"infinite and infinite",
         InfBox(),
         InfBox(),
         true,
         AxisAlignedBox::EXTENT_INFINITE,
         {0, 0, 0},
         {1, 1, 1}},
        {"overlapping",
         UnitBox(),
         AxisAlignedBox(0.5, -1, 0.25, 2, 0.5, 0.75),
         true,
         AxisAlignedBox::EXTENT_FINITE,
         {0.5, 0, 0.25},
         {1, 0.5, 0.75}},
        {"touching faces", UnitBox(), AxisAlignedBox(1, 0, 0, 2, 1, 1), true,
         AxisAlignedBox::EXTENT_NULL, defMin, defMax},
        {"touching edge", UnitBox(), AxisAlignedBox(1, 1, 0, 2, 2, 1), true,
         AxisAlignedBox::EXTENT_NULL, defMin, defMax},
        {"apart on y", UnitBox(), AxisAlignedBox(0, 1.5, 0, 1, 2, 1), false,
         AxisAlignedBox::EXTENT_NULL, defMin, defMax},
        {"apart below z", UnitBox(), AxisAlignedBox(0, 0, -2, 1, 1, -0.5), false,
         AxisAlignedBox::EXTENT_NULL, defMin, defMax},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.a.intersects(c.b), c.intersects) << c.name;
        // The yes-or-no test must not depend on the order of the operands.
        EXPECT_EQ(c.b.intersects(c.a), c.intersects) << c.name;
        const AxisAlignedBox overlap = c.a.intersection(c.b);
        EXPECT_EQ(overlap.isNull(), c.overlapExtent == AxisAlignedBox::EXTENT_NULL) << c.name;
        EXPECT_EQ(overlap.isFinite(), c.overlapExtent == AxisAlignedBox::EXTENT_FINITE) << c.name;
        EXPECT_EQ(overlap.isInfinite(), c.overlapExtent == AxisAlignedBox::EXTENT_INFINITE)
            << c.name;
        ExpectVecEq(overlap.getMinimum(), c.overlapMin, c.name);
        ExpectVecEq(overlap.getMaximum(), c.overlapMax, c.name);
    }
}

TEST(AxisAlignedBox, PlaneAndSphereMembersTouchingCounts)
{
    const AxisAlignedBox box = UnitBox();
    // The second argument is the distance along the normal, so UNIT_X with 1.0 is the plane x = 1.
    EXPECT_TRUE(box.intersects(Plane(Vector3::UNIT_X, 1.0)));   // touches the max-x face
    EXPECT_TRUE(box.intersects(Plane(Vector3::UNIT_X, 0.5)));   // cuts through
    EXPECT_FALSE(box.intersects(Plane(Vector3::UNIT_X, 1.5)));  // beyond
    EXPECT_FALSE(NullBox().intersects(Plane(Vector3::UNIT_X, 0.0)));
    EXPECT_TRUE(InfBox().intersects(Plane(Vector3::UNIT_X, 1e9)));

    // The centre is exactly 1 away from the face x = 1, so a radius of 1 touches it and 0.99 falls
    // short. The null box misses even a sphere that encloses its stored corners.
    EXPECT_TRUE(box.intersects(Sphere(Vector3(2, 0.5, 0.5), 1.0)));
    EXPECT_FALSE(box.intersects(Sphere(Vector3(2, 0.5, 0.5), 0.99)));
    EXPECT_FALSE(NullBox().intersects(Sphere(Vector3::ZERO, 10.0)));
    EXPECT_TRUE(InfBox().intersects(Sphere(Vector3(1e9, 0, 0), 0.0)));
}

// ---- Merging and scaling ------------------------------------------------------------------

TEST(AxisAlignedBox, MergingBoxes)
{
    struct Case
    {
        const char* name;
        AxisAlignedBox box, other;
        AxisAlignedBox::Extent extent;
        Vector3 min, max;
    };
    // Every entry is built in place: a copy would reset the corners of null and infinite boxes.
    Case cases[] = {
        {"null into finite",
         UnitBox(),
         NullBox(),
         AxisAlignedBox::EXTENT_FINITE,
         {0, 0, 0},
         {1, 1, 1}},
        {"finite into infinite",
         InfBox(),
         UnitBox(),
         AxisAlignedBox::EXTENT_INFINITE,
         {-0.5, -0.5, -0.5},
         {0.5, 0.5, 0.5}},
        {"infinite into finite keeps corners",
         AxisAlignedBox(3, 3, 3, 4, 4, 4),
         InfBox(),
         AxisAlignedBox::EXTENT_INFINITE,
         {3, 3, 3},
         {4, 4, 4}},
        {"finite into null",
         NullBox(),
         AxisAlignedBox(3, 3, 3, 4, 4, 4),
         AxisAlignedBox::EXTENT_FINITE,
         {3, 3, 3},
         {4, 4, 4}},
        {"finite into finite",
         UnitBox(),
         AxisAlignedBox(-1, 0.5, 0.5, 0.5, 3, 0.75),
         AxisAlignedBox::EXTENT_FINITE,
         {-1, 0, 0},
         {1, 3, 1}},
        {"null into null",
         NullBox(),
         NullBox(),
         AxisAlignedBox::EXTENT_NULL,
         {-0.5, -0.5, -0.5},
         {0.5, 0.5, 0.5}},
    };
    // Taken by reference, since merge changes the entry and a copy would lose the default corners
    // that some rows expect.
    for (Case& c : cases)
    {
        AxisAlignedBox& box = c.box;
        // An infinite box merged into a finite one changes only the state, so corners 3 and 4
        // remain. A null box takes over the corners of a finite one; growing from its own stored
        // corners would give a minimum of -0.5 instead of 3.
        box.merge(c.other);
        EXPECT_EQ(box.isNull(), c.extent == AxisAlignedBox::EXTENT_NULL) << c.name;
        EXPECT_EQ(box.isFinite(), c.extent == AxisAlignedBox::EXTENT_FINITE) << c.name;
        EXPECT_EQ(box.isInfinite(), c.extent == AxisAlignedBox::EXTENT_INFINITE) << c.name;
        ExpectVecEq(box.getMinimum(), c.min, c.name);
        ExpectVecEq(box.getMaximum(), c.max, c.name);
    }
}

TEST(AxisAlignedBox, MergingPoints)
{
    AxisAlignedBox box;
    // The first point replaces the stored default corners instead of extending them, so the box
    // starts with no size at (2, 3, 4).
    box.merge(Vector3(2, 3, 4));
    EXPECT_TRUE(box.isFinite());
    ExpectVecEq(box.getMinimum(), Vector3(2, 3, 4), "zero-size minimum");
    ExpectVecEq(box.getMaximum(), Vector3(2, 3, 4), "zero-size maximum");
    EXPECT_EQ(box.volume(), 0.0);

    // After this point the box is (1,3,4)-(2,5,4), and the next one grows it to (1,0,4)-(3,5,4.5).
    // One point can move the minimum on one axis and the maximum on another.
    box.merge(Vector3(1, 5, 4));
    box.merge(Vector3(3, 0, 4.5));
    ExpectVecEq(box.getMinimum(), Vector3(1, 0, 4), "grown minimum");
    ExpectVecEq(box.getMaximum(), Vector3(3, 5, 4.5), "grown maximum");

    AxisAlignedBox inf = InfBox();
    inf.merge(Vector3(100, 100, 100));
    EXPECT_TRUE(inf.isInfinite());
    ExpectVecEq(inf.getMaximum(), Vector3(0.5, 0.5, 0.5), "infinite unchanged");
}

TEST(AxisAlignedBox, ScaleMultipliesFiniteBoxesWithoutReordering)
{
    AxisAlignedBox box(1, 1, 1, 2, 2, 2);
    // Each corner is multiplied as it stands, so x runs from -1 down to -2 and the minimum lies
    // above the maximum. A caller that needs ordered corners for a negative factor can use
    // transformAffine, as the mirrored case further down shows.
    box.scale(Vector3(-1, 1, 1));
    ExpectVecEq(box.getMinimum(), Vector3(-1, 1, 1), "minimum");
    ExpectVecEq(box.getMaximum(), Vector3(-2, 2, 2), "maximum");

    AxisAlignedBox nulled = NullBox();
    nulled.scale(Vector3(4, 4, 4));
    ExpectVecEq(nulled.getMaximum(), Vector3(0.5, 0.5, 0.5), "null unchanged");
}

// ---- Transforms ---------------------------------------------------------------------------

namespace
{

Matrix4 RotationZ90()
{
    // The cosine of the rounded half pi is a tiny number and not exactly zero, so results of this
    // matrix are compared with a tolerance.
    const double c = std::cos(qor::Math::HALF_PI);
    const double s = std::sin(qor::Math::HALF_PI);
    return Matrix4(c, -s, 0, 0,  //
                   s, c, 0, 0,   //
                   0, 0, 1, 0,   //
                   0, 0, 0, 1);
}

}  // namespace

TEST(AxisAlignedBox, QuarterTurnAboutZ)
{
    // The turn sends (x, y) to (-y, x). The y range 0 to 2 becomes the x range -2 to 0, the x
    // range 0 to 1 becomes the y range, and z keeps 0 to 3. Both transforms must agree, as the
    // last row is that of an affine matrix.
    const Matrix4 rot = RotationZ90();
    AxisAlignedBox general(0, 0, 0, 1, 2, 3);
    general.transform(rot);
    AxisAlignedBox affine(0, 0, 0, 1, 2, 3);
    affine.transformAffine(rot);
    for (const AxisAlignedBox* box : {&general, &affine})
    {
        EXPECT_TRUE(box->isFinite());
        ExpectVecNear(box->getMinimum(), Vector3(-2, 0, 0), 1e-15, "minimum");
        ExpectVecNear(box->getMaximum(), Vector3(0, 1, 3), 1e-15, "maximum");
    }
}

TEST(AxisAlignedBox, TransformDividesByWAndTransformAffineIgnoresTheLastRow)
{
    // A matrix whose last row halves every point after the division by w.
    const Matrix4 m(1, 0, 0, 2,  //
                    0, 1, 0, 0,  //
                    0, 0, 1, 0,  //
                    0, 0, 0, 2);
    // Here w is 2 for every point, so x becomes (x + 2) / 2: 0 goes to 1 and 1 goes to 1.5, while
    // y and z are halved.
    AxisAlignedBox general(0, 0, 0, 1, 2, 4);
    general.transform(m);
    ExpectVecEq(general.getMinimum(), Vector3(1, 0, 0), "projective minimum");
    ExpectVecEq(general.getMaximum(), Vector3(1.5, 1, 2), "projective maximum");

    // Without the division, x is only shifted by 2 and y and z stay as they are. A matrix with any
    // other last row than 0, 0, 0, 1 therefore needs transform.
    AxisAlignedBox affine(0, 0, 0, 1, 2, 4);
    affine.transformAffine(m);
    ExpectVecEq(affine.getMinimum(), Vector3(2, 0, 0), "affine minimum");
    ExpectVecEq(affine.getMaximum(), Vector3(3, 2, 4), "affine maximum");

    // A scale with a negative factor still gives an ordered box.
    AxisAlignedBox mirrored(1, 1, 1, 2, 3, 4);
    // x times -1 turns 1 to 2 into -2 to -1, so the new minimum comes from the old maximum. y
    // times 2 turns 1 to 3 into 2 to 6.
    mirrored.transformAffine(Matrix4(-1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
    ExpectVecEq(mirrored.getMinimum(), Vector3(-2, 2, 1), "mirrored minimum");
    ExpectVecEq(mirrored.getMaximum(), Vector3(-1, 6, 4), "mirrored maximum");
}

TEST(AxisAlignedBox, TransformsLeaveNullAndInfiniteBoxesAlone)
{
    // This matrix would move a minimum of -0.5 to 2 * -0.5 + 5 = 4, so an unchanged corner shows
    // that the state kept the transform from being applied.
    const Matrix4 m(2, 0, 0, 5, 0, 2, 0, 5, 0, 0, 2, 5, 0, 0, 0, 1);
    for (const AxisAlignedBox::Extent e :
         {AxisAlignedBox::EXTENT_NULL, AxisAlignedBox::EXTENT_INFINITE})
    {
        const bool wasNull = e == AxisAlignedBox::EXTENT_NULL;
        AxisAlignedBox box(e), other(e);
        box.transform(m);
        other.transformAffine(m);
        for (const AxisAlignedBox* b : {&box, &other})
        {
            EXPECT_EQ(b->isNull(), wasNull);
            EXPECT_EQ(b->isInfinite(), !wasNull);
            ExpectVecEq(b->getMinimum(), Vector3(-0.5, -0.5, -0.5), "minimum unchanged");
        }
    }
}

// ---- Comparison ---------------------------------------------------------------------------

TEST(AxisAlignedBox, EqualityComparesCornersOfFiniteBoxesOnly)
{
    AxisAlignedBox nullA(1, 1, 1, 2, 2, 2), nullB(3, 3, 3, 4, 4, 4);
    nullA.setNull();
    nullB.setNull();
    // Copying a null box resets its corners, so both copies hold 0 and 1 at this point. The
    // setExtents calls below make their corners differ again, and the setInfinite after each one
    // leaves the state infinite, as the comparison needs.
    AxisAlignedBox infA = nullA, infB = nullB;
    infA.setInfinite();
    infB.setInfinite();
    infA.setExtents(1, 1, 1, 2, 2, 2);
    infA.setInfinite();
    infB.setExtents(3, 3, 3, 4, 4, 4);
    infB.setInfinite();
    const AxisAlignedBox nullC, infC(AxisAlignedBox::EXTENT_INFINITE),
        unit = UnitBox(), unit2 = UnitBox(), taller(0, 0, 0, 1, 1, 1.5), nanA(kNaN, 0, 0, 1, 1, 1),
        nanB(kNaN, 0, 0, 1, 1, 1);
    // Holds the same corners as unit and differs only in its state.
    AxisAlignedBox unitNull = UnitBox();
    unitNull.setNull();
    // Pointers, so that no copy resets the stored corners.
    struct Case
    {
        const char* name;
        const AxisAlignedBox* a;
        const AxisAlignedBox* b;
        bool equal;
    };
    // Two null boxes are equal and two infinite ones are equal, whatever they store; boxes in
    // different states differ even with the same corners. A NaN corner makes two boxes built from
    // the same numbers unequal, because NaN is not equal to itself.
    const Case cases[] = {
        {"nulls with different corners", &nullA, &nullB, true},
        {"infinites with different corners", &infA, &infB, true},
        {"null and infinite", &nullC, &infC, false},
        {"same finite", &unit, &unit2, true},
        {"finite differs in max z", &unit, &taller, false},
        {"finite and null with the same corners", &unit, &unitNull, false},
        {"NaN corner", &nanA, &nanB, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(*c.a == *c.b, c.equal) << c.name;
        // Both operators are checked, so that one cannot change without the other.
        EXPECT_EQ(*c.a != *c.b, !c.equal) << c.name;
    }
}

// ---- Side of a box relative to a plane ----------------------------------------------------

TEST(AxisAlignedBox, PlaneSideOfABox)
{
    const Plane zPlane(Vector3::UNIT_Z, 0.0);
    struct Case
    {
        const char* name;
        AxisAlignedBox box;
        Plane::Side side;
    };
    // A box counts as on one side only when it is clear of the plane. With z from 0 to 1 the
    // centre is 0.5 above the plane and the half size is 0.5 too, so the lower face lies on it and
    // the answer is both.
    const Case cases[] = {
        {"above", AxisAlignedBox(1, 1, 1, 2, 2, 2), Plane::SIDE_POSITIVE},
        {"below", AxisAlignedBox(1, 1, -3, 2, 2, -1), Plane::SIDE_NEGATIVE},
        {"straddling", AxisAlignedBox(1, 1, -1, 2, 2, 1), Plane::SIDE_BOTH},
        {"touching with one face", AxisAlignedBox(1, 1, 0, 2, 2, 1), Plane::SIDE_BOTH},
        {"null", NullBox(), Plane::SIDE_NONE},
        {"infinite", InfBox(), Plane::SIDE_BOTH},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zPlane.getSide(c.box), c.side) << c.name;

    // A null box whose stored corners lie above the plane is still SIDE_NONE.
    AxisAlignedBox nulled(1, 1, 1, 2, 2, 2);
    nulled.setNull();
    EXPECT_EQ(zPlane.getSide(nulled), Plane::SIDE_NONE);

    // An extent outside the three named ones is judged by its centre alone: with corners
    // straddling the plane and the centre above it, the box lies on the positive side; with the
    // centre on the plane, on both.
    AxisAlignedBox unknown(static_cast<AxisAlignedBox::Extent>(3));
    // Single components are set because they keep the unnamed extent; setting a whole corner would
    // make the box finite and miss this case.
    unknown.setMinimumX(1);
    unknown.setMinimumY(1);
    unknown.setMinimumZ(-1);
    unknown.setMaximumX(2);
    unknown.setMaximumY(2);
    unknown.setMaximumZ(2);
    // z runs from -1 to 2, so the centre is at 0.5. Lowering the maximum to 1 below puts the
    // centre at 0, on the plane.
    EXPECT_EQ(zPlane.getSide(unknown), Plane::SIDE_POSITIVE);
    unknown.setMaximumZ(1);
    EXPECT_EQ(zPlane.getSide(unknown), Plane::SIDE_BOTH);
}

// ---- Plane-bounded volumes ----------------------------------------------------------------

namespace
{

// The unit cube with inward normals (outside is the negative side).
PlaneBoundedVolume UnitCubeVolume()
{
    // Planes come in pairs, one pair for each axis. NEGATIVE_UNIT_X with -1.0 is the plane x = 1
    // facing back: a point at x = 0.25 gives -0.25 + 1 = 0.75, on the positive side and so inside.
    PlaneBoundedVolume vol;
    vol.planes.push_back(Plane(Vector3::UNIT_X, 0.0));
    vol.planes.push_back(Plane(Vector3::NEGATIVE_UNIT_X, -1.0));
    vol.planes.push_back(Plane(Vector3::UNIT_Y, 0.0));
    vol.planes.push_back(Plane(Vector3::NEGATIVE_UNIT_Y, -1.0));
    vol.planes.push_back(Plane(Vector3::UNIT_Z, 0.0));
    vol.planes.push_back(Plane(Vector3::NEGATIVE_UNIT_Z, -1.0));
    return vol;
}

}  // namespace

TEST(PlaneBoundedVolume, DefaultsAndCopies)
{
    const PlaneBoundedVolume byDefault;
    EXPECT_TRUE(byDefault.planes.empty());
    EXPECT_EQ(byDefault.outside, Plane::SIDE_NEGATIVE);
    EXPECT_EQ(PlaneBoundedVolume(Plane::SIDE_POSITIVE).outside, Plane::SIDE_POSITIVE);

    PlaneBoundedVolume cube = UnitCubeVolume();
    // Changed from the default, so that the copies below show whether this member is carried over
    // as well.
    cube.outside = Plane::SIDE_POSITIVE;
    PlaneBoundedVolume copy(cube);
    EXPECT_EQ(copy.planes, cube.planes);
    EXPECT_EQ(copy.outside, Plane::SIDE_POSITIVE);

    // Both assignments below have the same object on each side and must leave its six planes in
    // place. For the move this needs care, since a std::vector moved into itself is left with
    // unspecified contents.
    PlaneBoundedVolume& self = copy;
    copy = self;
    EXPECT_EQ(copy.planes.size(), 6u);
    copy = std::move(self);
    EXPECT_EQ(copy.planes.size(), 6u);

    PlaneBoundedVolume moved(std::move(copy));
    // Compared with cube, which was only copied from and still holds the planes; the moved-from
    // volumes are not read again.
    EXPECT_EQ(moved.planes, cube.planes);
    PlaneBoundedVolume target;
    target = std::move(moved);
    EXPECT_EQ(target.planes, cube.planes);
    EXPECT_EQ(target.outside, Plane::SIDE_POSITIVE);
}

TEST(PlaneBoundedVolume, BoxTestIsConservative)
{
    const PlaneBoundedVolume cube = UnitCubeVolume();
    struct Case
    {
        const char* name;
        AxisAlignedBox box;
        bool expected;
    };
    // A box is rejected only when it lies wholly on the outside of one of the planes. A box that
    // encloses the cube straddles all six planes and passes, and a box that merely touches a face
    // passes too.
    const Case cases[] = {
        {"inside", AxisAlignedBox(0.25, 0.25, 0.25, 0.75, 0.75, 0.75), true},
        {"straddling one face", AxisAlignedBox(0.5, 0.5, 0.5, 1.5, 0.75, 0.75), true},
        {"touching from outside", AxisAlignedBox(1, 0, 0, 2, 1, 1), true},
        {"beyond max x", AxisAlignedBox(1.5, 0, 0, 2, 1, 1), false},
        {"below min z", AxisAlignedBox(0, 0, -2, 1, 1, -0.1), false},
        {"enclosing the cube", AxisAlignedBox(-5, -5, -5, 5, 5, 5), true},
        {"null", NullBox(), false},
        {"infinite", InfBox(), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cube.intersects(c.box), c.expected) << c.name;

    // Outside the cube near an edge, yet straddling both planes that meet there.
    PlaneBoundedVolume wedge;
    // The wedge is the region y >= |x|, while the box stays below y = -0.9, so the two do not
    // meet. Still, the corner (1, -0.9) has x + y = 0.1 and the corner (-1, -0.9) has y - x = 0.1,
    // so neither plane alone rules the box out and the answer is true. Callers must read true as a
    // possible hit.
    wedge.planes.push_back(Plane(Vector3(1, 1, 0).normalisedCopy(), 0.0));
    wedge.planes.push_back(Plane(Vector3(-1, 1, 0).normalisedCopy(), 0.0));
    EXPECT_TRUE(wedge.intersects(AxisAlignedBox(-1, -1.2, -1, 1, -0.9, 1)));

    // With no planes nothing can reject a finite box, but a null box is refused all the same.
    EXPECT_TRUE(PlaneBoundedVolume().intersects(UnitBox()));
    EXPECT_FALSE(PlaneBoundedVolume().intersects(NullBox()));
}

TEST(PlaneBoundedVolume, SphereTestTouchingCounts)
{
    PlaneBoundedVolume half;
    half.planes.push_back(Plane(Vector3::UNIT_Y, 0.0));
    // The centre is 1 below the plane y = 0, so a radius of 1 just reaches it; at 1.5 below, the
    // sphere stops 0.5 short. Far above the plane it is wholly inside and counts as well.
    EXPECT_TRUE(half.intersects(Sphere(Vector3(0, -1, 0), 1.0)));
    EXPECT_FALSE(half.intersects(Sphere(Vector3(0, -1.5, 0), 1.0)));
    EXPECT_TRUE(half.intersects(Sphere(Vector3(0, 100, 0), 1.0)));

    // Changing only this member swaps the half that is kept: y <= 0 is now inside, so the two
    // spheres below change places without a new plane.
    half.outside = Plane::SIDE_POSITIVE;
    EXPECT_FALSE(half.intersects(Sphere(Vector3(0, 1.5, 0), 1.0)));
    EXPECT_TRUE(half.intersects(Sphere(Vector3(0, -1.5, 0), 1.0)));

    EXPECT_TRUE(PlaneBoundedVolume().intersects(Sphere(Vector3(1e9, 0, 0), 1.0)));
}

// ---- Point merge and affine transform against their reference versions ----------------------
//
// Point merges and affine transforms use two-lane vector instructions where available. These
// reference versions are the plain component-by-component forms; the results must agree bit for
// bit (signed zeros and NaNs included) on random and crafted input.

namespace
{

// Plain data, so copying it or writing its corners has no effect on the state, unlike with the
// real box.
struct ReferenceBox
{
    Vector3 minimum, maximum;
    AxisAlignedBox::Extent extent;
};

// Point merge, component by component.
void ReferenceMerge(ReferenceBox& box, const Vector3& point)
{
    if (box.extent == AxisAlignedBox::EXTENT_FINITE)
    {
        // The stored value stays unless the point is strictly beyond it. A NaN in the point
        // changes nothing, a stored NaN is never replaced, and 0.0 merged into -0.0 keeps the
        // -0.0. Swapping the operands of a comparison would change which bits survive.
        box.maximum.x = point.x > box.maximum.x ? point.x : box.maximum.x;
        box.maximum.y = point.y > box.maximum.y ? point.y : box.maximum.y;
        box.maximum.z = point.z > box.maximum.z ? point.z : box.maximum.z;
        box.minimum.x = point.x < box.minimum.x ? point.x : box.minimum.x;
        box.minimum.y = point.y < box.minimum.y ? point.y : box.minimum.y;
        box.minimum.z = point.z < box.minimum.z ? point.z : box.minimum.z;
    }
    else if (box.extent == AxisAlignedBox::EXTENT_NULL)
    {
        // The first point is taken as it is, NaNs and signed zeros included, without looking at
        // the stored corners. An infinite box matches neither branch and is left alone.
        box.extent = AxisAlignedBox::EXTENT_FINITE;
        box.minimum = point;
        box.maximum = point;
    }
}

// Affine transform of a finite box through its centre and half size, row by row.
void ReferenceTransformAffine(ReferenceBox& box, const Matrix4& m)
{
    if (box.extent != AxisAlignedBox::EXTENT_FINITE)
        return;
    const Vector3 centre((box.maximum.x + box.minimum.x) * 0.5,
                         (box.maximum.y + box.minimum.y) * 0.5,
                         (box.maximum.z + box.minimum.z) * 0.5);
    const Vector3 halfSize = (box.maximum - box.minimum) * 0.5;
    // Floating-point addition gives different last bits when it is regrouped, so the order of
    // these sums is part of what the bitwise comparison checks. The translation is added last.
    const Vector3 newCentre(m[0][0] * centre.x + m[0][1] * centre.y + m[0][2] * centre.z + m[0][3],
                            m[1][0] * centre.x + m[1][1] * centre.y + m[1][2] * centre.z + m[1][3],
                            m[2][0] * centre.x + m[2][1] * centre.y + m[2][2] * centre.z + m[2][3]);
    // Absolute values give the reach of the transformed box on each axis, which keeps the corners
    // ordered under negative factors. In the quarter turn above, the x row is about (0, -1, 0),
    // the centre is (0.5, 1, 1.5) and the half size is the same: the new centre is -1 and the
    // reach is 1, so x runs from -2 to 0.
    const Vector3 newHalfSize(std::fabs(m[0][0]) * halfSize.x + std::fabs(m[0][1]) * halfSize.y +
                                  std::fabs(m[0][2]) * halfSize.z,
                              std::fabs(m[1][0]) * halfSize.x + std::fabs(m[1][1]) * halfSize.y +
                                  std::fabs(m[1][2]) * halfSize.z,
                              std::fabs(m[2][0]) * halfSize.x + std::fabs(m[2][1]) * halfSize.y +
                                  std::fabs(m[2][2]) * halfSize.z);
    box.minimum = newCentre - newHalfSize;
    box.maximum = newCentre + newHalfSize;
}

::testing::AssertionResult SameBox(const AxisAlignedBox& actual, const ReferenceBox& expected)
{
    // Corners are compared by their bits because == would call 0.0 and -0.0 equal and would fail
    // on two identical NaNs.
    if (actual.isNull() == (expected.extent == AxisAlignedBox::EXTENT_NULL) &&
        actual.isFinite() == (expected.extent == AxisAlignedBox::EXTENT_FINITE) &&
        actual.isInfinite() == (expected.extent == AxisAlignedBox::EXTENT_INFINITE) &&
        SameBits(actual.getMinimum(), expected.minimum) &&
        SameBits(actual.getMaximum(), expected.maximum))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "box (" << actual.getMinimum().x << ", " << actual.getMinimum().y << ", "
           << actual.getMinimum().z << ")-(" << actual.getMaximum().x << ", "
           << actual.getMaximum().y << ", " << actual.getMaximum().z << ") expected ("
           << expected.minimum.x << ", " << expected.minimum.y << ", " << expected.minimum.z
           << ")-(" << expected.maximum.x << ", " << expected.maximum.y << ", "
           << expected.maximum.z << ")";
}

// Mostly ordinary values, often the special ones: zeros of both signs, infinities, NaNs of
// both signs, denormals, huge values.
class BoxEdgeValues
{
public:
    // A fixed seed repeats the same values on each run with the same standard library. The
    // engine's output is set by the standard, but that of the distributions is not, so a failing
    // run number may not carry over to another library.
    explicit BoxEdgeValues(std::uint64_t seed) : mGen(seed) {}

    // Gives 0 to n - 1, both included, so n must be at least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(mGen); }
    double uniform(double lo, double hi)
    {
        return std::uniform_real_distribution<double>(lo, hi)(mGen);
    }
    double value()
    {
        static const double special[] = {
            0.0,
            -0.0,
            1.0,
            -1.0,
            kInf,
            -kInf,
            kNaN,
            -kNaN,
            std::numeric_limits<double>::denorm_min(),
            -std::numeric_limits<double>::denorm_min(),
            std::numeric_limits<double>::max(),
            -std::numeric_limits<double>::max(),
            1e-300,
        };
        // One value in four comes from the table; the rest lie between -10 and 10.
        if (below(4) == 0)
            return special[below(int(sizeof(special) / sizeof(special[0])))];
        return std::uniform_real_distribution<double>(-10.0, 10.0)(mGen);
    }
    // The language does not fix the order in which these three arguments are evaluated, so which
    // draw ends up in x can depend on the compiler.
    Vector3 vector() { return Vector3(value(), value(), value()); }

private:
    std::mt19937_64 mGen;
};

}  // namespace

TEST(AxisAlignedBox, PointMergeMatchesTheReferenceBitForBit)
{
    BoxEdgeValues v(0x3e26e);
    for (int run = 0; run < 20000; ++run)
    {
        // A box in each state, with stored corners that may be anything.
        const AxisAlignedBox::Extent extent = static_cast<AxisAlignedBox::Extent>(v.below(3));
        ReferenceBox expected{v.vector(), v.vector(), extent};
        AxisAlignedBox box(extent);
        // Written through the returned references, because setMinimum would make a null or
        // infinite box finite and lose the state chosen above.
        box.getMinimum() = expected.minimum;
        box.getMaximum() = expected.maximum;
        const int points = 1 + v.below(24);
        for (int i = 0; i < points; ++i)
        {
            Vector3 p = v.vector();
            // Now and then a point equal to a stored corner, or the corner itself.
            if (v.below(16) == 0)
                p = box.getMaximum();
            // Passes merge a reference to the box's own corner, so the point is read while the box
            // is being written. The reference version gets the same aliasing below. For a null box
            // both corners end up equal to the stored minimum.
            if (v.below(32) == 0)
            {
                box.merge(box.getMinimum());
                ReferenceMerge(expected, expected.minimum);
            }
            box.merge(p);
            ReferenceMerge(expected, p);
            // Checked after every point and ended at the first difference, since later merges
            // build on this result and would hide where it began.
            ASSERT_TRUE(SameBox(box, expected)) << "run " << run << " point " << i;
        }
    }
}

TEST(AxisAlignedBox, AffineTransformMatchesTheReferenceBitForBit)
{
    BoxEdgeValues v(0xaff1e);
    for (int run = 0; run < 200000; ++run)
    {
        // The top three rows of the matrix, row by row, so that e[3], e[7] and e[11] are the
        // translations.
        double e[12];
        for (double& x : e)
            x = v.below(8) == 0 ? v.value() : v.uniform(-2.0, 2.0);
        // A rotation-like block most of the time, anything now and then.
        if (v.below(2) == 0)
        {
            // The angle grows by 0.001 radians with the run number, so run 1000 turns by 1 radian
            // about z. Translations keep their random values, and the -0.0 below brings signed
            // zeros into the products.
            const double c = std::cos(run * 0.001), s = std::sin(run * 0.001);
            e[0] = c;
            e[1] = -s;
            e[2] = 0.0;
            e[4] = s;
            e[5] = c;
            e[6] = -0.0;
            e[8] = 0.0;
            e[9] = 0.0;
            e[10] = 1.0;
        }
        const Matrix4 m(e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8], e[9], e[10], e[11],
                        v.value(), v.value(), v.value(), v.value());
        // Used in only one run out of four, and a third of those are finite as well. About five
        // boxes in six are therefore finite, and the rest check that null and infinite boxes stay
        // unchanged.
        const AxisAlignedBox::Extent extent = static_cast<AxisAlignedBox::Extent>(v.below(3));
        ReferenceBox expected{v.vector(), v.vector(),
                              v.below(4) == 0 ? extent : AxisAlignedBox::EXTENT_FINITE};
        // Takes the state settled on in expected, not the raw draw above, or the two boxes would
        // start out different.
        AxisAlignedBox box(expected.extent);
        box.getMinimum() = expected.minimum;
        box.getMaximum() = expected.maximum;
        box.transformAffine(m);
        // The reference does not read the last row, which was filled with arbitrary values, so a
        // transformAffine that used it would show up as a difference.
        ReferenceTransformAffine(expected, m);
        ASSERT_TRUE(SameBox(box, expected)) << "run " << run;
    }
}
