// The members of Plane, Ray and Sphere that involve boxes, volumes or another shape; they
// hand over to the static tests of Math.
#include "ZorvaneBase/Math/QorAxisAlignedBox.h"
#include "ZorvaneBase/Math/QorMath.h"
#include "ZorvaneBase/Math/QorPlane.h"
#include "ZorvaneBase/Math/QorPlaneBoundedVolume.h"
#include "ZorvaneBase/Math/QorRay.h"
#include "ZorvaneBase/Math/QorSphere.h"

namespace qor
{

// --- Plane ---

Plane::Side Plane::getSide(const AxisAlignedBox& box) const
{
    if (box.isNull())
        return SIDE_NONE;
    if (box.isInfinite())
        return SIDE_BOTH;
    // A finite box by its centre and half size; an unknown extent has a zero half size.
    return getSide(box.getCenter(), box.getHalfSize());
}

// --- Ray ---

std::pair<bool, double> Ray::intersects(const Plane& p) const
{
    return Math::intersects(*this, p);
}

std::pair<bool, double> Ray::intersects(const Sphere& s) const
{
    return Math::intersects(*this, s, true);
}

std::pair<bool, double> Ray::intersects(const AxisAlignedBox& box) const
{
    return Math::intersects(*this, box);
}

std::pair<bool, double> Ray::intersects(const PlaneBoundedVolume& p) const
{
    return Math::intersects(*this, p.planes, p.outside == Plane::SIDE_POSITIVE);
}

// --- Sphere ---

bool Sphere::intersects(const AxisAlignedBox& box) const
{
    return Math::intersects(*this, box);
}

bool Sphere::intersects(const Plane& plane) const
{
    return Math::intersects(*this, plane);
}

}  // namespace qor
