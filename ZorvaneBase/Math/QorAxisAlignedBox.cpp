#include "ZorvaneBase/Math/QorAxisAlignedBox.h"

#include "ZorvaneBase/Math/QorMath.h"
#include "ZorvaneBase/Math/QorMatrix4.h"
#include "ZorvaneBase/Math/QorPlane.h"
#include "ZorvaneBase/Math/QorSphere.h"

// The box constants must be constant data before any load-time code runs; let the compiler
// prove that their initialisation needs no code.
#if defined(__clang__)
#define QOR_CONSTANT_INIT [[clang::require_constant_initialization]]
#elif defined(__GNUC__) && __GNUC__ >= 10
#define QOR_CONSTANT_INIT __constinit
#else
#define QOR_CONSTANT_INIT
#endif

namespace qor
{

// --- Constants ---
QOR_CONSTANT_INIT const AxisAlignedBox AxisAlignedBox::BOX_NULL{AxisAlignedBox::EXTENT_NULL};
QOR_CONSTANT_INIT const AxisAlignedBox AxisAlignedBox::BOX_INFINITE{
    AxisAlignedBox::EXTENT_INFINITE};

// --- Corners ---
Vector3 AxisAlignedBox::getCorner(CornerEnum cornerToGet) const
{
    switch (cornerToGet)
    {
    case CORNER_MIN_MIN_MIN: return minimum;
    case CORNER_MIN_MAX_MIN: return Vector3(minimum.x, maximum.y, minimum.z);
    case CORNER_MAX_MAX_MIN: return Vector3(maximum.x, maximum.y, minimum.z);
    case CORNER_MAX_MIN_MIN: return Vector3(maximum.x, minimum.y, minimum.z);
    case CORNER_MAX_MAX_MAX: return maximum;
    case CORNER_MIN_MAX_MAX: return Vector3(minimum.x, maximum.y, maximum.z);
    case CORNER_MIN_MIN_MAX: return Vector3(minimum.x, minimum.y, maximum.z);
    case CORNER_MAX_MIN_MAX: return Vector3(maximum.x, minimum.y, maximum.z);
    }
    return Vector3::ZERO;
}

const Vector3* AxisAlignedBox::getAllCorners() const
{
    if (!corners)
        corners = new Vector3[8];

    corners[0] = minimum;
    corners[1] = Vector3(minimum.x, maximum.y, minimum.z);
    corners[2] = Vector3(maximum.x, maximum.y, minimum.z);
    corners[3] = Vector3(maximum.x, minimum.y, minimum.z);
    corners[4] = maximum;
    corners[5] = Vector3(minimum.x, maximum.y, maximum.z);
    corners[6] = Vector3(minimum.x, minimum.y, maximum.z);
    corners[7] = Vector3(maximum.x, minimum.y, maximum.z);
    return corners;
}

// --- Intersection ---
AxisAlignedBox AxisAlignedBox::intersection(const AxisAlignedBox& b2) const
{
    if (isNull() || b2.isNull())
        return AxisAlignedBox();
    if (isInfinite())
        return AxisAlignedBox(b2);
    if (b2.isInfinite())
        return AxisAlignedBox(*this);

    Vector3 intMin = minimum;
    Vector3 intMax = maximum;
    intMin.makeCeil(b2.getMinimum());
    intMax.makeFloor(b2.getMaximum());

    // Only a positive overlap on every axis makes a box; touching boxes give a null one.
    if (intMin.x < intMax.x && intMin.y < intMax.y && intMin.z < intMax.z)
        return AxisAlignedBox(intMin, intMax);
    return AxisAlignedBox();
}

bool AxisAlignedBox::intersects(const Plane& p) const
{
    return Math::intersects(p, *this);
}

bool AxisAlignedBox::intersects(const Sphere& s) const
{
    return Math::intersects(s, *this);
}

// --- Transformation ---
void AxisAlignedBox::transform(const Matrix4& matrix)
{
    if (extent != EXTENT_FINITE)
        return;

    const Vector3 oldMin = minimum;
    const Vector3 oldMax = maximum;
    setNull();

    // The corners in the order (min,min,min), (min,min,max), (min,max,max), (min,max,min),
    // (max,max,min), (max,max,max), (max,min,max), (max,min,min).
    Vector3 currentCorner = oldMin;
    merge(matrix * currentCorner);
    currentCorner.z = oldMax.z;
    merge(matrix * currentCorner);
    currentCorner.y = oldMax.y;
    merge(matrix * currentCorner);
    currentCorner.z = oldMin.z;
    merge(matrix * currentCorner);
    currentCorner.x = oldMax.x;
    merge(matrix * currentCorner);
    currentCorner.z = oldMax.z;
    merge(matrix * currentCorner);
    currentCorner.y = oldMin.y;
    merge(matrix * currentCorner);
    currentCorner.z = oldMin.z;
    merge(matrix * currentCorner);
}

}  // namespace qor
