// The two-lane primitives of the inline math: Lanes, two doubles in one vector, and the stores
// that write neighbouring results of a product as lane pairs. The products, box merges, ray
// tests and spline steps build their lane forms on these; nothing here is meant to be called by
// users of the library (it is installed only because those inline forms include it).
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

#if !defined(ZORVANE_FORCE_SCALAR) && defined(__SSE2__) && \
    (defined(__clang__) || (defined(__GNUC__) && __GNUC__ >= 12))
#define QOR_LANES 1
#include <emmintrin.h>
#else
#define QOR_LANES 0
#endif

namespace qor {

#if QOR_LANES
// Two doubles in one vector; arithmetic on it works lane by lane with IEEE semantics.
typedef double Lanes __attribute__((vector_size(16)));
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

}  // namespace qor
