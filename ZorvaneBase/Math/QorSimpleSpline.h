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
#include "ZorvaneBase/Math/QorSplineSegment.h"
#include "ZorvaneBase/Math/QorVector3.h"

#include <cstddef>
#include <vector>

namespace qor {

class ZORVANEBASE_EXPORT SimpleSpline {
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
    // Hermite basis: rows (2, -2, 1, 1), (-3, 3, -2, -1), (0, 0, 1, 0), (1, 0, 0, 0).
    Matrix4 mCoeffs;
};

// --- Inline interpolation ---
inline Vector3 SimpleSpline::interpolate(double t) const
{
    if (mPoints.empty()) return Vector3::ZERO;
    const SplineSegment::Location at = SplineSegment::locate(t, mPoints.size());
    return interpolate(at.index, at.local);
}

inline Vector3 SimpleSpline::interpolate(unsigned int fromIndex, double t) const
{
    const size_t count = mPoints.size();
    if (count == 0) return Vector3::ZERO;
    // The last point, or a segment past it, has no successor to move towards.
    if (static_cast<unsigned int>(fromIndex + 1u) == count) return mPoints[fromIndex];
    if (fromIndex >= count - 1) return mPoints[count - 1];
    const size_t i = fromIndex;
    if (t == 0.0) return mPoints[i];
    if (t == 1.0) return mPoints[i + 1];

    // The row vector (t^3, t^2, t, 1) times the basis gives the weights of P0, P1, T0, T1.
    const double t2 = t * t;
    const double t3 = t2 * t;
    const Matrix4& m = mCoeffs;
    double weight[4];
    for (int k = 0; k < 4; ++k)
        weight[k] = t3 * m[0][k] + t2 * m[1][k] + t * m[2][k] + m[3][k];

    const Vector3& p0 = mPoints[i];
    const Vector3& p1 = mPoints[i + 1];
    // Tangents may be missing while automatic calculation is off; those count as zero.
    const Vector3& t0 = i < mTangents.size() ? mTangents[i] : Vector3::ZERO;
    const Vector3& t1 = i + 1 < mTangents.size() ? mTangents[i + 1] : Vector3::ZERO;
    return Vector3(weight[0] * p0.x + weight[1] * p1.x + weight[2] * t0.x + weight[3] * t1.x,
                   weight[0] * p0.y + weight[1] * p1.y + weight[2] * t0.y + weight[3] * t1.y,
                   weight[0] * p0.z + weight[1] * p1.z + weight[2] * t0.z + weight[3] * t1.z);
}

}  // namespace qor
