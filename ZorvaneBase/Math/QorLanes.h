// The two-lane primitives of the inline math: Lanes, two doubles in one vector with the lane by
// lane arithmetic of the compiler's vector extensions, and the loads, stores, splats, selections,
// masks and sums the lane forms need beside that arithmetic; the stores that write neighbouring
// results of a product as lane pairs; and the 64-bit truncation of the spline segments. The
// products, box merges, ray tests and spline steps are written on these alone, and only this
// header names the instructions. Nothing here is meant to be called by users of the library (it
// is installed only because those inline forms include it).
//
// QOR_LANES is 1 where the compiler offers two-lane vectors of doubles (GCC 12 or later, clang,
// with SSE2) and the build has not asked for the scalar forms (ZORVANE_FORCE_SCALAR, set by the
// ZORVANE_SCALAR_MATH build option). Every inline form that has a lane body has a scalar body
// beside it, chosen when QOR_LANES is 0; each lane does exactly the scalar body's operations in
// its order, so both give the same results bit for bit, and the math tests run in both builds.
//
// A pair stored whole is read back whole by the next product of a chain (or by a caller's copy)
// instead of being assembled from two single stores, and in loops over independent products the
// compiler need not split the pair it computed. The values stored are exactly the doubles passed.
#pragma once

#include <cstdint>

#if !defined(ZORVANE_FORCE_SCALAR) && defined(__SSE2__) && \
    (defined(__clang__) || (defined(__GNUC__) && __GNUC__ >= 12))
#define QOR_LANES 1
#include <emmintrin.h>
#else
#define QOR_LANES 0
#endif

namespace qor
{

#if QOR_LANES
// Two doubles in one vector; arithmetic on it works lane by lane with IEEE semantics.
typedef double Lanes __attribute__((vector_size(16)));

// Two neighbouring doubles read and written as one vector (no alignment needed).
inline Lanes LoadLanes(const double* src)
{
    return _mm_loadu_pd(src);
}
inline void StoreLanes(double* dst, Lanes v)
{
    _mm_storeu_pd(dst, v);
}

// Lane 0 or lane 1 in both lanes.
inline Lanes SplatLane0(Lanes v)
{
    return _mm_unpacklo_pd(v, v);
}
inline Lanes SplatLane1(Lanes v)
{
    return _mm_unpackhi_pd(v, v);
}

// The selections, masks and tests below are the SSE2 instructions themselves: written as
// vector selections and bit operations, the compiler forms them from compares, masks and
// branches, which made the slab test a third slower.
//
// Lane by lane a < b ? a : b and a > b ? a : b: the operand order decides NaN and signed zeros
// exactly as the scalar selections do (the second operand wins unless the test holds).
inline Lanes MinLanes(Lanes a, Lanes b)
{
    return _mm_min_pd(a, b);
}
inline Lanes MaxLanes(Lanes a, Lanes b)
{
    return _mm_max_pd(a, b);
}
// The same selections in lane 0 only (lane 1 is a's).
inline Lanes MinLane0(Lanes a, Lanes b)
{
    return _mm_min_sd(a, b);
}
inline Lanes MaxLane0(Lanes a, Lanes b)
{
    return _mm_max_sd(a, b);
}

// |v| lane by lane (the sign bits cleared, as std::fabs does), and v with the sign bits of
// signs flipped (signs holds -0.0 where a lane is negated, +0.0 where it is kept).
inline Lanes AbsLanes(Lanes v)
{
    return _mm_and_pd(v, _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL)));
}
inline Lanes FlipSigns(Lanes v, Lanes signs)
{
    return _mm_xor_pd(v, signs);
}

// Whether some lane of a or of b lies below the same lane of limit (NaN lies below nothing).
inline bool AnyLaneBelow(Lanes a, Lanes b, Lanes limit)
{
    return _mm_movemask_pd(_mm_or_pd(_mm_cmplt_pd(a, limit), _mm_cmplt_pd(b, limit))) != 0;
}

// ((a0 + a1) + b0) + b1 for the lanes of a = (a0, a1) and b = (b0, b1).
inline double SumLeftToRight(Lanes a, Lanes b)
{
    return ((a[0] + a[1]) + b[0]) + b[1];
}
#endif

// dst[0] = a and dst[1] = b, as one two-lane store in the lane build.
inline void StoreLanePair(double* dst, double a, double b)
{
#if QOR_LANES
    const Lanes pair = {a, b};
    __builtin_memcpy(dst, &pair, sizeof pair);
#else
    dst[0] = a;
    dst[1] = b;
#endif
}

// dst[0 ... 3] = a, b, c, d, as two two-lane stores in one copy in the lane build.
inline void StoreLanePairs(double* dst, double a, double b, double c, double d)
{
#if QOR_LANES
    const Lanes pairs[2] = {{a, b}, {c, d}};
    __builtin_memcpy(dst, pairs, sizeof pairs);
#else
    dst[0] = a;
    dst[1] = b;
    dst[2] = c;
    dst[3] = d;
#endif
}

// s truncated to a 64-bit integer; NaN and values no 64-bit integer holds give the lowest
// 64-bit value, as the x86 conversion instruction does (in the lane build it is that
// instruction).
inline int64_t TruncateToInt64(double s)
{
#if QOR_LANES && defined(__x86_64__)
    return _mm_cvttsd_si64(_mm_set_sd(s));
#else
    const double limit = 9223372036854775808.0;  // 2^63
    return (s >= -limit && s < limit) ? static_cast<int64_t>(s) : INT64_MIN;
#endif
}

}  // namespace qor
