// AxisAlignedBox: the bounding volume of the geometry toolkit, a box whose faces are parallel
// to the coordinate planes.
//
// Its extent tells an empty box (null), a box from minimum to maximum (finite) and the whole
// space (infinite) apart; minimum and maximum stay stored whatever the extent and are never
// checked for order. Boxes merge points and other boxes, intersect, transform themselves by a
// 4x4 matrix and measure distances. getAllCorners fills a corner array that the box allocates
// on first use and owns: a copy never shares it.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Math/QorMatrix4.h"
#include "ZorvaneBase/Math/QorLanes.h"
#include "ZorvaneBase/Math/QorVector3.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace qor
{

class Plane;
class Sphere;

class ZORVANEBASE_EXPORT AxisAlignedBox
{
public:
    // --- Types ---
    enum Extent : int32_t
    {
        EXTENT_NULL = 0,     // empty; minimum and maximum carry no meaning for most operations
        EXTENT_FINITE = 1,   // the box from minimum to maximum
        EXTENT_INFINITE = 2  // the whole space
    };

    // Corner numbering of getCorner and getAllCorners: 0-3 run around the low-z face, 4-7
    // around the high-z face, corner 4 is opposite corner 0.
    enum CornerEnum : int32_t
    {
        CORNER_MIN_MIN_MIN = 0,
        CORNER_MIN_MAX_MIN = 1,
        CORNER_MAX_MAX_MIN = 2,
        CORNER_MAX_MIN_MIN = 3,
        CORNER_MAX_MAX_MAX = 4,
        CORNER_MIN_MAX_MAX = 5,
        CORNER_MIN_MIN_MAX = 6,
        CORNER_MAX_MIN_MAX = 7
    };

    // --- Construction, copy and destruction ---
    // A null box with minimum (-0.5, -0.5, -0.5) and maximum (0.5, 0.5, 0.5).
    constexpr AxisAlignedBox()
        : minimum(-0.5, -0.5, -0.5), maximum(0.5, 0.5, 0.5), extent(EXTENT_NULL), corners(nullptr)
    {
    }
    // The same corners as the default box, with the given extent.
    constexpr AxisAlignedBox(Extent e)
        : minimum(-0.5, -0.5, -0.5), maximum(0.5, 0.5, 0.5), extent(e), corners(nullptr)
    {
    }
    // Finite boxes.
    constexpr AxisAlignedBox(const Vector3& min, const Vector3& max)
        : minimum(min), maximum(max), extent(EXTENT_FINITE), corners(nullptr)
    {
    }
    constexpr AxisAlignedBox(double mx, double my, double mz, double Mx, double My, double Mz)
        : minimum(mx, my, mz), maximum(Mx, My, Mz), extent(EXTENT_FINITE), corners(nullptr)
    {
    }

    // A null or infinite source gives a null or infinite copy with minimum (0, 0, 0) and
    // maximum (1, 1, 1); any other source a finite copy of its corners. The corner cache is
    // not copied.
    AxisAlignedBox(const AxisAlignedBox& rkBox)
        : minimum(0.0, 0.0, 0.0), maximum(1.0, 1.0, 1.0), extent(EXTENT_NULL), corners(nullptr)
    {
        if (rkBox.isNull())
            setNull();
        else if (rkBox.isInfinite())
            setInfinite();
        else
            setExtents(rkBox.minimum.x, rkBox.minimum.y, rkBox.minimum.z, rkBox.maximum.x,
                       rkBox.maximum.y, rkBox.maximum.z);
    }

    // A null or infinite source copies only its extent; any other makes this box finite with
    // the source's corners. This box keeps its own corner cache. (The corners are copied as
    // six doubles: a following read of a component can then take the value straight over.)
    AxisAlignedBox& operator=(const AxisAlignedBox& rhs)
    {
        if (rhs.isNull())
            setNull();
        else if (rhs.isInfinite())
            setInfinite();
        else
            setExtents(rhs.minimum.x, rhs.minimum.y, rhs.minimum.z, rhs.maximum.x, rhs.maximum.y,
                       rhs.maximum.z);
        return *this;
    }

    // Releases the corner array, if one was made.
    ~AxisAlignedBox() { delete[] corners; }

    // --- Extent ---
    void setNull() { extent = EXTENT_NULL; }
    void setInfinite() { extent = EXTENT_INFINITE; }
    bool isNull() const { return extent == EXTENT_NULL; }
    bool isFinite() const { return extent == EXTENT_FINITE; }
    bool isInfinite() const { return extent == EXTENT_INFINITE; }

    // --- Corners (the setters taking a whole corner make the box finite) ---
    const Vector3& getMinimum() const { return minimum; }
    Vector3& getMinimum() { return minimum; }
    const Vector3& getMaximum() const { return maximum; }
    Vector3& getMaximum() { return maximum; }

    void setMinimum(const Vector3& vec)
    {
        extent = EXTENT_FINITE;
        minimum = vec;
    }
    void setMinimum(double x, double y, double z)
    {
        extent = EXTENT_FINITE;
        minimum.x = x;
        minimum.y = y;
        minimum.z = z;
    }
    void setMaximum(const Vector3& vec)
    {
        extent = EXTENT_FINITE;
        maximum = vec;
    }
    void setMaximum(double x, double y, double z)
    {
        extent = EXTENT_FINITE;
        maximum.x = x;
        maximum.y = y;
        maximum.z = z;
    }
    void setExtents(const Vector3& min, const Vector3& max)
    {
        extent = EXTENT_FINITE;
        minimum = min;
        maximum = max;
    }
    void setExtents(double mx, double my, double mz, double Mx, double My, double Mz)
    {
        extent = EXTENT_FINITE;
        minimum.x = mx;
        minimum.y = my;
        minimum.z = mz;
        maximum.x = Mx;
        maximum.y = My;
        maximum.z = Mz;
    }

    // Single components: the extent is left as it is.
    void setMinimumX(double x) { minimum.x = x; }
    void setMinimumY(double y) { minimum.y = y; }
    void setMinimumZ(double z) { minimum.z = z; }
    void setMaximumX(double x) { maximum.x = x; }
    void setMaximumY(double y) { maximum.y = y; }
    void setMaximumZ(double z) { maximum.z = z; }

    // The corner numbered cornerToGet, from the stored corners whatever the extent;
    // Vector3::ZERO for a number outside 0-7.
    Vector3 getCorner(CornerEnum cornerToGet) const;

    // The eight corners of the stored minimum and maximum (whatever the extent), rewritten on
    // every call into an array owned by this box; valid until the box is destroyed.
    const Vector3* getAllCorners() const;

    // --- Measures ---
    // (maximum + minimum) * 0.5, whatever the extent.
    Vector3 getCenter() const
    {
        return Vector3((maximum.x + minimum.x) * 0.5, (maximum.y + minimum.y) * 0.5,
                       (maximum.z + minimum.z) * 0.5);
    }
    // Finite: maximum - minimum; infinite: +inf on every axis; otherwise zero.
    Vector3 getSize() const
    {
        if (extent == EXTENT_FINITE)
            return maximum - minimum;
        if (extent == EXTENT_INFINITE)
            return Vector3(std::numeric_limits<double>::infinity());
        return Vector3(0.0, 0.0, 0.0);
    }
    // Finite: (maximum - minimum) * 0.5; infinite: +inf on every axis; otherwise zero.
    Vector3 getHalfSize() const
    {
        if (extent == EXTENT_FINITE)
            return (maximum - minimum) * 0.5;
        if (extent == EXTENT_INFINITE)
            return Vector3(std::numeric_limits<double>::infinity());
        return Vector3(0.0, 0.0, 0.0);
    }
    // Finite: the product of the edge lengths; infinite: +inf; otherwise 0.
    double volume() const
    {
        if (extent == EXTENT_FINITE)
        {
            const Vector3 diff = maximum - minimum;
            return diff.y * diff.x * diff.z;
        }
        if (extent == EXTENT_INFINITE)
            return std::numeric_limits<double>::infinity();
        return 0.0;
    }

    // Squared distance from p to the box: 0 inside, on the boundary and for an infinite box.
    // A null box measures against its stored corners.
    double squaredDistance(const Vector3& v) const
    {
        if (extent == EXTENT_INFINITE)
            return 0.0;
        Vector3 maxDist(0.0, 0.0, 0.0);
        if (v.x < minimum.x)
            maxDist.x = minimum.x - v.x;
        else if (v.x > maximum.x)
            maxDist.x = v.x - maximum.x;
        if (v.y < minimum.y)
            maxDist.y = minimum.y - v.y;
        else if (v.y > maximum.y)
            maxDist.y = v.y - maximum.y;
        if (v.z < minimum.z)
            maxDist.z = minimum.z - v.z;
        else if (v.z > maximum.z)
            maxDist.z = v.z - maximum.z;
        return maxDist.squaredLength();
    }
    double distance(const Vector3& v) const { return std::sqrt(squaredDistance(v)); }

    // --- Containment and intersection ---
    // Null: false; infinite: true; otherwise minimum <= v <= maximum on every axis.
    bool contains(const Vector3& v) const
    {
        if (extent == EXTENT_INFINITE)
            return true;
        if (extent != EXTENT_FINITE)
            return false;
        return insideInclusive(v);
    }
    // Finite: minimum <= v <= maximum on every axis; infinite: true; any other extent: false.
    bool intersects(const Vector3& v) const
    {
        if (extent == EXTENT_FINITE)
            return insideInclusive(v);
        return extent == EXTENT_INFINITE;
    }
    // A null box is contained in every box (even a null one); an infinite box only in an
    // infinite one.
    bool contains(const AxisAlignedBox& other) const
    {
        if (other.isNull() || isInfinite())
            return true;
        if (isNull() || other.isInfinite())
            return false;
        return minimum.x <= other.minimum.x && minimum.y <= other.minimum.y &&
               minimum.z <= other.minimum.z && other.maximum.x <= maximum.x &&
               other.maximum.y <= maximum.y && other.maximum.z <= maximum.z;
    }
    // Touching boxes intersect; null never, infinite always (against a non-null box).
    bool intersects(const AxisAlignedBox& b2) const
    {
        if (isNull() || b2.isNull())
            return false;
        if (isInfinite() || b2.isInfinite())
            return true;
        if (b2.minimum.x > maximum.x)
            return false;
        if (b2.minimum.y > maximum.y)
            return false;
        if (b2.minimum.z > maximum.z)
            return false;
        if (minimum.x > b2.maximum.x)
            return false;
        if (minimum.y > b2.maximum.y)
            return false;
        if (minimum.z > b2.maximum.z)
            return false;
        return true;
    }
    // Touching the plane counts; a null box never intersects, an infinite one always.
    bool intersects(const Plane& p) const;
    // Touching the sphere counts; a null box never intersects, an infinite one always.
    bool intersects(const Sphere& s) const;

    // The overlap of both boxes: null when either is null or when they overlap on no
    // axis by a positive length (so touching boxes give a null box).
    AxisAlignedBox intersection(const AxisAlignedBox& b2) const;

    // --- Modification ---
    // Grows this box to enclose other: a null other changes nothing, an infinite one makes
    // this box infinite.
    void merge(const AxisAlignedBox& rhs)
    {
        if (rhs.extent == EXTENT_NULL || extent == EXTENT_INFINITE)
            return;
        if (rhs.extent == EXTENT_INFINITE)
        {
            extent = EXTENT_INFINITE;
        }
        else if (extent == EXTENT_NULL)
        {
            setExtents(rhs.minimum, rhs.maximum);
        }
        else
        {
            minimum.makeFloor(rhs.minimum);
            maximum.makeCeil(rhs.maximum);
        }
    }
    // Grows this box to enclose the point; a null box becomes the zero-size box at it.
    void merge(const Vector3& point)
    {
        // A finite box is raised or lowered only where the point lies strictly beyond (NaN
        // changes nothing); a null box takes the point as both corners; an infinite box keeps
        // its corners. The corners are read before the extent decides and written back after
        // it whatever it was, always in the same pieces: in a loop of merges the compiler then
        // carries the box from one point to the next in registers, at -O2 as at -O3, where a
        // store on one branch only would make it reload the box from memory for every point.
        const Extent e = extent;
        // Finite is the case a loop of merges meets at every point but the first: laid out
        // as the straight path, it costs the loop one predicted branch.
#if defined(__GNUC__)
        const bool finite = __builtin_expect(e == EXTENT_FINITE, 1);
#else
        const bool finite = e == EXTENT_FINITE;
#endif
#if QOR_LANES
        // x and y through one two-lane max and min, lane by lane exactly the selections of z.
        const Lanes p = LoadLanes(point.ptr());
        Lanes lowXY = LoadLanes(minimum.ptr());
        Lanes highXY = LoadLanes(maximum.ptr());
#else
        const double px = point.x, py = point.y;
        double lowX = minimum.x, lowY = minimum.y, highX = maximum.x, highY = maximum.y;
#endif
        const double pz = point.z;
        double lowZ = minimum.z, highZ = maximum.z;
        if (finite)
        {
#if QOR_LANES
            lowXY = MinLanes(p, lowXY);
            highXY = MaxLanes(p, highXY);
#else
            lowX = px < lowX ? px : lowX;
            lowY = py < lowY ? py : lowY;
            highX = px > highX ? px : highX;
            highY = py > highY ? py : highY;
#endif
            lowZ = pz < lowZ ? pz : lowZ;
            highZ = pz > highZ ? pz : highZ;
        }
        else if (e == EXTENT_NULL)
        {
#if QOR_LANES
            lowXY = highXY = p;
#else
            lowX = highX = px;
            lowY = highY = py;
#endif
            lowZ = highZ = pz;
            extent = EXTENT_FINITE;
        }
#if QOR_LANES
        StoreLanes(minimum.ptr(), lowXY);
        StoreLanes(maximum.ptr(), highXY);
#else
        minimum.x = lowX;
        minimum.y = lowY;
        maximum.x = highX;
        maximum.y = highY;
#endif
        minimum.z = lowZ;
        maximum.z = highZ;
    }

    // Finite boxes only: minimum and maximum multiplied component-wise, never re-ordered.
    void scale(const Vector3& s)
    {
        if (extent != EXTENT_FINITE)
            return;
        minimum *= s;
        maximum *= s;
    }

    // Finite boxes only: the box around the eight corners after the projective transform by
    // matrix (with the division by w).
    void transform(const Matrix4& matrix);

    // Finite boxes only: the box around the transformed box for an affine matrix (its last
    // row is not read): centre c = (max + min) * 0.5 and half size h = (max - min) * 0.5; the
    // new centre is the upper 3x4 block applied to (c, 1), the new half size the absolute
    // 3x3 block applied to h, each row summed left to right.
    void transformAffine(const Matrix4& m)
    {
        if (extent != EXTENT_FINITE)
            return;
#if QOR_LANES
        // Rows 0 and 1 in the two lanes, row 2 alone: the same products and the same order
        // of the sums in every row.
        // The corners are read as single components: a box copied component by component
        // just before is then taken over from the registers or from the stores one by one.
        const Lanes half = {0.5, 0.5};
        const Lanes minXY = {minimum.x, minimum.y};
        const Lanes maxXY = {maximum.x, maximum.y};
        const Lanes cXY = (maxXY + minXY) * half;
        const Lanes hXY = (maxXY - minXY) * half;
        const double cz = (maximum.z + minimum.z) * 0.5;
        const double hz = (maximum.z - minimum.z) * 0.5;
        const Lanes col0 = {m[0][0], m[1][0]};
        const Lanes col1 = {m[0][1], m[1][1]};
        const Lanes col2 = {m[0][2], m[1][2]};
        const Lanes col3 = {m[0][3], m[1][3]};
        const Lanes cx = SplatLane0(cXY), cy = SplatLane1(cXY);
        const Lanes hx = SplatLane0(hXY), hy = SplatLane1(hXY);
        const Lanes c01 = ((col0 * cx + col1 * cy) + col2 * Lanes{cz, cz}) + col3;
        const Lanes h01 =
            (AbsLanes(col0) * hx + AbsLanes(col1) * hy) + AbsLanes(col2) * Lanes{hz, hz};
        const double c2 = m[2][0] * cXY[0] + m[2][1] * cy[0] + m[2][2] * cz + m[2][3];
        const double h2 =
            std::fabs(m[2][0]) * hXY[0] + std::fabs(m[2][1]) * hy[0] + std::fabs(m[2][2]) * hz;
        StoreLanes(minimum.ptr(), c01 - h01);
        minimum.z = c2 - h2;
        StoreLanes(maximum.ptr(), c01 + h01);
        maximum.z = c2 + h2;
#else
        const Vector3 centre = getCenter();
        const Vector3 halfSize = (maximum - minimum) * 0.5;
        const Vector3 newCentre = m.transformAffine(centre);
        const Vector3 newHalfSize(
            std::fabs(m[0][0]) * halfSize.x + std::fabs(m[0][1]) * halfSize.y +
                std::fabs(m[0][2]) * halfSize.z,
            std::fabs(m[1][0]) * halfSize.x + std::fabs(m[1][1]) * halfSize.y +
                std::fabs(m[1][2]) * halfSize.z,
            std::fabs(m[2][0]) * halfSize.x + std::fabs(m[2][1]) * halfSize.y +
                std::fabs(m[2][2]) * halfSize.z);
        setExtents(newCentre - newHalfSize, newCentre + newHalfSize);
#endif
    }

    // --- Comparison ---
    // Equal extents and, for finite boxes, exactly equal corners (NaN compares unequal).
    bool operator==(const AxisAlignedBox& rhs) const
    {
        if (extent != rhs.extent)
            return false;
        if (extent != EXTENT_FINITE)
            return true;
        return minimum == rhs.minimum && maximum == rhs.maximum;
    }
    bool operator!=(const AxisAlignedBox& rhs) const
    {
        return !(*this == rhs);
    }

    // --- Constants (constant-initialised; their corner caches are released at unload) ---
    static const AxisAlignedBox BOX_NULL;
    static const AxisAlignedBox BOX_INFINITE;

protected:
    bool insideInclusive(const Vector3& v) const
    {
        return minimum.x <= v.x && v.x <= maximum.x && minimum.y <= v.y && v.y <= maximum.y &&
               minimum.z <= v.z && v.z <= maximum.z;
    }

    // --- Data ---
    Vector3 minimum;
    Vector3 maximum;
    Extent extent;
    // Filled by getAllCorners; owned by this box, never shared with a copy.
    mutable Vector3* corners;
};

}  // namespace qor
