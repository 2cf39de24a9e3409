// The static intersection tests of Math: rays against planes, spheres, boxes, triangles and
// plane lists; spheres, planes and boxes against each other; point-in-triangle tests; face
// normals and tangents of triangles.
#include "ZorvaneBase/Math/QorMath.h"

#include "ZorvaneBase/Math/QorAxisAlignedBox.h"
#include "ZorvaneBase/Math/QorMathInline.h"
#include "ZorvaneBase/Math/QorPlane.h"
#include "ZorvaneBase/Math/QorRay.h"
#include "ZorvaneBase/Math/QorSphere.h"
#include "ZorvaneBase/Math/QorVector2.h"
#include "ZorvaneBase/Math/QorVector3.h"
#include "ZorvaneBase/Math/QorVector4.h"

#include <cmath>
#include <limits>
#include <utility>

namespace qor
{

namespace
{

// Below this a denominator counts as zero (parallel ray, degenerate normal); the same
// threshold as the inline ray tests.
using MathInline::detail::kParallelEpsilon;
// A winding product this close to 0 puts the point on an edge.
constexpr double kPointInTriTolerance = double(1e-3f);

// Ray against plane: (t >= 0, t), or (false, 0) for a parallel ray. Shared by the tests
// below without going through the exported entry point.
inline std::pair<bool, double> rayPlane(const Ray& ray, const Plane& plane)
{
    const double denom = plane.normal.dotProduct(ray.getDirection());
    if (std::fabs(denom) < kParallelEpsilon)
        return std::pair<bool, double>(false, 0.0);

    const double nom = plane.normal.dotProduct(ray.getOrigin()) + plane.d;
    const double t = -(nom / denom);
    return std::pair<bool, double>(t >= 0.0, t);
}

// Ray against the convex volume bounded by the planes, for any sequence of planes.
template <class PlaneSequence>
std::pair<bool, double> intersectsPlaneSequence(const Ray& ray, const PlaneSequence& planes,
                                                bool positiveOutside)
{
    const Plane::Side outside = positiveOutside ? Plane::SIDE_POSITIVE : Plane::SIDE_NEGATIVE;
    std::pair<bool, double> ret(false, 0.0);
    bool allInside = true;
    bool exitSet = false;
    double exitT = 0.0;

    for (const Plane& plane : planes)
    {
        if (plane.getSide(ray.getOrigin()) == outside)
        {
            allInside = false;
            // The ray starts outside this plane: it must enter through it.
            const std::pair<bool, double> planeRes = rayPlane(ray, plane);
            if (!planeRes.first)
                return std::pair<bool, double>(false, 0.0);
            ret.first = true;
            if (planeRes.second > ret.second)
                ret.second = planeRes.second;
        }
        else
        {
            // The ray starts inside this plane: where it leaves through it bounds the exit.
            const std::pair<bool, double> planeRes = rayPlane(ray, plane);
            if (planeRes.first)
            {
                if (!exitSet)
                {
                    exitSet = true;
                    exitT = planeRes.second;
                }
                else if (planeRes.second < exitT)
                {
                    exitT = planeRes.second;
                }
            }
        }
    }

    if (allInside)
        return std::pair<bool, double>(true, 0.0);

    // Leaving the volume before entering it through the last plane: a miss.
    if (exitSet && exitT < ret.second)
        ret.first = false;
    return ret;
}

// Winding sign agreement of three products; a product within the tolerance of 0 agrees with
// every sign.
bool windingAgrees(double d0, bool zero0, double d1, bool zero1)
{
    return zero0 || zero1 || Math::Sign(d0) == Math::Sign(d1);
}

}  // namespace

// --- Rays ---

std::pair<bool, double> Math::intersects(const Ray& ray, const Plane& plane)
{
    return rayPlane(ray, plane);
}

std::pair<bool, double> Math::intersects(const Ray& ray, const Sphere& sphere, bool hitFromInside)
{
    const Vector3& rayDir = ray.getDirection();
    const Vector3 rayOrig = ray.getOrigin() - sphere.getCenter();
    const double radius = sphere.getRadius();

    if (rayOrig.squaredLength() <= radius * radius && hitFromInside)
        return std::pair<bool, double>(true, 0.0);

    const double a = rayDir.dotProduct(rayDir);
    const double b = 2.0 * rayOrig.dotProduct(rayDir);
    const double c = rayOrig.dotProduct(rayOrig) - radius * radius;
    const double d = (b * b) - (4.0 * a * c);
    if (d < 0.0)
        return std::pair<bool, double>(false, 0.0);

    const double s = std::sqrt(d);
    double t = (-b - s) / (2.0 * a);
    if (t < 0.0)
        t = (s - b) / (2.0 * a);
    // Both roots behind the origin: the sphere lies wholly behind the ray.
    if (t < 0.0)
        return std::pair<bool, double>(false, 0.0);
    return std::pair<bool, double>(true, t);
}

std::pair<bool, double> Math::intersects(const Ray& ray, const AxisAlignedBox& box)
{
    if (box.isNull())
        return std::pair<bool, double>(false, 0.0);
    if (box.isInfinite())
        return std::pair<bool, double>(true, 0.0);

    const Vector3& min = box.getMinimum();
    const Vector3& max = box.getMaximum();
    const Vector3& rayorig = ray.getOrigin();
    const Vector3& raydir = ray.getDirection();

    // Strictly inside.
    if (rayorig > min && rayorig < max)
        return std::pair<bool, double>(true, 0.0);

    bool hit = false;
    double lowt = 0.0;

    // A face can be hit when the origin lies on its outer side and the ray points inwards; the
    // hit counts when it lands within the face's rectangle, and the nearest one wins (a tie
    // keeps the earlier face). Faces are tried in the order min x, max x, min y, ... max z.
    const auto tryFace = [&](int i, double face, bool facing) {
        if (!facing)
            return;
        const double t = (face - rayorig[i]) / raydir[i];
        if (!(t >= 0.0))
            return;
        const Vector3 hitpoint = rayorig + raydir * t;
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        if (hitpoint[j] >= min[j] && hitpoint[j] <= max[j] && hitpoint[k] >= min[k] &&
            hitpoint[k] <= max[k] && (!hit || t < lowt))
        {
            hit = true;
            lowt = t;
        }
    };
    for (int i = 0; i < 3; ++i)
    {
        tryFace(i, min[i], rayorig[i] <= min[i] && raydir[i] > 0.0);
        tryFace(i, max[i], rayorig[i] >= max[i] && raydir[i] < 0.0);
    }

    return std::pair<bool, double>(hit, hit ? lowt : 0.0);
}

bool Math::intersects(const Ray& ray, const AxisAlignedBox& box, double* d1, double* d2)
{
    return MathInline::intersects(ray, box, d1, d2);
}

std::pair<bool, double> Math::intersects(const Ray& ray, const Vector3& a, const Vector3& b,
                                         const Vector3& c, const Vector3& normal,
                                         bool acceptPositive, bool acceptNegative)
{
    return MathInline::intersects(ray, a, b, c, normal, acceptPositive, acceptNegative);
}

std::pair<bool, double> Math::intersects(const Ray& ray, const Vector3& a, const Vector3& b,
                                         const Vector3& c, bool acceptPositive, bool acceptNegative)
{
    return MathInline::intersects(ray, a, b, c, acceptPositive, acceptNegative);
}

std::pair<bool, double> Math::intersects(const Ray& ray, const std::list<Plane>& planes,
                                         bool positiveOutside)
{
    return intersectsPlaneSequence(ray, planes, positiveOutside);
}

std::pair<bool, double> Math::intersects(const Ray& ray, const std::vector<Plane>& planes,
                                         bool positiveOutside)
{
    return intersectsPlaneSequence(ray, planes, positiveOutside);
}

// --- Spheres, planes and boxes ---

bool Math::intersects(const Sphere& sphere, const AxisAlignedBox& box)
{
    if (box.isNull())
        return false;
    if (box.isInfinite())
        return true;

    // Squared distance from the centre to the box, axis by axis.
    const Vector3& center = sphere.getCenter();
    const double radius = sphere.getRadius();
    const Vector3& min = box.getMinimum();
    const Vector3& max = box.getMaximum();

    double s = 0.0;
    double d = 0.0;
    for (size_t i = 0; i < 3; ++i)
    {
        const double ci = center.ptr()[i];
        if (ci < min.ptr()[i])
        {
            s = ci - min.ptr()[i];
            d += s * s;
        }
        else if (ci > max.ptr()[i])
        {
            s = ci - max.ptr()[i];
            d += s * s;
        }
    }
    return d <= radius * radius;
}

bool Math::intersects(const Sphere& sphere, const Plane& plane)
{
    return std::fabs(plane.getDistance(sphere.getCenter())) <= sphere.getRadius();
}

bool Math::intersects(const Plane& plane, const AxisAlignedBox& box)
{
    return plane.getSide(box) == Plane::SIDE_BOTH;
}

// --- Points in triangles ---

bool Math::pointInTri2D(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c)
{
    // Winding of p against each edge; all non-zero windings must agree.
    Vector2 v1 = b - a;
    Vector2 v2 = p - a;
    const double dot0 = v1.crossProduct(v2);
    const bool zero0 = RealEqual(dot0, 0.0, kPointInTriTolerance);

    v1 = c - b;
    v2 = p - b;
    const double dot1 = v1.crossProduct(v2);
    const bool zero1 = RealEqual(dot1, 0.0, kPointInTriTolerance);

    if (!windingAgrees(dot0, zero0, dot1, zero1))
        return false;

    v1 = a - c;
    v2 = p - c;
    const double dot2 = v1.crossProduct(v2);
    const bool zero2 = RealEqual(dot2, 0.0, kPointInTriTolerance);

    if (!windingAgrees(dot0, zero0, dot2, zero2) || !windingAgrees(dot1, zero1, dot2, zero2))
        return false;
    return true;
}

bool Math::pointInTri3D(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c,
                        const Vector3& normal)
{
    Vector3 v1 = b - a;
    Vector3 v2 = p - a;
    const double dot0 = v1.crossProduct(v2).dotProduct(normal);
    const bool zero0 = RealEqual(dot0, 0.0, kPointInTriTolerance);

    v1 = c - b;
    v2 = p - b;
    const double dot1 = v1.crossProduct(v2).dotProduct(normal);
    const bool zero1 = RealEqual(dot1, 0.0, kPointInTriTolerance);

    if (!windingAgrees(dot0, zero0, dot1, zero1))
        return false;

    v1 = a - c;
    v2 = p - c;
    const double dot2 = v1.crossProduct(v2).dotProduct(normal);
    const bool zero2 = RealEqual(dot2, 0.0, kPointInTriTolerance);

    if (!windingAgrees(dot0, zero0, dot2, zero2) || !windingAgrees(dot1, zero1, dot2, zero2))
        return false;
    return true;
}

// --- Face normals and tangents ---

Vector3 Math::calculateBasicFaceNormal(const Vector3& a, const Vector3& b, const Vector3& c)
{
    Vector3 normal = (b - a).crossProduct(c - a);
    normal.normalise();
    return normal;
}

Vector3 Math::calculateBasicFaceNormalWithoutNormalize(const Vector3& a, const Vector3& b,
                                                       const Vector3& c)
{
    return (b - a).crossProduct(c - a);
}

Vector4 Math::calculateFaceNormal(const Vector3& a, const Vector3& b, const Vector3& c)
{
    Vector3 normal = (b - a).crossProduct(c - a);
    const double len = normal.length();
    if (len > 0.0)
        normal = normal * (1.0 / len);
    else
        normal = Vector3::ZERO;
    return Vector4(normal.x, normal.y, normal.z, -(normal.dotProduct(a)));
}

Vector4 Math::calculateFaceNormalWithoutNormalize(const Vector3& a, const Vector3& b,
                                                  const Vector3& c)
{
    const Vector3 normal = (b - a).crossProduct(c - a);
    return Vector4(normal.x, normal.y, normal.z, -(normal.dotProduct(a)));
}

Vector3 Math::calculateTangentSpaceVector(const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                          double tu1, double tv1, double tu2, double tv2,
                                          double tu3, double tv3)
{
    const Vector3 side0 = p1 - p2;
    const Vector3 side1 = p3 - p1;
    // The face normal, for the handedness check below.
    Vector3 normal = side1.crossProduct(side0);
    normal.normalise();

    const double deltaV0 = tv1 - tv2;
    const double deltaV1 = tv3 - tv1;
    Vector3 tangent = side0 * deltaV1 - side1 * deltaV0;
    tangent.normalise();

    const double deltaU0 = tu1 - tu2;
    const double deltaU1 = tu3 - tu1;
    Vector3 binormal = side0 * deltaU1 - side1 * deltaU0;
    binormal.normalise();

    // A mirrored texture mapping flips the tangent.
    const Vector3 tangentCross = tangent.crossProduct(binormal);
    if (tangentCross.dotProduct(normal) < 0.0)
        tangent = -tangent;
    return tangent;
}

}  // namespace qor
