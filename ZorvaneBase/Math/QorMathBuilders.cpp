// Derived quantities of the geometric value types: the bounding radius of a box about the
// origin, the reflection matrix of a plane and the view matrix of a camera.
#include "ZorvaneBase/Math/QorMath.h"

#include "ZorvaneBase/Math/QorAxisAlignedBox.h"
#include "ZorvaneBase/Math/QorMatrix3.h"
#include "ZorvaneBase/Math/QorMatrix4.h"
#include "ZorvaneBase/Math/QorPlane.h"
#include "ZorvaneBase/Math/QorQuaternion.h"
#include "ZorvaneBase/Math/QorVector3.h"

#include <algorithm>
#include <cmath>

namespace qor
{

double Math::boundingRadiusFromAABB(const AxisAlignedBox& aabb)
{
    // An infinite box reaches arbitrarily far whatever corners it happens to store.
    if (aabb.isInfinite())
        return POS_INFINITY;

    const Vector3& mx = aabb.getMaximum();
    const Vector3& mn = aabb.getMinimum();
    const Vector3 magnitude(std::max(std::fabs(mx.x), std::fabs(mn.x)),
                            std::max(std::fabs(mx.y), std::fabs(mn.y)),
                            std::max(std::fabs(mx.z), std::fabs(mn.z)));
    return magnitude.length();
}

Matrix4 Math::buildReflectionMatrix(const Plane& p)
{
    const double a = p.normal.x, b = p.normal.y, c = p.normal.z, d = p.d;
    // clang-format off
    return Matrix4(-2.0 * a * a + 1.0, -2.0 * a * b, -2.0 * a * c, -2.0 * a * d,
                   -2.0 * b * a, -2.0 * b * b + 1.0, -2.0 * b * c, -2.0 * b * d,
                   -2.0 * c * a, -2.0 * c * b, -2.0 * c * c + 1.0, -2.0 * c * d,
                   0.0, 0.0, 0.0, 1.0);
    // clang-format on
}

Matrix4 Math::makeViewMatrix(const Vector3& position, const Quaternion& orientation,
                             const Matrix4* reflectMatrix)
{
    // The inverse of the camera's rigid transform: the transposed rotation, and the position
    // carried through it with the opposite sign.
    Matrix3 rot;
    orientation.ToRotationMatrix(rot);
    const Matrix3 rotT = rot.Transpose();
    const Vector3 trans = (-rotT) * position;

    Matrix4 viewMatrix = Matrix4::IDENTITY;
    viewMatrix = rotT;
    viewMatrix[0][3] = trans.x;
    viewMatrix[1][3] = trans.y;
    viewMatrix[2][3] = trans.z;

    if (reflectMatrix)
        viewMatrix = viewMatrix.concatenate(*reflectMatrix);
    return viewMatrix;
}

}  // namespace qor
