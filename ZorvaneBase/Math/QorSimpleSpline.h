// SimpleSpline: an interpolating spline through Vector3 positions, one cubic Hermite segment
// between each pair of neighbouring points, with Catmull-Rom style tangents that the spline
// keeps itself.
//
// Add points with addPoint (tangents are recomputed after each change while automatic
// calculation is on), then ask for positions with interpolate: the global form maps 0 ... 1
// evenly onto the segments, the segment form takes a segment index and a local parameter.
// When the first and last points are equal the spline is treated as a closed loop. Out of
// range requests never read outside the lists: an empty spline yields ZERO, an index past the
// last segment the last point, and missing tangents count as zero.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Math/QorMatrix4.h"
#include "ZorvaneBase/Math/QorLanes.h"
#include "ZorvaneBase/Math/QorSplineSegment.h"
#include "ZorvaneBase/Math/QorVector3.h"

#include <cstddef>
#include <vector>

namespace qor
{

class ZORVANEBASE_EXPORT SimpleSpline
{
public:
    // --- Construction ---
    // Empty, with automatic tangent calculation on.
    SimpleSpline();

    // --- Control points ---
    // Appends a point; recomputes the tangents when automatic calculation is on.
    void addPoint(const Vector3& p);
    // The point at index; Vector3::ZERO when there is no such point.
    const Vector3& getPoint(unsigned short index) const;
    // The number of points, modulo 65536.
    unsigned short getNumPoints() const { return static_cast<unsigned short>(mPoints.size()); }
    // Removes every point and tangent.
    void clear();
    // Overwrites the point at index (nothing happens when there is no such point); recomputes
    // the tangents when automatic calculation is on.
    void updatePoint(unsigned short index, const Vector3& value);

    // --- Interpolation ---
    // The position at the global parameter t: 0 is the first point, 1 the last.
    Vector3 interpolate(double t) const;
    // The position at the local parameter t (0 ... 1) of the segment from point fromIndex to
    // the next one.
    Vector3 interpolate(unsigned int fromIndex, double t) const;

    // --- Tangents ---
    // Whether addPoint and updatePoint recompute the tangents; switching it on recomputes
    // nothing by itself.
    void setAutoCalculate(bool autoCalc) { mAutoCalc = autoCalc; }
    // Recomputes every tangent from the current points (needs at least two points).
    void recalcTangents();

protected:
    bool mAutoCalc;
    std::vector<Vector3> mPoints;
    std::vector<Vector3> mTangents;
    // Hermite basis: rows (2, -2, 1, 1), (-3, 3, -2, -1), (0, 0, 1, 0), (1, 0, 0, 0). Set once by
    // the constructor and never changed, so the evaluation uses these entries as constants.
    Matrix4 mCoeffs;

private:
    // Whether both the points and the tangents reach index + 1, decided on the byte extents of
    // the lists (no division; index is a 32-bit segment index, so the product cannot
    // overflow).
    bool holdsSegment(size_t index) const
    {
        const size_t points = byteSize(mPoints), tangents = byteSize(mTangents);
        return (index + 1) * sizeof(Vector3) < (points < tangents ? points : tangents);
    }
    static size_t byteSize(const std::vector<Vector3>& list)
    {
        return static_cast<size_t>(reinterpret_cast<const char*>(list.data() + list.size()) -
                                   reinterpret_cast<const char*>(list.data()));
    }
    // The segment form for the rare requests: no points, an index at or past the last point,
    // t exactly 0 or 1, or tangents missing (they count as zero). It only reads, which lets
    // callers keep the list pointers in registers across the call.
#if defined(__GNUC__)
    __attribute__((pure))
#endif
    Vector3
    interpolateAtEdge(unsigned int fromIndex, double t) const;
    // The Hermite curve through p0 and p1 with the tangents t0 and t1 at t (neither 0 nor 1).
    Vector3 hermite(const Vector3& p0, const Vector3& p1, const Vector3& t0, const Vector3& t1,
                    double t) const;
};

// --- Inline interpolation ---
inline Vector3 SimpleSpline::interpolate(double t) const
{
    // An empty spline locates some segment, which the guard below sends to the out-of-line
    // form, and that returns ZERO.
    const SplineSegment::Location at = SplineSegment::locate(t, mPoints.size());
    // The local parameter of a located segment is never exactly 1 (it is below 1, or at
    // least 2^32 when the index wrapped), so only 0 needs the segment form's guard here.
    const size_t i = at.index;
    if (holdsSegment(i) && at.local != 0.0)
        return hermite(mPoints[i], mPoints[i + 1], mTangents[i], mTangents[i + 1], at.local);
    return interpolateAtEdge(at.index, at.local);
}

inline Vector3 SimpleSpline::interpolate(unsigned int fromIndex, double t) const
{
    // The common case inline: a segment inside the list, both tangents present, t strictly
    // between the ends. Everything else (end points, past the last segment, missing tangents)
    // is decided out of line.
    const size_t i = fromIndex;
    if (holdsSegment(i) && t != 0.0 && t != 1.0)
        return hermite(mPoints[i], mPoints[i + 1], mTangents[i], mTangents[i + 1], t);
    return interpolateAtEdge(fromIndex, t);
}

inline Vector3 SimpleSpline::hermite(const Vector3& p0, const Vector3& p1, const Vector3& t0,
                                     const Vector3& t1, double t) const
{
    // The weights of P0, P1, T0, T1 are the row vector (t^3, t^2, t, 1) times the basis,
    // w_k = t^3 m[0][k] + t^2 m[1][k] + t m[2][k] + m[3][k] summed left to right, written out
    // for the basis entries (the basis never changes). Left out are only steps that cannot
    // change a result: products by 1, adding +0 to a sum that cannot be -0, and adding t * 0
    // (+0 or -0 for a finite t) where it changes no bit; for an infinite or NaN t the original
    // sum makes every weight NaN, and w1 keeps t * 0 so that the result is NaN all the same.
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double w0 = (t3 * 2.0 + t2 * -3.0) + 1.0;
    const double w1 = (t3 * -2.0 + t2 * 3.0) + t * 0.0;
    const double w2 = (t3 + t2 * -2.0) + t;
    const double w3 = (t3 - t2) + 0.0;
    // w0 P0 + w1 P1 + w2 T0 + w3 T1, summed left to right per component.
#if QOR_LANES
    // x and y side by side in two lanes, each doing the scalar operations in the scalar order.
    const Lanes xy = ((Lanes{w0, w0} * LoadLanes(&p0.x) + Lanes{w1, w1} * LoadLanes(&p1.x)) +
                      Lanes{w2, w2} * LoadLanes(&t0.x)) +
                     Lanes{w3, w3} * LoadLanes(&t1.x);
    const double z = w0 * p0.z + w1 * p1.z + w2 * t0.z + w3 * t1.z;
    return Vector3(xy[0], xy[1], z);
#else
    return Vector3(w0 * p0.x + w1 * p1.x + w2 * t0.x + w3 * t1.x,
                   w0 * p0.y + w1 * p1.y + w2 * t0.y + w3 * t1.y,
                   w0 * p0.z + w1 * p1.z + w2 * t0.z + w3 * t1.z);
#endif
}

}  // namespace qor
