// MathInline: the hottest ray tests of Math as inline functions, for callers that run them in
// tight loops (picking, ray casting against many boxes or triangles).
//
// Each function gives exactly the result of the Math test with the same parameters, bit for
// bit: Math's exported tests are built on these. (That holds for callers compiled, like this
// library, without floating-point contraction: -ffp-contract=off, never -ffast-math. A caller
// that lets the compiler fuse multiplications and additions gets fused forms of these inline
// copies, whose last bits may differ from the exported tests.)
//
// The slab test evaluates all three axes without data-dependent branches and then decides,
// because for random rays the branches on the axis order and the early exits are mispredicted
// about half of the time, which costs more than the arithmetic they save; inputs where that
// evaluation could differ from the sequential form in any bit (a near-parallel axis, an exit
// parameter of zero whose sign depends on the axis order) take the sequential form. The
// triangle test decides the side in one step and keeps its other early exits: the winding of
// the projected triangle is known long before the hit point, which waits for the division,
// and a mispredicted early exit costs less than a single decision at the end of that chain
// would.
#pragma once

#include "ZorvaneBase/Math/QorAxisAlignedBox.h"
#include "ZorvaneBase/Math/QorLanes.h"
#include "ZorvaneBase/Math/QorRay.h"
#include "ZorvaneBase/Math/QorVector3.h"

#include <cmath>
#include <limits>
#include <utility>

namespace qor
{

namespace MathInline
{

namespace detail
{

// Below this a direction component or a denominator counts as zero.
constexpr double kParallelEpsilon = std::numeric_limits<double>::epsilon();
// Widens the triangle slightly so that points on its edges count as hits.
constexpr double kTriangleTolerance = double(1e-6f);

#if defined(__GNUC__)
#define QOR_MATH_INLINE_COLD __attribute__((noinline, cold))
#else
#define QOR_MATH_INLINE_COLD
#endif

// The slab test axis by axis: the axes by decreasing direction size, the near-parallel ones
// checked against the origin instead, a miss as soon as the interval [start, end] empties.
// Finite boxes only. The box corners and the ray come by value, so that the caller's box and
// ray stay private to it: a loop around the all-axes form need not reload them after a call
// that rarely happens.
QOR_MATH_INLINE_COLD inline bool slabSequential(const Vector3 boxMin, const Vector3 boxMax,
                                                const Vector3 origin, const Vector3 direction,
                                                double* d1, double* d2)
{
    const double* min = boxMin.ptr();
    const double* max = boxMax.ptr();
    const double* rayorig = origin.ptr();
    const double* raydir = direction.ptr();

    const double absDir[3] = {std::fabs(raydir[0]), std::fabs(raydir[1]), std::fabs(raydir[2])};

    // Largest, middle and smallest direction component; ties keep the earlier choice.
    const bool zAboveX = absDir[0] < absDir[2];
    int imax = zAboveX ? 2 : 0;
    int imin = zAboveX ? 0 : 2;
    const bool yBelowMin = absDir[1] < absDir[imin];
    const bool yAboveMax = !yBelowMin && absDir[1] > absDir[imax];
    const int imid = yBelowMin ? imin : (yAboveMax ? imax : 1);
    imin = yBelowMin ? 1 : imin;
    imax = yAboveMax ? 1 : imax;

    double start = 0.0;
    double end = std::numeric_limits<double>::infinity();

    // Narrows [start, end] by the slab of axis i; false once it is empty.
    const auto processAxis = [&](int i) -> bool {
        const double denom = 1.0 / raydir[i];
        const double newstart0 = (min[i] - rayorig[i]) * denom;
        const double newend0 = (max[i] - rayorig[i]) * denom;
        const bool swapped = newstart0 > newend0;
        const double newstart = swapped ? newend0 : newstart0;
        const double newend = swapped ? newstart0 : newend0;
        if (newstart > end || newend < start)
            return false;
        start = newstart > start ? newstart : start;
        end = newend < end ? newend : end;
        return true;
    };

    if (!processAxis(imax))
        return false;

    if (absDir[imid] < kParallelEpsilon)
    {
        // Parallel to the two smaller axes: the origin must lie within both slabs, bounds
        // included (a NaN origin coordinate or bound lies within none).
        if (!(min[imid] <= rayorig[imid] && rayorig[imid] <= max[imid] &&
              min[imin] <= rayorig[imin] && rayorig[imin] <= max[imin]))
            return false;
    }
    else
    {
        if (!processAxis(imid))
            return false;

        if (absDir[imin] < kParallelEpsilon)
        {
            // Parallel to the smallest axis only: the origin must lie within its slab.
            if (!(min[imin] <= rayorig[imin] && rayorig[imin] <= max[imin]))
                return false;
        }
        else if (!processAxis(imin))
        {
            return false;
        }
    }

    if (d1)
        *d1 = start;
    if (d2)
        *d2 = end;
    return true;
}

}  // namespace detail

// Ray and box by slabs: true when the ray meets the box, with the entry and exit parameters
// written through the pointers that are not null (a miss leaves them untouched). A null box
// is missed; an infinite box is met from 0 to +infinity.
//
// When no direction component is below epsilon, all three axes are processed in the
// sequential form (a NaN component counts as processed there too), and narrowing [0, +inf]
// axis by axis fails at some step exactly when the largest entry exceeds the smallest exit:
// each slab's entry lies at or below its exit, so the intervals have a common point exactly
// when no entry lies beyond another slab's exit. A NaN bound takes part in no comparison in
// either form: the swap keeps it in place, the running maximum and minimum skip it. The
// largest entry does not depend on the order (the running maximum starts at +0 and only
// grows). Only the smallest exit may: equal exits of +0 and -0 keep the one of the first axis
// processed, so a zero exit takes the sequential form.
inline bool intersects(const Ray& ray, const AxisAlignedBox& box, double* d1, double* d2)
{
    if (box.isNull())
        return false;
    if (box.isInfinite())
    {
        if (d1)
            *d1 = 0.0;
        if (d2)
            *d2 = std::numeric_limits<double>::infinity();
        return true;
    }

    const Vector3& min = box.getMinimum();
    const Vector3& max = box.getMaximum();
    const Vector3& o = ray.getOrigin();
    const Vector3& v = ray.getDirection();

#if QOR_LANES
    // x and y in the two lanes of one register, z in both lanes of another.
    const Lanes vXY = LoadLanes(v.ptr());
    const Lanes vZ = {v.z, v.z};

    // A near-parallel axis takes the sequential form.
    const Lanes eps = {detail::kParallelEpsilon, detail::kParallelEpsilon};
    if (AnyLaneBelow(AbsLanes(vXY), AbsLanes(vZ), eps))
        return detail::slabSequential(min, max, o, v, d1, d2);

    // Each slab is ordered with the lane min and max, whose operand order gives exactly the
    // selections of the scalar form below.
    const Lanes oXY = LoadLanes(o.ptr());
    const Lanes oZ = {o.z, o.z};
    const Lanes one = {1.0, 1.0};
    const Lanes invXY = one / vXY;
    const Lanes invZ = one / vZ;
    const Lanes s0XY = (LoadLanes(min.ptr()) - oXY) * invXY;
    const Lanes e0XY = (LoadLanes(max.ptr()) - oXY) * invXY;
    const Lanes s0Z = (Lanes{min.z, min.z} - oZ) * invZ;
    const Lanes e0Z = (Lanes{max.z, max.z} - oZ) * invZ;
    const Lanes sXY = MinLanes(e0XY, s0XY);
    const Lanes eXY = MaxLanes(s0XY, e0XY);
    const Lanes sZ = MinLanes(e0Z, s0Z);
    const Lanes eZ = MaxLanes(s0Z, e0Z);

    // Entry: the running maximum from +0; exit: the running minimum from +infinity. The
    // accumulator is the second operand, so a NaN bound is skipped as in the scalar form.
    Lanes start = MaxLane0(sXY, Lanes{0.0, 0.0});
    start = MaxLane0(SplatLane1(sXY), start);
    start = MaxLane0(sZ, start);
    Lanes end = MinLane0(eXY, Lanes{std::numeric_limits<double>::infinity(), 0.0});
    end = MinLane0(SplatLane1(eXY), end);
    end = MinLane0(eZ, end);

    if (start[0] > end[0])
        return false;
    const double exitT = end[0];
    // A zero exit may carry either sign depending on the axis order.
    if (exitT == 0.0)
        return detail::slabSequential(min, max, o, v, d1, d2);
    if (d1)
        *d1 = start[0];
    if (d2)
        *d2 = exitT;
    return true;
#else
    // A near-parallel axis takes the sequential form.
    if ((std::fabs(v.x) < detail::kParallelEpsilon) | (std::fabs(v.y) < detail::kParallelEpsilon) |
        (std::fabs(v.z) < detail::kParallelEpsilon))
        return detail::slabSequential(min, max, o, v, d1, d2);

    // The three slabs, each ordered so that its entry lies at or below its exit.
    const double invX = 1.0 / v.x;
    const double invY = 1.0 / v.y;
    const double invZ = 1.0 / v.z;
    const double sx0 = (min.x - o.x) * invX;
    const double ex0 = (max.x - o.x) * invX;
    const double sy0 = (min.y - o.y) * invY;
    const double ey0 = (max.y - o.y) * invY;
    const double sz0 = (min.z - o.z) * invZ;
    const double ez0 = (max.z - o.z) * invZ;
    const double sx = sx0 > ex0 ? ex0 : sx0;
    const double ex = sx0 > ex0 ? sx0 : ex0;
    const double sy = sy0 > ey0 ? ey0 : sy0;
    const double ey = sy0 > ey0 ? sy0 : ey0;
    const double sz = sz0 > ez0 ? ez0 : sz0;
    const double ez = sz0 > ez0 ? sz0 : ez0;

    // Entry: the running maximum from +0; exit: the running minimum from +infinity.
    double start = sx > 0.0 ? sx : 0.0;
    start = sy > start ? sy : start;
    start = sz > start ? sz : start;
    double end =
        ex < std::numeric_limits<double>::infinity() ? ex : std::numeric_limits<double>::infinity();
    end = ey < end ? ey : end;
    end = ez < end ? ez : end;

    if (start > end)
        return false;
    // A zero exit may carry either sign depending on the axis order.
    if (end == 0.0)
        return detail::slabSequential(min, max, o, v, d1, d2);
    if (d1)
        *d1 = start;
    if (d2)
        *d2 = end;
    return true;
#endif
}

// Ray and triangle a, b, c with the given normal: (true, t) for a hit at the ray parameter t,
// (false, 0) otherwise. acceptPositive accepts rays coming from the side the normal points
// to, acceptNegative rays from behind; a ray parallel to the plane (|normal . direction| at
// most epsilon) misses. The hit point is tested in the projection that drops the normal's
// dominant axis, with a tolerance relative to the projected area so that edges count.
inline std::pair<bool, double> intersects(const Ray& ray, const Vector3& a, const Vector3& b,
                                          const Vector3& c, const Vector3& normal,
                                          bool acceptPositive, bool acceptNegative)
{
    const Vector3& o = ray.getOrigin();
    const Vector3& v = ray.getDirection();

    // The side the ray comes from, and the ray parameter on the triangle's plane.
    const double denom = normal.dotProduct(v);
    // One decision for both sides (a ray hitting the back is as likely as one hitting the
    // front, so branching on the side would be mispredicted half of the time); parallel rays
    // and degenerate normals miss.
    if (!(((denom > detail::kParallelEpsilon) & acceptNegative) |
          ((denom < -detail::kParallelEpsilon) & acceptPositive)))
        return std::pair<bool, double>(false, 0.0);

    const double t = normal.dotProduct(a - o) / denom;
    if (t < 0.0)
        return std::pair<bool, double>(false, 0.0);

    // The projection drops the dominant normal axis: (i0, i1) = (1, 2), (0, 2) or (1, 0).
    const double n0 = std::fabs(normal.x);
    const double n1 = std::fabs(normal.y);
    const double n2 = std::fabs(normal.z);
    const bool i0IsX = (n1 > n2) & (n1 > n0);
    const bool i1IsX = !(n1 > n2) & (n2 > n0);

    // Edges from a and the hit point relative to a, in the projection.
    const double u1 = i0IsX ? b.x - a.x : b.y - a.y;
    const double w1 = i1IsX ? b.x - a.x : b.z - a.z;
    const double u2 = i0IsX ? c.x - a.x : c.y - a.y;
    const double w2 = i1IsX ? c.x - a.x : c.z - a.z;
    const double u0 = i0IsX ? t * v.x + o.x - a.x : t * v.y + o.y - a.y;
    const double w0 = i1IsX ? t * v.x + o.x - a.x : t * v.z + o.z - a.z;

    // Barycentric test in the projection, widened by a tolerance relative to the area.
    const double alpha = u0 * w2 - u2 * w0;
    const double beta = u1 * w0 - u0 * w1;
    const double area = u1 * w2 - u2 * w1;
    const double tolerance = -detail::kTriangleTolerance * area;
    if (area > 0.0)
    {
        if (alpha < tolerance || beta < tolerance || alpha + beta > area - tolerance)
            return std::pair<bool, double>(false, 0.0);
    }
    else
    {
        if (alpha > tolerance || beta > tolerance || alpha + beta < area - tolerance)
            return std::pair<bool, double>(false, 0.0);
    }
    return std::pair<bool, double>(true, t);
}

// The same with the normal (b - a) x (c - a).
inline std::pair<bool, double> intersects(const Ray& ray, const Vector3& a, const Vector3& b,
                                          const Vector3& c, bool acceptPositive,
                                          bool acceptNegative)
{
    const Vector3 normal = (b - a).crossProduct(c - a);
    return intersects(ray, a, b, c, normal, acceptPositive, acceptNegative);
}

}  // namespace MathInline

}  // namespace qor

#undef QOR_MATH_INLINE_COLD
