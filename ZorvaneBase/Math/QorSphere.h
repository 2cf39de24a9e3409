// Sphere: a centre and a radius, with containment tests and merging.
//
// A point or sphere on the surface counts as intersecting. The box and plane tests forward to
// the tests of Math. A plain value: copyable, no allocation, never fails.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Math/QorVector3.h"

namespace qor
{

class Plane;
class AxisAlignedBox;

class ZORVANEBASE_EXPORT Sphere
{
public:
    // Construction
    Sphere() : radius(1.0), center(Vector3::ZERO) {}
    Sphere(const Vector3& rCenter, double fRadius) : radius(fRadius), center(rCenter) {}

    // Access
    double getRadius() const { return radius; }
    void setRadius(double fRadius) { radius = fRadius; }
    const Vector3& getCenter() const { return center; }
    void setCenter(const Vector3& rCenter) { center = rCenter; }

    // Containment and intersection
    bool intersects(const Sphere& s) const
    {
        const double fRadii = s.radius + radius;
        return fRadii * fRadii >= (s.center - center).squaredLength();
    }
    bool intersects(const AxisAlignedBox& box) const;
    bool intersects(const Plane& plane) const;
    bool intersects(const Vector3& v) const
    {
        return radius * radius >= (v - center).squaredLength();
    }

    // Merging
    // Grows this sphere to the smallest sphere enclosing both.
    void merge(const Sphere& oth);

    // Data
    double radius;
    Vector3 center;
};

}  // namespace qor
