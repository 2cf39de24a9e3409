#include "ZorvaneBase/Math/QorPlaneBoundedVolume.h"

#include "ZorvaneBase/Math/QorMath.h"
#include "ZorvaneBase/Math/QorRay.h"

namespace qor
{

// --- Intersection ---

std::pair<bool, double> PlaneBoundedVolume::intersects(const Ray& ray)
{
    return Math::intersects(ray, planes, outside == Plane::SIDE_POSITIVE);
}

}  // namespace qor
