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
#include "ZorvaneBase/Math/QorVector3.h"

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

}  // namespace qor
