/*
 * Grows a sphere in place to enclose another, settling containment before blending centres.
 */
#include "ZorvaneBase/Math/QorSphere.h"

#include <cmath>

namespace qor
{

void Sphere::merge(const Sphere& oth)
{
    const Vector3 diff = oth.center - center;
    const double lengthSq = diff.squaredLength();
    const double radiusDiff = oth.radius - radius;

    // One sphere contains the other: keep the larger.
    if (radiusDiff * radiusDiff >= lengthSq)
    {
        if (radiusDiff <= 0.0)
            return;
        center = oth.center;
        radius = oth.radius;
        return;
    }

    // Coincident centres have returned above, so length is nonzero. Radii 1 and 3 at distance 4
    // give t = 0.75, radius 4.
    const double length = std::sqrt(lengthSq);
    const double t = (length + radiusDiff) / (length + length);
    center = center + diff * t;
    radius = (radius + length + oth.radius) * 0.5;
}

}  // namespace qor
