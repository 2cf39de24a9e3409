// Floating-point values by their bits, and the awkward values that bit-exact tests feed in:
//     EXPECT_EQ(Bits(result), 0x7FC00000u);                 // the exact pattern of a float
//     EXPECT_TRUE(SameBits(got, expected));                   // -0 differs from +0, NaN matches NaN
//     SpecialValues values(7); double x = values.next();      // mostly ordinary, often awkward
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace zorvane_test
{

// --- Bit patterns ---

inline std::uint32_t Bits(float f)
{
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

inline std::uint64_t Bits(double d)
{
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

inline float FloatFromBits(std::uint32_t b)
{
    float f;
    std::memcpy(&f, &b, sizeof f);
    return f;
}

inline double DoubleFromBits(std::uint64_t b)
{
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

// Equal bits, so that -0 and +0 differ; any NaN matches any NaN (which NaN an operation with two
// NaN operands passes on depends on the operand order the compiler picks for the commutative
// operations, so the sign and payload of a NaN are not part of the result).
inline bool SameBits(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return Bits(a) == Bits(b);
}

// --- Awkward values ---

// Mostly ordinary values in [-4, 4], now and then one scaled far up or down (so that products
// round, cancel, underflow or overflow), and often a special one: zeros of both signs, ±1, the
// smallest subnormals, huge values, infinities and NaN. A result computed in another order than
// the written one shows in the bits of some of these. The same seed gives the same values.
class SpecialValues
{
public:
    explicit SpecialValues(std::uint64_t seed) : mRandom(seed) {}

    double next()
    {
        static const double kSpecials[] = {0.0,
                                           -0.0,
                                           1.0,
                                           -1.0,
                                           0.5,
                                           std::numeric_limits<double>::denorm_min(),
                                           -std::numeric_limits<double>::denorm_min(),
                                           1e-310,
                                           1e-300,
                                           -1e-300,
                                           1e300,
                                           -1e300,
                                           std::numeric_limits<double>::max(),
                                           -std::numeric_limits<double>::max(),
                                           std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity(),
                                           std::numeric_limits<double>::quiet_NaN()};
        const unsigned pick = unsigned(mRandom() % 8);
        if (pick == 0)
            return kSpecials[mRandom() % (sizeof(kSpecials) / sizeof(kSpecials[0]))];
        if (pick == 1)
            return std::ldexp(uniform(), int(mRandom() % 400) - 200);
        return 4.0 * uniform();
    }
    // A value in [-1, 1).
    double uniform() { return std::uniform_real_distribution<double>(-1.0, 1.0)(mRandom); }

protected:
    std::mt19937_64 mRandom;
};

}  // namespace zorvane_test
