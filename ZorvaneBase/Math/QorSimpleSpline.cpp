// SimpleSpline: tangent computation and Hermite evaluation.
#include "ZorvaneBase/Math/QorSimpleSpline.h"

namespace qor
{

// clang-format off
SimpleSpline::SimpleSpline()
    : mAutoCalc(true),
      mCoeffs(2.0, -2.0, 1.0, 1.0,
              -3.0, 3.0, -2.0, -1.0,
              0.0, 0.0, 1.0, 0.0,
              1.0, 0.0, 0.0, 0.0)
{
}
// clang-format on

// --- Control points ---
void SimpleSpline::addPoint(const Vector3& p)
{
    mPoints.push_back(p);
    if (mAutoCalc)
        recalcTangents();
}

const Vector3& SimpleSpline::getPoint(unsigned short index) const
{
    if (index >= mPoints.size())
        return Vector3::ZERO;
    return mPoints[index];
}

void SimpleSpline::clear()
{
    mPoints.clear();
    mTangents.clear();
}

void SimpleSpline::updatePoint(unsigned short index, const Vector3& value)
{
    if (index >= mPoints.size())
        return;
    mPoints[index] = value;
    if (mAutoCalc)
        recalcTangents();
}

// --- Interpolation ---
Vector3 SimpleSpline::interpolateAtEdge(unsigned int fromIndex, double t) const
{
    const size_t count = mPoints.size();
    if (count == 0)
        return Vector3::ZERO;
    // The last point, or a segment past it, has no successor to move towards.
    if (static_cast<unsigned int>(fromIndex + 1u) == count)
        return mPoints[fromIndex];
    if (fromIndex >= count - 1)
        return mPoints[count - 1];
    const size_t i = fromIndex;
    if (t == 0.0)
        return mPoints[i];
    if (t == 1.0)
        return mPoints[i + 1];
    // Tangents may be missing while automatic calculation is off; those count as zero.
    const Vector3& t0 = i < mTangents.size() ? mTangents[i] : Vector3::ZERO;
    const Vector3& t1 = i + 1 < mTangents.size() ? mTangents[i + 1] : Vector3::ZERO;
    return hermite(mPoints[i], mPoints[i + 1], t0, t1, t);
}

// --- Tangents ---
void SimpleSpline::recalcTangents()
{
    // Catmull-Rom: each tangent is half the chord between the neighbours. A closed loop
    // (first point equal to the last) wraps around at its ends.
    const size_t n = mPoints.size();
    if (n < 2)
        return;
    const bool closed = mPoints[0] == mPoints[n - 1];

    mTangents.resize(n);
    if (closed)
        mTangents[0] = (mPoints[1] - mPoints[n - 2]) * 0.5;
    else
        mTangents[0] = (mPoints[1] - mPoints[0]) * 0.5;

    for (size_t i = 1; i < n - 1; ++i)
        mTangents[i] = (mPoints[i + 1] - mPoints[i - 1]) * 0.5;

    if (closed)
        mTangents[n - 1] = mTangents[0];
    else
        mTangents[n - 1] = (mPoints[n - 1] - mPoints[n - 2]) * 0.5;
}

}  // namespace qor
