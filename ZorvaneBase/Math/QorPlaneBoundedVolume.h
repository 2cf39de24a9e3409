// PlaneBoundedVolume: a convex volume bounded by a list of planes, such as a view frustum.
//
// Fill `planes` directly; `outside` tells which side of every plane lies outside the volume
// (SIDE_NEGATIVE by default, so the normals point inwards). The box test is conservative: a
// box outside the volume that straddles every plane still counts as intersecting.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Math/QorAxisAlignedBox.h"
#include "ZorvaneBase/Math/QorPlane.h"
#include "ZorvaneBase/Math/QorSphere.h"
#include "ZorvaneBase/Math/QorVector3.h"

#include <utility>
#include <vector>

namespace qor
{

class Ray;

class ZORVANEBASE_EXPORT PlaneBoundedVolume
{
public:
    // --- Construction, copy and move ---
    PlaneBoundedVolume() : outside(Plane::SIDE_NEGATIVE) {}
    explicit PlaneBoundedVolume(Plane::Side theOutside) : outside(theOutside) {}

    PlaneBoundedVolume(const PlaneBoundedVolume& other) = default;
    PlaneBoundedVolume(PlaneBoundedVolume&& other) noexcept = default;
    // Assigning a volume to itself leaves the plane list untouched.
    PlaneBoundedVolume& operator=(const PlaneBoundedVolume& other)
    {
        if (this != &other)
            planes = other.planes;
        outside = other.outside;
        return *this;
    }
    PlaneBoundedVolume& operator=(PlaneBoundedVolume&& other) noexcept
    {
        if (this != &other)
            planes = std::move(other.planes);
        outside = other.outside;
        return *this;
    }
    ~PlaneBoundedVolume() = default;

    // --- Intersection ---
    // Null box: false; infinite box: true; a finite box is rejected only when it lies wholly
    // on the outside of one plane. An empty plane list accepts every non-null box.
    bool intersects(const AxisAlignedBox& box) const
    {
        if (box.isNull())
            return false;
        if (box.isInfinite())
            return true;

        const Vector3 centre = box.getCenter();
        const Vector3 halfSize = box.getHalfSize();
        for (const Plane& plane : planes)
        {
            if (plane.getSide(centre, halfSize) == outside)
                return false;
        }
        return true;
    }

    // False when the sphere lies wholly outside one plane (touching still intersects).
    bool intersects(const Sphere& sphere) const
    {
        for (const Plane& plane : planes)
        {
            double d = plane.getDistance(sphere.getCenter());
            if (outside == Plane::SIDE_NEGATIVE)
                d = -d;
            if (d - sphere.getRadius() > 0.0)
                return false;
        }
        return true;
    }

    // The ray test against the plane list (see Ray::intersects).
    std::pair<bool, double> intersects(const Ray& ray);

    // --- Data ---
    std::vector<Plane> planes;
    Plane::Side outside;
};

}  // namespace qor
