// narrowToFloat: a double rounded to the nearest float with the range handled as IEEE rounding
// handles it, where a plain conversion of a value beyond the float range is undefined.
// Internal to the library.
#pragma once

#include <limits>

namespace qor
{

// The double rounded to float; magnitudes at or above the midpoint between the largest float and
// 2^128 round out of range and become infinities.
inline float narrowToFloat(double v)
{
    constexpr double kOverflow = 0x1.ffffffp+127;  // 2^128 - 2^103
    if (v >= kOverflow)
        return std::numeric_limits<float>::infinity();
    if (v <= -kOverflow)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

}  // namespace qor
