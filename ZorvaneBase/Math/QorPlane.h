// Plane: an infinite plane in Hessian form, normal·p + d = 0.
//
// The normal need not be unit length; distances are true distances only when it is (see
// normalise). Points and boxes are classified by the side of the plane they lie on. A plain
// value: copyable, no allocation, never fails.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Math/QorVector3.h"

#include <cmath>
#include <cstdint>

namespace qor
{

class AxisAlignedBox;

class ZORVANEBASE_EXPORT Plane
{
public:
    // Which side of the plane something lies on
    enum Side : int32_t
    {
        SIDE_NONE = 0,      // exactly on the plane (point), or a null box
        SIDE_POSITIVE = 1,  // on the side the normal points to
        SIDE_NEGATIVE = 2,  // behind the plane
        SIDE_BOTH = 3       // a box reaching both sides or touching the plane, or an infinite box
    };

    // Construction
    Plane() : normal(Vector3::ZERO), d(0.0) {}
    Plane(double a, double b, double c, double _d) : normal(a, b, c), d(_d) {}
    // The plane normal·p = constant.
    Plane(const Vector3& rkNormal, double fConstant) : normal(rkNormal), d(-fConstant) {}
    // The plane with this normal through the point.
    Plane(const Vector3& rkNormal, const Vector3& rkPoint) { redefine(rkNormal, rkPoint); }
    // The plane through three points, counter-clockwise seen from the positive side.
    Plane(const Vector3& rkPoint0, const Vector3& rkPoint1, const Vector3& rkPoint2)
    {
        redefine(rkPoint0, rkPoint1, rkPoint2);
    }

    void redefine(const Vector3& rkNormal, const Vector3& rkPoint)
    {
        normal = rkNormal;
        d = -rkNormal.dotProduct(rkPoint);
    }
    // Normal (p1 − p0) × (p2 − p0), normalised; collinear points leave a zero normal.
    void redefine(const Vector3& rkPoint0, const Vector3& rkPoint1, const Vector3& rkPoint2);

    // Distance and side
    // normal·p + d: the signed distance when the normal is unit length.
    double getDistance(const Vector3& rkPoint) const { return normal.dotProduct(rkPoint) + d; }

    // SIDE_NONE for a point on the plane (or NaN).
    Side getSide(const Vector3& rkPoint) const
    {
        const double s = getDistance(rkPoint);
        if (s < 0.0)
            return SIDE_NEGATIVE;
        if (s > 0.0)
            return SIDE_POSITIVE;
        return SIDE_NONE;
    }

    // The box centred at centre with the given half size; touching counts as SIDE_BOTH.
    Side getSide(const Vector3& centre, const Vector3& halfSize) const
    {
        const double s = getDistance(centre);
        const double r = std::fabs(normal.x * halfSize.x) + std::fabs(normal.y * halfSize.y) +
                         std::fabs(normal.z * halfSize.z);
        if (s < -r)
            return SIDE_NEGATIVE;
        if (s > r)
            return SIDE_POSITIVE;
        return SIDE_BOTH;
    }

    // A null box gives SIDE_NONE, an infinite box SIDE_BOTH.
    Side getSide(const AxisAlignedBox& box) const;

    // Normalisation and projection
    // Scales normal and d by 1/|normal| (the same set of points) and returns the length
    // before scaling; a zero normal leaves the plane unchanged and returns 0.
    double normalise();

    // The component of v within the plane (for a unit normal); d is not used.
    Vector3 projectVector(const Vector3& v) const;

    // Comparison: exact, d first
    bool operator==(const Plane& rhs) const
    {
        return rhs.d == d && rhs.normal.x == normal.x && rhs.normal.y == normal.y &&
               rhs.normal.z == normal.z;
    }
    bool operator!=(const Plane& rhs) const { return !(*this == rhs); }

    // Data
    Vector3 normal;
    double d;
};

}  // namespace qor
