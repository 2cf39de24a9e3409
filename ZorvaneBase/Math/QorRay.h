// Ray: a half-line from an origin along a direction.
//
// The direction need not be unit length: the ray parameter t is measured in multiples of it,
// and a hit point is origin + direction·t. The intersection members forward to the tests of
// Math. A plain value: copyable, no allocation, never fails.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Math/QorVector3.h"

#include <utility>

namespace qor
{

class Plane;
class Sphere;
class AxisAlignedBox;
class PlaneBoundedVolume;

class ZORVANEBASE_EXPORT Ray
{
public:
    // Construction
    Ray() : origin(Vector3::ZERO), direction(Vector3::UNIT_Z) {}
    Ray(const Vector3& rOrigin, const Vector3& rDirection) : origin(rOrigin), direction(rDirection)
    {
    }

    // Access
    void setOrigin(const Vector3& rOrigin) { origin = rOrigin; }
    const Vector3& getOrigin() const { return origin; }
    void setDirection(const Vector3& dir) { direction = dir; }
    const Vector3& getDirection() const { return direction; }

    // Points along the ray: origin + direction·t
    Vector3 getPoint(double t) const
    {
        return Vector3(t * direction.x + origin.x, t * direction.y + origin.y,
                       t * direction.z + origin.z);
    }
    Vector3 operator*(double t) const { return getPoint(t); }

    // Intersections: (hit, ray parameter t of the hit)
    std::pair<bool, double> intersects(const Plane& p) const;
    // An origin inside the sphere is a hit at t = 0.
    std::pair<bool, double> intersects(const Sphere& s) const;
    std::pair<bool, double> intersects(const AxisAlignedBox& box) const;
    std::pair<bool, double> intersects(const PlaneBoundedVolume& p) const;

    // Data
    Vector3 origin;
    Vector3 direction;
};

}  // namespace qor
