/*
 * Checks the static functions, constants and lookup tables of Math, and the Radian and Degree
 * types, mostly by exact floating-point equality, so a change in rounding or evaluation order can
 * fail a test. Math keeps its trig tables, angle unit and random source as process-wide state, and
 * constructing or destroying a Math object changes the tables for all callers. Tests that touch
 * this state therefore use fixtures that put it back afterwards, and table lookups need a live
 * Math object. The random tests replace the source at two levels: a provider object, or the plain
 * function used when no provider is installed.
 */
#include "ZorvaneBase/Math/QorMath.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <memory>
#include <new>
#include <sstream>

using qor::Degree;
using qor::Math;
using qor::Radian;

namespace
{

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Opens the protected hooks of Math to the tests.
struct MathAccess : Math
{
    using Math::msStandardRandom;
    using Math::StandardRandomFunction;
};

// Restores the process-wide state the tests change.
class MathStateTest : public ::testing::Test
{
protected:
    // Runs after the test body, when its local objects are already gone, but before the fixture's
    // own members are destroyed.
    void TearDown() override
    {
        Math::setAngleUnit(Math::ANGLE_UNIT_DEGREE);
        // The provider is held by raw pointer and tests install stack objects, so leaving it set
        // would let a later draw reach a dead object.
        Math::SetRandomValueProvider(nullptr);
        MathAccess::msStandardRandom = mSavedRandom;
    }
    // The initializer runs while the fixture is being constructed, so it captures the function
    // before the test body can replace it.
    MathAccess::StandardRandomFunction mSavedRandom = MathAccess::msStandardRandom;
};

// Keeps a default Math object alive so the tables exist.
class MathTableTest : public MathStateTest
{
protected:
    // Constructed after the base fixture and destroyed after TearDown, so the 4096-entry default
    // tables last for the whole test body.
    Math mMath;
};

}  // namespace

// --- Constants ---

TEST(MathConstants, EqualTheirFormulasBitForBit)
{
    // volatile keeps the formulas from being folded at compile time.
    volatile double one = 1.0, two = 2.0;
    // atan(1) is a quarter of pi, and multiplying by 4 is exact in binary, so no further rounding
    // enters.
    const double pi = 4.0 * std::atan(one);
    EXPECT_EQ(Math::PI, pi);
    EXPECT_EQ(Math::TWO_PI, pi * two);
    EXPECT_EQ(Math::HALF_PI, pi * 0.5);
    EXPECT_EQ(Math::fDeg2Rad, pi / 180.0);
    EXPECT_EQ(Math::fRad2Deg, 180.0 / pi);
    EXPECT_EQ(Math::LOG2, std::log(two));
    EXPECT_EQ(Math::POS_INFINITY, std::numeric_limits<double>::infinity());
    EXPECT_EQ(Math::NEG_INFINITY, -std::numeric_limits<double>::infinity());
}

TEST(MathConstants, AreConstantData)
{
    static_assert(Math::PI > 3.14 && Math::TWO_PI > 6.28 && Math::LOG2 > 0.69, "constexpr");
    constexpr Radian quarter(Math::HALF_PI);
    // A failure here stops the build instead of failing a test. It also requires pi/2 times the
    // conversion factor to round to exactly 90.
    static_assert(Degree(quarter).valueDegrees() == 90.0, "Radian/Degree convert at compile time");
}

// --- Tables ---

TEST_F(MathTableTest, LookupsReadTheDocumentedEntries)
{
    // Asserted rather than expected, because the literals below hold only for a table of this
    // size.
    ASSERT_EQ(Math::mTrigTableSize, 4096);
    EXPECT_EQ(Math::mTrigTableFactor, 4096.0 / Math::TWO_PI);
    EXPECT_EQ(Math::Sin(0.0, true), 0.0);
    EXPECT_EQ(Math::Sin(Math::HALF_PI, true), 1.0);
    // The lookup truncates instead of rounding: just below a quarter turn the scaled angle is a
    // little under 1024, so entry 1023 is read and the result falls short of 1.
    EXPECT_EQ(Math::Sin(std::nextafter(Math::HALF_PI, 0.0), true), 0.9999988234517019);
    // A tiny negative angle mirrors from the end of the table: it reads the last entry.
    EXPECT_EQ(Math::Sin(-1e-9, true), -0.0015339801862851719);
    EXPECT_EQ(Math::Sin(Radian(-1e-9), true), -0.0015339801862851719);
    // Half a table step. Going negative selects entry 4095 and going positive selects entry 0, so
    // the two sides of zero read different entries.
    const double small = 0.5 / Math::mTrigTableFactor;
    EXPECT_EQ(Math::Tan(-small, true), std::tan(4095 * Math::TWO_PI / 4096));
    EXPECT_EQ(Math::Tan(small, true), 0.0);
}

TEST_F(MathTableTest, EntriesHoldTheFunctionAtEachStep)
{
    // Covers both ends of the table, the quarter turns at 1024 and 3072, and the entries just
    // before an eighth and a half turn.
    for (int i : {0, 1, 511, 1024, 2047, 3072, 4095})
    {
        const double a = (i * Math::TWO_PI) / 4096;
        EXPECT_EQ(Math::mSinTable[i], std::sin(a)) << i;
        EXPECT_EQ(Math::mTanTable[i], std::tan(a)) << i;
    }
}

TEST_F(MathTableTest, CosReadsTheSineTableShiftedByAQuarterTurn)
{
    // The range spans over three full turns with both signs, so wrapping is exercised. A step of
    // 0.0137 moves about nine entries at a time.
    for (double x = -10.0; x < 10.0; x += 0.0137)
    {
        EXPECT_EQ(Math::Cos(x, true), Math::Sin(x + Math::HALF_PI, true)) << x;
    }
    EXPECT_EQ(Math::Cos(0.0, true), 1.0);
}

TEST_F(MathTableTest, StandardFunctionsUnlessTheTableIsAskedFor)
{
    const double x = 0.123456789;
    EXPECT_EQ(Math::Sin(x), std::sin(x));
    EXPECT_EQ(Math::Cos(x), std::cos(x));
    EXPECT_EQ(Math::Tan(x), std::tan(x));
    EXPECT_EQ(Math::Sin(Radian(x), false), std::sin(x));
    // The angle scales to about 80.48 and the table returns entry 80, so the result must differ
    // from the exact sine.
    EXPECT_NE(Math::Sin(x, true), std::sin(x));
}

TEST_F(MathStateTest, OutOfDomainAnglesStayInsideTheTable)
{
    // A size that is not a power of two makes the remainder of the x86 conversion result
    // negative; the lookup must still land on an entry.
    Math odd(1000);
    // None of these scale to a value an int can hold. If the conversion yields -2147483648, its
    // remainder by 1000 is -648, whereas by 4096 it would be 0 and hide the case.
    for (double x : {kNaN, 1e20, -1e20, Math::POS_INFINITY, Math::NEG_INFINITY})
    {
        const double s = Math::Sin(x, true);
        // Any entry is accepted, since the test fixes only that the result comes from the table,
        // not which index is chosen. A NaN result would match nothing.
        bool found = false;
        for (int i = 0; i < 1000; ++i)
            found = found || Math::mSinTable[i] == s;
        EXPECT_TRUE(found) << x;
        (void)Math::Tan(x, true);
    }
}

TEST_F(MathStateTest, ConstructionResetsTheAngleUnit)
{
    // Moves away from degrees first, otherwise the check below would pass even if construction
    // left the unit alone.
    Math::setAngleUnit(Math::ANGLE_UNIT_RADIAN);
    Math m(16);
    EXPECT_EQ(Math::getAngleUnit(), Math::ANGLE_UNIT_DEGREE);
    EXPECT_EQ(Math::mTrigTableSize, 16);
}

TEST_F(MathStateTest, ASecondMathObjectReplacesTheTablesWithoutDoubleFree)
{
    // Held by pointer so it can be destroyed before the second object, an order that nested scopes
    // alone cannot give.
    auto first = std::make_unique<Math>(64);
    {
        Math second(128);
        EXPECT_EQ(Math::mTrigTableSize, 128);
        EXPECT_EQ(Math::Sin(Math::HALF_PI, true), 1.0);
        // The first object dies while the second's tables are installed: they survive.
        first.reset();
        // Asserted because the next lookup reads through this pointer.
        ASSERT_NE(Math::mSinTable, nullptr);
        EXPECT_EQ(Math::Sin(Math::HALF_PI, true), 1.0);
        EXPECT_EQ(Math::mSinTable[32], std::sin(32 * Math::TWO_PI / 128));
    }
    // The second object owned the installed tables, so its destructor releases them and clears
    // both pointers.
    EXPECT_EQ(Math::mSinTable, nullptr);
    EXPECT_EQ(Math::mTanTable, nullptr);

    // Nested the other way round: the inner object releases, the outer one leaves the nulls.
    {
        Math outer(32);
        {
            Math inner(8);
        }
        // The outer object is still alive here, yet its tables were replaced by the inner one and
        // are not brought back, so no lookup may follow.
        EXPECT_EQ(Math::mSinTable, nullptr);
    }
    EXPECT_EQ(Math::mSinTable, nullptr);
}

TEST_F(MathStateTest, OversizedTablesThrowAndKeepTheInstalledOnes)
{
    Math m(256);
    // Keeping the address shows that the same array stays installed, not merely one with equal
    // contents.
    double* const sinTable = Math::mSinTable;
    for (unsigned int size : {0x80000000u, 0xFFFFFFFFu})
    {
        // A constructor that throws runs no destructor for its object, so the tables of m must
        // still be untouched when the exception leaves.
        EXPECT_THROW(Math big(size), std::bad_alloc) << size;
        EXPECT_EQ(Math::mSinTable, sinTable);
        EXPECT_EQ(Math::mTrigTableSize, 256);
        EXPECT_EQ(Math::Sin(Math::HALF_PI, true), 1.0);
    }
}

TEST_F(MathStateTest, EmptyTablesAreAllowed)
{
    Math m(0);
    EXPECT_EQ(Math::mTrigTableSize, 0);
    // Zero entries over a full turn give a factor of 0. No lookup is made, as there is no entry to
    // read.
    EXPECT_EQ(Math::mTrigTableFactor, 0.0);
}

// --- Clamped inverse functions ---

TEST(MathInverseTrig, ClampOutsideTheDomain)
{
    struct Case
    {
        double x;
        double acos;
        double asin;
    };
    // NaN gives the same results as an input below -1: pi for the arc cosine and -pi/2 for the arc
    // sine.
    const Case cases[] = {
        {-2.0, Math::PI, -Math::HALF_PI},
        {-1.0, Math::PI, -Math::HALF_PI},
        {kNaN, Math::PI, -Math::HALF_PI},
        {1.0, 0.0, Math::HALF_PI},
        {2.0, 0.0, Math::HALF_PI},
        {0.5, std::acos(0.5), std::asin(0.5)},
        {-0.25, std::acos(-0.25), std::asin(-0.25)},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Math::ACos(c.x).valueRadians(), c.acos) << c.x;
        EXPECT_EQ(Math::ASin(c.x).valueRadians(), c.asin) << c.x;
    }
    EXPECT_EQ(Math::ATan(1.0).valueRadians(), std::atan(1.0));
    // Two negative arguments select the third quadrant, giving about -2.356, where the plain arc
    // tangent of their quotient would give about 0.785.
    EXPECT_EQ(Math::ATan2(-1.0, -1.0).valueRadians(), std::atan2(-1.0, -1.0));
}

// --- Angle units ---

TEST_F(MathStateTest, AngleUnitConversionsFollowTheUnit)
{
    EXPECT_EQ(Math::DegreesToRadians(180.0), Math::fDeg2Rad * 180.0);
    EXPECT_EQ(Math::RadiansToDegrees(Math::PI), Math::fRad2Deg * Math::PI);

    // These four checks expect degrees to be current on entry, which is the unit TearDown leaves
    // behind.
    EXPECT_EQ(Math::AngleUnitsToRadians(90.0), Math::fDeg2Rad * 90.0);
    EXPECT_EQ(Math::RadiansToAngleUnits(1.0), Math::fRad2Deg);
    EXPECT_EQ(Math::AngleUnitsToDegrees(90.0), 90.0);
    EXPECT_EQ(Math::DegreesToAngleUnits(90.0), 90.0);

    Math::setAngleUnit(Math::ANGLE_UNIT_RADIAN);
    EXPECT_EQ(Math::getAngleUnit(), Math::ANGLE_UNIT_RADIAN);
    EXPECT_EQ(Math::AngleUnitsToRadians(1.0), 1.0);
    EXPECT_EQ(Math::DegreesToAngleUnits(180.0), Math::PI);
    EXPECT_EQ(Math::RadiansToAngleUnits(2.0), 2.0);
    EXPECT_EQ(Math::AngleUnitsToDegrees(1.0), Math::fRad2Deg);

    // An undefined unit is "not degrees" for the radian conversions and "not radians" for the
    // degree conversions.
    Math::setAngleUnit(static_cast<Math::AngleUnit>(7));
    EXPECT_EQ(Math::AngleUnitsToRadians(3.0), 3.0);
    EXPECT_EQ(Math::RadiansToAngleUnits(3.0), 3.0);
    EXPECT_EQ(Math::AngleUnitsToDegrees(3.0), 3.0);
    EXPECT_EQ(Math::DegreesToAngleUnits(3.0), 3.0);
    static_assert(sizeof(Math::AngleUnit) == 4, "AngleUnit is 32 bits");
}

TEST_F(MathStateTest, AnglesReportTheirValueInTheCurrentUnit)
{
    const Radian r(Math::PI);
    const Degree d(90.0);
    EXPECT_EQ(r.valueAngleUnits(), 180.0);
    EXPECT_EQ(d.valueAngleUnits(), 90.0);
    // The same two objects now report different numbers: the unit is consulted when the value is
    // asked for, not when the angle is built.
    Math::setAngleUnit(Math::ANGLE_UNIT_RADIAN);
    EXPECT_EQ(r.valueAngleUnits(), Math::PI);
    EXPECT_EQ(d.valueAngleUnits(), Math::fDeg2Rad * 90.0);
}

// --- Radian and Degree ---

TEST(MathAngles, ConvertThroughTheConstants)
{
    EXPECT_EQ(Radian(Degree(90.0)).valueRadians(), 90.0 * Math::fDeg2Rad);
    EXPECT_EQ(Degree(Radian(1.0)).valueDegrees(), Math::fRad2Deg);
    EXPECT_EQ(Radian(2.0).valueDegrees(), 2.0 * Math::fRad2Deg);
    EXPECT_EQ(Degree(45.0).valueRadians(), 45.0 * Math::fDeg2Rad);
    Radian r;
    EXPECT_EQ(r.valueRadians(), 0.0);
    // Assigning across the types converts the value: r ends up near 3.14159, not 180.
    r = Degree(180.0);
    EXPECT_EQ(r.valueRadians(), 180.0 * Math::fDeg2Rad);
    Degree d;
    d = Radian(0.5);
    EXPECT_EQ(d.valueDegrees(), 0.5 * Math::fRad2Deg);
}

TEST(MathAngles, ArithmeticAndComparison)
{
    // Runs 1.0, 1.5, 1.25, 5.0, 2.5. Each step is exact in binary, so equality is a fair test.
    Radian a(1.0);
    a += Radian(0.5);
    a -= Radian(0.25);
    a *= 4.0;
    a /= 2.0;
    EXPECT_EQ(a.valueRadians(), 2.5);
    // In a mixed sum the degree operand is converted and the result is in radians.
    EXPECT_EQ((Radian(1.0) + Degree(180.0)).valueRadians(), 1.0 + 180.0 * Math::fDeg2Rad);
    EXPECT_EQ((-Radian(1.5)).valueRadians(), -1.5);
    EXPECT_EQ((Degree(30.0) * 2.0 - Degree(10.0)).valueDegrees(), 50.0);
    EXPECT_TRUE(Radian(1.0) < Radian(2.0));
    EXPECT_TRUE(Radian(2.0) >= Radian(2.0));
    EXPECT_TRUE(Degree(1.0) != Degree(2.0));
    EXPECT_FALSE(Radian(kNaN) == Radian(kNaN));
}

TEST(MathAngles, StreamOutput)
{
    std::ostringstream os;
    // The expected text needs a decimal point. Without a fixed locale, a changed global one could
    // print 1,5.
    os.imbue(std::locale::classic());
    os << Radian(1.5) << ' ' << Degree(-90.0);
    EXPECT_EQ(os.str(), "Radian(1.5) Degree(-90)");
}

TEST(MathAngles, AngleFormsOfTheScalarFunctions)
{
    EXPECT_EQ(Math::Abs(Radian(-2.0)).valueRadians(), 2.0);
    // Negative zero compares equal to zero, so only the sign bit shows that it was removed.
    EXPECT_FALSE(std::signbit(Math::Abs(Degree(-0.0)).valueDegrees()));
    EXPECT_EQ(Math::Sign(Degree(-3.0)).valueDegrees(), -1.0);
    EXPECT_EQ(Math::Sign(Radian(0.0)).valueRadians(), 0.0);
    EXPECT_EQ(Math::Sqrt(Radian(9.0)).valueRadians(), 3.0);
    // The root is taken of the stored number in its own unit: 16 degrees gives 4 degrees, with no
    // trip through radians.
    EXPECT_EQ(Math::Sqrt(Degree(16.0)).valueDegrees(), 4.0);
}

// --- Scalar functions ---

TEST(MathScalar, SignAndAbsolute)
{
    EXPECT_EQ(Math::Sign(2.5), 1.0);
    EXPECT_EQ(Math::Sign(-1e-300), -1.0);
    EXPECT_EQ(Math::Sign(0.0), 0.0);
    EXPECT_EQ(Math::Sign(-0.0), 0.0);
    EXPECT_FALSE(std::signbit(Math::Sign(-0.0)));
    // NaN is neither above nor below zero, so it falls into the zero case.
    EXPECT_EQ(Math::Sign(kNaN), 0.0);
    EXPECT_EQ(Math::ISign(-5), -1);
    EXPECT_EQ(Math::ISign(0), 0);
    EXPECT_EQ(Math::ISign(7), 1);
    EXPECT_EQ(Math::IAbs(-5), 5);
    EXPECT_EQ(Math::IAbs(INT_MIN), INT_MIN);  // no positive counterpart; no overflow
    EXPECT_EQ(Math::Abs(-0.0), 0.0);
    EXPECT_FALSE(std::signbit(Math::Abs(-0.0)));
}

TEST(MathScalar, IntegerCeilAndFloorWorkInSinglePrecision)
{
    EXPECT_EQ(Math::ICeil(1.2f), 2);
    EXPECT_EQ(Math::ICeil(-1.2f), -1);
    EXPECT_EQ(Math::IFloor(1.8f), 1);
    EXPECT_EQ(Math::IFloor(-1.2f), -2);
    // 16777217 is not a float: it rounds to 16777216 before the ceiling is taken.
    EXPECT_EQ(Math::ICeil(static_cast<float>(16777217.0)), 16777216);
    // Out of the int range and NaN give the x86 conversion result.
    EXPECT_EQ(Math::ICeil(std::numeric_limits<float>::quiet_NaN()), INT_MIN);
    // A value too large on the positive side also gives INT_MIN; it does not saturate at INT_MAX.
    EXPECT_EQ(Math::IFloor(3e9f), INT_MIN);
    EXPECT_EQ(Math::IFloor(-3e9f), INT_MIN);
}

TEST(MathScalar, InvSqrtIsSinglePrecision)
{
    EXPECT_EQ(Math::InvSqrt(4.0), 0.5);
    // The nearest float to 1/sqrt(2), widened to double. It departs from the double result in the
    // eighth decimal.
    EXPECT_EQ(Math::InvSqrt(2.0), 0.7071067690849304);
    EXPECT_NE(Math::InvSqrt(2.0), 1.0 / std::sqrt(2.0));
}

TEST(MathScalar, ExponentialsAndLogarithms)
{
    // The base is the first argument; swapping the two would give about 0.333.
    EXPECT_EQ(Math::LogN(2.0, 8.0), 3.0);
    EXPECT_EQ(Math::Log2(1.0), 0.0);
    EXPECT_EQ(Math::Log2(1024.0), std::log(1024.0) / Math::LOG2);
    EXPECT_EQ(Math::Exp(1.0), std::exp(1.0));
    EXPECT_EQ(Math::Log(10.0), std::log(10.0));
    EXPECT_EQ(Math::Pow(2.0, 0.5), std::pow(2.0, 0.5));
    EXPECT_EQ(Math::Sqr(-3.0), 9.0);
    EXPECT_EQ(Math::Sqrt(2.0), std::sqrt(2.0));
    EXPECT_EQ(Math::Ceil(-0.5), -0.0);
    EXPECT_EQ(Math::Floor(-0.5), -1.0);
}

TEST(MathScalar, SaturateAndNaN)
{
    EXPECT_EQ(Math::saturate(-0.5), 0.0);
    EXPECT_EQ(Math::saturate(1.5), 1.0);
    EXPECT_EQ(Math::saturate(0.25), 0.25);
    // NaN passes through the clamp, unlike in ACos and ASin, which turn it into an end value.
    EXPECT_TRUE(std::isnan(Math::saturate(kNaN)));
    EXPECT_EQ(Math::saturate(-0.5f), 0.0f);
    EXPECT_EQ(Math::saturate(2.0f), 1.0f);
    EXPECT_TRUE(std::isnan(Math::saturate(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_TRUE(Math::isNaN(kNaN));
    EXPECT_FALSE(Math::isNaN(Math::POS_INFINITY));
}

TEST(MathScalar, RealEqualIsAnInclusiveToleranceTest)
{
    EXPECT_FALSE(Math::RealEqual(1.0, 1.1, 0.1));  // 1.1 - 1.0 is slightly above 0.1
    EXPECT_TRUE(Math::RealEqual(1.0, 1.5, 0.5));   // inclusive
    for (double a : {0.0, -3.5, 1e300, 1e-300})
        EXPECT_TRUE(Math::RealEqual(a, a, 0.0)) << a;
    EXPECT_FALSE(Math::RealEqual(kNaN, kNaN, 1.0));
    // Even an infinite tolerance does not make NaN equal to anything.
    EXPECT_FALSE(Math::RealEqual(0.0, kNaN, Math::POS_INFINITY));
    // The default tolerance is the double epsilon.
    const double eps = std::numeric_limits<double>::epsilon();
    EXPECT_TRUE(Math::RealEqual(1.0, 1.0 + eps));
    EXPECT_FALSE(Math::RealEqual(1.0, 1.0 + 2 * eps));
}

TEST(MathScalar, GaussianDensity)
{
    // At the mean the exponential is 1, leaving only the normalising factor. The arguments are
    // value, mean and deviation.
    EXPECT_EQ(Math::gaussianDistribution(0.0, 0.0, 1.0), 1.0 / std::sqrt(2.0 * Math::PI));
    // The squared distance is (3 - 1)^2 = 4 and the divisor is -2 * 2^2 = -8, so the exponent is
    // -0.5.
    EXPECT_EQ(Math::gaussianDistribution(3.0, 1.0, 2.0),
              std::exp(4.0 / -8.0) / (std::sqrt(2.0 * Math::PI) * 2.0));
    // Both -1 and 3 lie 2 away from the mean of 1, so the densities must match exactly.
    EXPECT_EQ(Math::gaussianDistribution(-1.0, 1.0, 2.0),
              Math::gaussianDistribution(3.0, 1.0, 2.0));
}

// --- Random numbers ---

namespace
{

// Lives at namespace scope because the hook is a plain function pointer and cannot carry a value
// of its own.
int sStandardValue = 0;
int fixedStandardValue()
{
    return sStandardValue;
}

// Returns a fixed value and counts the draws, so tests can check both the arithmetic and how often
// the source is used.
class CountingProvider : public Math::RandomValueProvider
{
public:
    explicit CountingProvider(double value) : mValue(value) {}
    double nextUnitValue() override
    {
        ++mCalls;
        return mValue;
    }
    double mValue;
    int mCalls = 0;
};

}  // namespace

TEST_F(MathStateTest, StandardGeneratorMapsFifteenBitsOntoTheUnitInterval)
{
    MathAccess::msStandardRandom = &fixedStandardValue;
    // The largest fifteen-bit value gives exactly 1, so the interval includes its upper end.
    sStandardValue = 32767;
    EXPECT_EQ(Math::UnitRandom(), 1.0);
    sStandardValue = 0;
    EXPECT_EQ(Math::UnitRandom(), 0.0);
    sStandardValue = 16384;
    EXPECT_EQ(Math::UnitRandom(), static_cast<double>(16384.0f / 32767.0f));
    EXPECT_NE(Math::UnitRandom(), 16384.0 / 32767.0);  // single precision, widened
    EXPECT_EQ(Math::SymmetricRandom(), 2.0 * static_cast<double>(16384.0f / 32767.0f) - 1.0);
}

TEST_F(MathStateTest, DefaultSourceIsTheStandardGeneratorModulo32768)
{
    std::srand(12345);
    int expected[64];
    for (int& e : expected)
        e = std::rand() % 32768;
    // Seeding again with the same value replays the sequence recorded above, so each draw can be
    // compared in order.
    std::srand(12345);
    for (int e : expected)
    {
        EXPECT_EQ(Math::UnitRandom(), static_cast<double>(static_cast<float>(e) / 32767.0f));
    }
}

TEST_F(MathStateTest, InstalledProviderIsDrawnOncePerCall)
{
    CountingProvider provider(0.25);
    Math::SetRandomValueProvider(&provider);
    EXPECT_EQ(Math::mRandProvider, &provider);
    EXPECT_EQ(Math::UnitRandom(), 0.25);
    // 2 + 0.25 * (6 - 2) = 3.
    EXPECT_EQ(Math::RangeRandom(2.0, 6.0), 3.0);
    EXPECT_EQ(Math::SymmetricRandom(), -0.5);
    EXPECT_EQ(provider.mCalls, 3);
    // An empty range still consumes a draw, which is the fourth call counted at the end.
    EXPECT_EQ(Math::RangeRandom(5.0, 5.0), 5.0);

    // Null hands control back to the standard generator, so the replaced function takes effect
    // from here on.
    Math::SetRandomValueProvider(nullptr);
    MathAccess::msStandardRandom = &fixedStandardValue;
    sStandardValue = 32767;
    // A unit value of 1 yields the upper bound itself: -3 + 1 * 8 = 5.
    EXPECT_EQ(Math::RangeRandom(-3.0, 5.0), 5.0);
    EXPECT_EQ(provider.mCalls, 4);
}
