// RotationalSpline: control quaternions and Squad evaluation.
#include "ZorvaneBase/Math/QorRotationalSpline.h"

#include "ZorvaneBase/Math/QorSplineSegment.h"

namespace qor
{

RotationalSpline::RotationalSpline() : mAutoCalc(true) {}

// --- Control points ---
void RotationalSpline::addPoint(const Quaternion& p)
{
    mPoints.push_back(p);
    if (mAutoCalc)
        recalcTangents();
}

const Quaternion& RotationalSpline::getPoint(unsigned short index) const
{
    if (index >= mPoints.size())
        return Quaternion::IDENTITY;
    return mPoints[index];
}

void RotationalSpline::clear()
{
    mPoints.clear();
    mTangents.clear();
}

void RotationalSpline::updatePoint(unsigned short index, const Quaternion& value)
{
    if (index >= mPoints.size())
        return;
    mPoints[index] = value;
    if (mAutoCalc)
        recalcTangents();
}

// --- Interpolation ---
Quaternion RotationalSpline::interpolate(double t, bool useShortestPath)
{
    if (mPoints.empty())
        return Quaternion::IDENTITY;
    const SplineSegment::Location at = SplineSegment::locate(t, mPoints.size());
    return interpolate(at.index, at.local, useShortestPath);
}

Quaternion RotationalSpline::interpolate(unsigned int fromIndex, double t, bool useShortestPath)
{
    const size_t count = mPoints.size();
    if (count == 0)
        return Quaternion::IDENTITY;
    // The last key, or a segment past it, has no successor to turn towards.
    if (static_cast<unsigned int>(fromIndex + 1u) == count)
        return mPoints[fromIndex];
    if (fromIndex >= count - 1)
        return mPoints[count - 1];
    const size_t i = fromIndex;
    if (t == 0.0)
        return mPoints[i];
    if (t == 1.0)
        return mPoints[i + 1];

    const Quaternion& p = mPoints[i];
    const Quaternion& q = mPoints[i + 1];
    // Control quaternions may be missing while automatic calculation is off; a missing one
    // counts as its key, which makes that end of the segment a plain slerp.
    const Quaternion& a = i < mTangents.size() ? mTangents[i] : p;
    const Quaternion& b = i + 1 < mTangents.size() ? mTangents[i + 1] : q;
    return Quaternion::Squad(t, p, a, b, q, useShortestPath);
}

// --- Control quaternions ---
void RotationalSpline::recalcTangents()
{
    // For each key p: c = p * exp(-(log(p^-1 next) + log(p^-1 previous)) / 4). A closed loop
    // (first key equal to the last) wraps around at its ends; an open end uses the key itself
    // as its missing neighbour.
    const size_t n = mPoints.size();
    if (n < 2)
        return;
    mTangents.resize(n);
    const bool closed = mPoints[0] == mPoints[n - 1];

    for (size_t i = 0; i < n; ++i)
    {
        const Quaternion& p = mPoints[i];
        const Quaternion inv = p.Inverse();
        Quaternion a, b;
        if (i == 0)
        {
            a = (inv * mPoints[1]).Log();
            b = closed ? (inv * mPoints[n - 2]).Log() : (inv * p).Log();
        }
        else if (i == n - 1)
        {
            a = closed ? (inv * mPoints[1]).Log() : (inv * p).Log();
            b = (inv * mPoints[n - 2]).Log();
        }
        else
        {
            a = (inv * mPoints[i + 1]).Log();
            b = (inv * mPoints[i - 1]).Log();
        }
        mTangents[i] = p * (-0.25 * (a + b)).Exp();
    }
}

}  // namespace qor
