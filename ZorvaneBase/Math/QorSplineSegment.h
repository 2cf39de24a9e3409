// Spline helper shared by SimpleSpline and RotationalSpline: maps a global spline parameter
// onto a segment index and a local parameter. An implementation detail of the two splines.
#pragma once

#include "ZorvaneBase/Math/QorLanes.h"

#include <cstddef>
#include <cstdint>

namespace qor
{
namespace SplineSegment
{

// The segment a global parameter t falls in, and the parameter within that segment.
struct Location
{
    unsigned int index;
    double local;
};

// Every segment of a spline with numPoints points gets the same share of 0 ... 1 (for an empty
// spline the result means nothing, and the callers check the index before they use it):
// s = t * (numPoints - 1); the index is s truncated to a 64-bit integer and kept to 32 bits,
// the local parameter is s minus that index. An s that no 64-bit integer holds (NaN, huge)
// truncates to the lowest 64-bit value, as the x86 conversion instruction does, so its index
// is 0.
inline Location locate(double t, std::size_t numPoints)
{
    // A list never holds 2^63 elements, so the count converts as a signed value, exactly.
    const double s = t * static_cast<double>(static_cast<int64_t>(numPoints - 1));
    const int64_t whole = TruncateToInt64(s);
    const unsigned int index = static_cast<unsigned int>(static_cast<uint64_t>(whole));
    return Location{index, s - static_cast<double>(index)};
}

}  // namespace SplineSegment
}  // namespace qor
