/*
 * Checks the engine's builders for bounding radii, reflection matrices and view matrices against
 * hand-worked values and geometric identities. Matrices act on column vectors, so translation sits
 * in the fourth column and the right-hand factor of a product is applied first. Results that come
 * out of small whole numbers are compared exactly, while normalised axes and rotations get a small
 * tolerance. The reflection builder is tested alone before its output is passed to the view
 * builder through an optional pointer, where nullptr means no reflection.
 */
#include "ZorvaneBase/Math/QorAxisAlignedBox.h"
#include "ZorvaneBase/Math/QorMath.h"
#include "ZorvaneBase/Math/QorMatrix4.h"
#include "ZorvaneBase/Math/QorPlane.h"
#include "ZorvaneBase/Math/QorQuaternion.h"
#include "ZorvaneBase/Math/QorVector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include "MathTestUtil.h"

using qor::AxisAlignedBox;
using qor::Math;
using qor::Matrix4;
using qor::Plane;
using qor::Quaternion;
using qor::Radian;
using qor::Vector3;

namespace
{

using namespace zorvane_test;

// --- Bounding radius ---

TEST(BuildersBoundingRadius, FarthestCornerFromTheOrigin)
{
    struct Case
    {
        Vector3 min, max;
        double radius;
    };
    // The second row mixes corners: the largest magnitudes per axis are 3, 4 and 2, giving 9 + 16
    // + 4 = 29. In the third row the minimum corner is the far one.
    const Case cases[] = {
        {{1, 1, 1}, {2, 2, 2}, std::sqrt(12.0)},
        {{-3, 0, -1}, {1, 4, 2}, std::sqrt(29.0)},  // per axis the larger magnitude
        {{-2, -2, -2}, {-1, -1, -1}, std::sqrt(12.0)},
        {{0, 0, 0}, {0, 0, 0}, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Math::boundingRadiusFromAABB(AxisAlignedBox(c.min, c.max)), c.radius)
            << c.min.x << " " << c.max.x;
}

TEST(BuildersBoundingRadius, NullBoxUsesItsStoredCorners)
{
    const AxisAlignedBox defaultBox;
    ASSERT_TRUE(defaultBox.isNull());
    // 0.75 is three times 0.5 squared, the radius of a box reaching 0.5 from the origin on each
    // axis.
    EXPECT_EQ(Math::boundingRadiusFromAABB(defaultBox), std::sqrt(0.75));

    AxisAlignedBox box(Vector3(1, 1, 1), Vector3(2, 2, 2));
    // Nulling the box must leave its corners in place, since the radius is still that of (2, 2,
    // 2).
    box.setNull();
    EXPECT_EQ(Math::boundingRadiusFromAABB(box), std::sqrt(12.0));
}

TEST(BuildersBoundingRadius, InfiniteBoxIsUnbounded)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Math::boundingRadiusFromAABB(AxisAlignedBox(AxisAlignedBox::EXTENT_INFINITE)), inf);
    AxisAlignedBox box(Vector3(1, 1, 1), Vector3(2, 2, 2));
    box.setInfinite();
    EXPECT_EQ(Math::boundingRadiusFromAABB(box), inf);
}

// --- Reflection ---

TEST(BuildersReflection, PlaneThroughOriginFlipsOneAxis)
{
    ExpectMatrixEq(Math::buildReflectionMatrix(Plane(0, 1, 0, 0)),
                   Matrix4(1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
    // Shifted plane z = 2 (d = -2): the translation carries the mirror image across it.
    const Matrix4 m = Math::buildReflectionMatrix(Plane(0, 0, 1, -2));
    ExpectMatrixEq(m, Matrix4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 4, 0, 0, 0, 1));
    const Vector3 image = m * Vector3(1, 1, 5);
    EXPECT_EQ(image.x, 1.0);
    EXPECT_EQ(image.y, 1.0);
    // z = 5 lies 3 beyond the plane z = 2, so its image lies 3 before it: -5 + 4 = -1.
    EXPECT_EQ(image.z, -1.0);
}

TEST(BuildersReflection, EntriesFollowTheNormalAsGiven)
{
    // Not normalised: the result is no reflection, but the entries follow the formula.
    const Matrix4 m = Math::buildReflectionMatrix(Plane(1, 2, 3, 4));
    // Diagonal entries are 1 - 2 * n_i * n_i, the rest of the 3x3 part is -2 * n_i * n_j, and the
    // last column is -2 * n_i * d. For example, 1 - 2 * 9 = -17 and -2 * 3 * 4 = -24.
    ExpectMatrixEq(m, Matrix4(-1, -4, -6, -8, -4, -7, -12, -16, -6, -12, -17, -24, 0, 0, 0, 1));
}

TEST(BuildersReflection, UnitNormalMirrorsPointsAcrossThePlane)
{
    const Vector3 n = Vector3(1, -2, 2).normalisedCopy();
    const Plane plane(n, 1.5);  // n . p = 1.5
    const Matrix4 m = Math::buildReflectionMatrix(plane);
    // Mirroring twice restores every point, which holds only because the normal has unit length.
    ExpectMatrixNear(m * m, Matrix4::IDENTITY, 1e-12);

    const Vector3 points[] = {{0, 0, 0}, {3, -1, 4}, {-2, 5, 0.5}};
    for (const Vector3& p : points)
    {
        const Vector3 q = m * p;
        // Signed distance to the plane; reflection must negate it and move the point only along
        // the normal.
        const double dp = n.dotProduct(p) + plane.d;
        const double dq = n.dotProduct(q) + plane.d;
        EXPECT_NEAR(dq, -dp, 1e-12);
        ExpectVecNear(q, p - n * (2.0 * dp), 1e-12);
    }
}

// --- View matrix ---

TEST(BuildersView, TranslatedCameraWithoutRotation)
{
    ExpectMatrixEq(Math::makeViewMatrix(Vector3(0, 0, 5), Quaternion::IDENTITY, nullptr),
                   Matrix4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -5, 0, 0, 0, 1));
}

TEST(BuildersView, QuarterTurnAboutY)
{
    // Camera at (1, 2, 3) turned by a quarter about +Y: world +X lies along the camera's -Z.
    const Quaternion q(Radian(Math::HALF_PI), Vector3::UNIT_Y);
    const Matrix4 v = Math::makeViewMatrix(Vector3(1, 2, 3), q, nullptr);
    // The last column is the negated camera position in camera axes, so the camera itself maps to
    // the origin: in the first row, -1 * 3 + 3 = 0.
    const Matrix4 expected(0, 0, -1, 3, 0, 1, 0, -2, 1, 0, 0, -1, 0, 0, 0, 1);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(v[r][c], expected[r][c], 1e-14) << r << "," << c;
    // The bottom row involves no trigonometry, so it is held to exact values.
    EXPECT_EQ(v[3][0], 0.0);
    EXPECT_EQ(v[3][1], 0.0);
    EXPECT_EQ(v[3][2], 0.0);
    EXPECT_EQ(v[3][3], 1.0);
}

TEST(BuildersView, InvertsTheCameraTransform)
{
    const Vector3 position(-4, 2.5, 9);
    const Quaternion orientation(Radian(0.7), Vector3(1, 2, -0.5).normalisedCopy());
    const Matrix4 view = Math::makeViewMatrix(position, orientation, nullptr);

    Matrix4 world;
    // Unit scale matters here, because the view matrix undoes only rotation and translation.
    world.makeTransform(position, Vector3::UNIT_SCALE, orientation);
    ExpectMatrixNear(view * world, Matrix4::IDENTITY, 1e-12);
    ExpectVecNear(view * position, Vector3::ZERO, 1e-12);
}

TEST(BuildersView, ReflectionIsAppliedOnTheRight)
{
    const Vector3 position(1, -2, 3);
    const Quaternion orientation(Radian(1.1), Vector3(0, 0.6, 0.8));
    const Matrix4 reflect = Math::buildReflectionMatrix(Plane(0, 1, 0, -1));

    const Matrix4 plain = Math::makeViewMatrix(position, orientation, nullptr);
    const Matrix4 reflected = Math::makeViewMatrix(position, orientation, &reflect);
    ExpectMatrixEq(reflected, plain.concatenate(reflect));
    // A point and its mirror image in the plane y = 1 map to the same view position.
    ExpectVecNear(reflected * Vector3(0.5, 4, 2), plain * Vector3(0.5, -2, 2), 1e-12);
}

}  // namespace
