// The two-lane stores of the inline products: each product computes its results as plain sums,
// which the compiler forms in two-lane vectors over independent products and keeps in
// registers across a chain of them, and writes neighbouring results with StoreLanePair (two
// values) or StoreLanePairs (four).
//
// A pair stored whole is read back whole by the next product of a chain (or by a caller's
// copy) instead of being assembled from two single stores, and in loops over independent
// products the compiler need not split the pair it computed. The values stored are exactly
// the doubles passed.
#pragma once

namespace qor {

// dst[0] = a and dst[1] = b, as one two-lane store where the compiler offers two-lane vectors.
inline void StoreLanePair(double* dst, double a, double b)
{
#if defined(__GNUC__)
    typedef double Lanes __attribute__((vector_size(16)));
    const Lanes pair = {a, b};
    __builtin_memcpy(dst, &pair, sizeof pair);
#else
    dst[0] = a;
    dst[1] = b;
#endif
}

// dst[0 ... 3] = a, b, c, d, as two two-lane stores in one copy.
inline void StoreLanePairs(double* dst, double a, double b, double c, double d)
{
#if defined(__GNUC__)
    typedef double Lanes __attribute__((vector_size(16)));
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
