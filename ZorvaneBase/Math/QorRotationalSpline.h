// RotationalSpline: an interpolating spline through Quaternion orientations, one spherical
// quadrangle (Squad) segment between each pair of neighbouring keys, with inner control
// quaternions that the spline keeps itself.
//
// Used like SimpleSpline: add keys with addPoint (the control quaternions are recomputed after
// each change while automatic calculation is on), then ask for orientations with interpolate,
// globally over 0 ... 1 or per segment. When the first and last keys are equal the spline is a
// closed loop. Out of range requests never read outside the lists: an empty spline yields
// IDENTITY, an index past the last segment the last key, and a missing control quaternion
// counts as its key.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Math/QorQuaternion.h"

#include <vector>

namespace qor
{

class ZORVANEBASE_EXPORT RotationalSpline
{
public:
    // --- Construction ---
    // Empty, with automatic calculation on.
    RotationalSpline();

    // --- Control points ---
    // Appends a key; recomputes the control quaternions when automatic calculation is on.
    void addPoint(const Quaternion& p);
    // The key at index; Quaternion::IDENTITY when there is no such key.
    const Quaternion& getPoint(unsigned short index) const;
    // The number of keys, modulo 65536.
    unsigned short getNumPoints() const { return static_cast<unsigned short>(mPoints.size()); }
    // Removes every key and control quaternion.
    void clear();
    // Overwrites the key at index (nothing happens when there is no such key); recomputes the
    // control quaternions when automatic calculation is on.
    void updatePoint(unsigned short index, const Quaternion& value);

    // --- Interpolation ---
    // The orientation at the global parameter t: 0 is the first key, 1 the last.
    // useShortestPath is handed to Quaternion::Squad.
    Quaternion interpolate(double t, bool useShortestPath = true);
    // The orientation at the local parameter t (0 ... 1) of the segment from key fromIndex to
    // the next one.
    Quaternion interpolate(unsigned int fromIndex, double t, bool useShortestPath = true);

    // --- Control quaternions ---
    // Whether addPoint and updatePoint recompute the control quaternions; switching it on
    // recomputes nothing by itself.
    void setAutoCalculate(bool autoCalc) { mAutoCalc = autoCalc; }
    // Recomputes every control quaternion from the current keys (needs at least two keys).
    void recalcTangents();

protected:
    bool mAutoCalc;
    std::vector<Quaternion> mPoints;
    std::vector<Quaternion> mTangents;
};

}  // namespace qor
