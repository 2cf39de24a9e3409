#include "ZorvaneBase/Math/QorPlane.h"

namespace qor
{

void Plane::redefine(const Vector3& rkPoint0, const Vector3& rkPoint1, const Vector3& rkPoint2)
{
    const Vector3 kEdge1 = rkPoint1 - rkPoint0;
    const Vector3 kEdge2 = rkPoint2 - rkPoint0;
    normal = kEdge1.crossProduct(kEdge2);
    normal.normalise();
    d = -normal.dotProduct(rkPoint0);
}

double Plane::normalise()
{
    const double fLength =
        std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
    if (fLength > 0.0)
    {
        const double fInvLength = 1.0 / fLength;
        normal *= fInvLength;
        d *= fInvLength;
    }
    return fLength;
}

Vector3 Plane::projectVector(const Vector3& v) const
{
    // The matrix I − n·nᵀ applied to v as a column vector, row by row.
    const double xx = 1.0 - normal.x * normal.x, xy = -normal.x * normal.y,
                 xz = -normal.x * normal.z;
    const double yx = -normal.y * normal.x, yy = 1.0 - normal.y * normal.y,
                 yz = -normal.y * normal.z;
    const double zx = -normal.z * normal.x, zy = -normal.z * normal.y,
                 zz = 1.0 - normal.z * normal.z;
    return Vector3(xx * v.x + xy * v.y + xz * v.z, yx * v.x + yy * v.y + yz * v.z,
                   zx * v.x + zy * v.y + zz * v.z);
}

}  // namespace qor
