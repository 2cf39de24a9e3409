/*
 * Exercises qor::ColourValue, a colour of four floats, by comparing its results with literal
 * expected values. The tests move from construction and raw access through arithmetic and clamping
 * to packed 32-bit words, hue/saturation/brightness conversion and stream output. Each test builds
 * its own colours, so none depends on another having run. Comparison is mostly exact, which pins
 * rounding and evaluation order as well as the value; tolerances appear where a fraction such as
 * 1/6 cannot be represented.
 */
#include "ZorvaneBase/Math/QorColourValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

using qor::ColourValue;

namespace
{

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Uses exact float equality, so a NaN component fails here and needs std::isnan instead, while -0
// passes as 0. EXPECT rather than ASSERT lets one run report each wrong component.
void expectColour(const ColourValue& c, float r, float g, float b, float a)
{
    EXPECT_EQ(c.r, r);
    EXPECT_EQ(c.g, g);
    EXPECT_EQ(c.b, b);
    EXPECT_EQ(c.a, a);
}

// Constants are constant data.
static_assert(ColourValue::Red.r == 1.0f && ColourValue::Red.g == 0.0f &&
                  ColourValue::Red.b == 0.0f && ColourValue::Red.a == 1.0f,
              "Red is constant-initialised");
// This compiles only if the constant's value is known at compile time, so a change to run-time
// initialisation breaks the build rather than a test.
static_assert(ColourValue::ZERO.a == 0.0f, "ZERO is constant-initialised");

// --- Construction and access ---

TEST(ColourValueConstruction, ConstantsAndDefault)
{
    expectColour(ColourValue::ZERO, 0, 0, 0, 0);
    expectColour(ColourValue::Black, 0, 0, 0, 1);
    expectColour(ColourValue::White, 1, 1, 1, 1);
    expectColour(ColourValue::Red, 1, 0, 0, 1);
    expectColour(ColourValue::Green, 0, 1, 0, 1);
    expectColour(ColourValue::Blue, 0, 0, 1, 1);
    // The default colour is opaque white, not zero.
    EXPECT_EQ(ColourValue(), ColourValue::White);
    // Omitted trailing arguments, here blue and alpha, become 1.
    expectColour(ColourValue(0.25f, 0.5f), 0.25f, 0.5f, 1, 1);
}

TEST(ColourValueConstruction, FromRgbWordIgnoresTopByte)
{
    // The word splits into 0x33 = 51, 0x66 = 102 and 0x99 = 153, each divided by 255. Alpha comes
    // out as 1 although the top byte is 0.
    const ColourValue c(0x336699);
    expectColour(c, 51.0f / 255.0f, 102.0f / 255.0f, 153.0f / 255.0f, 1.0f);
    EXPECT_NEAR(c.r, 0.2f, 1e-7f);
    EXPECT_NEAR(c.g, 0.4f, 1e-7f);
    EXPECT_NEAR(c.b, 0.6f, 1e-7f);
    // With 0xFF on top the int is negative, so this also shows that the sign does not spill into
    // red or alpha.
    EXPECT_EQ(ColourValue(static_cast<int>(0xFF336699u)), c);
    EXPECT_EQ(ColourValue(static_cast<int>(0x7F336699u)), c);
}

TEST(ColourValueAccess, PtrAndIndexFollowRgbaOrder)
{
    ColourValue c(0.1f, 0.2f, 0.3f, 0.4f);
    const float* p = c.ptr();
    // ptr() has to address r itself, and the loop then needs g, b and a to follow it contiguously.
    // Reordering the members or adding one between them breaks this.
    EXPECT_EQ(p, &c.r);
    const float expected[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(p[i], expected[i]) << i;
        // The cast makes the call go through a const object; the assignment to c[2] further down
        // needs the mutable form.
        EXPECT_EQ(static_cast<const ColourValue&>(c)[i], expected[i]) << i;
    }
    c[2] = 0.9f;
    EXPECT_EQ(c.b, 0.9f);
    c.ptr()[3] = 0.7f;
    EXPECT_EQ(c.a, 0.7f);
}

// --- Comparison and arithmetic ---

TEST(ColourValueComparison, ExactAndNaNUnequal)
{
    EXPECT_TRUE(ColourValue(0.5f, 0.5f, 0.5f, 0.5f) == ColourValue(0.5f, 0.5f, 0.5f, 0.5f));
    // Equality has no tolerance and includes alpha: a difference of 0.00001 there is enough.
    EXPECT_TRUE(ColourValue(0.5f, 0.5f, 0.5f, 0.5f) != ColourValue(0.5f, 0.5f, 0.5f, 0.50001f));
    const ColourValue n(kNaN, 0, 0, 1);
    // Comparing an object with itself must still look at the components, so a shortcut on equal
    // addresses would be wrong.
    EXPECT_FALSE(n == n);
    EXPECT_TRUE(n != n);
}

TEST(ColourValueArithmetic, ComponentWiseIncludingAlpha)
{
    // These inputs and their results are exactly representable in binary, so exact comparison is
    // justified, for example alpha 0.75 * 0.25 = 0.1875.
    const ColourValue x(0.5f, 0.25f, 2.0f, 0.75f);
    const ColourValue y(0.25f, 0.5f, 4.0f, 0.25f);
    expectColour(x + y, 0.75f, 0.75f, 6.0f, 1.0f);
    expectColour(x - y, 0.25f, -0.25f, -2.0f, 0.5f);
    expectColour(x * y, 0.125f, 0.125f, 8.0f, 0.1875f);
    expectColour(x / y, 2.0f, 0.5f, 0.5f, 3.0f);
    expectColour(x * 2.0f, 1.0f, 0.5f, 4.0f, 1.5f);

    ColourValue z = x;
    z += y;
    expectColour(z, 0.75f, 0.75f, 6.0f, 1.0f);
    // Subtracting y restores x exactly because no step rounded; arbitrary floats would not
    // guarantee that.
    z -= y;
    EXPECT_EQ(z, x);
    z *= 4.0f;
    expectColour(z, 2.0f, 1.0f, 8.0f, 3.0f);
    // No clamping by arithmetic: values beyond 1 survive.
    EXPECT_EQ((ColourValue::White + ColourValue::White).r, 2.0f);
}

TEST(ColourValueArithmetic, DivisionByScalarMultipliesByReciprocal)
{
    // 5 / 3 and 5 * (1/3) differ in the last bit in single precision.
    ASSERT_NE(5.0f / 3.0f, 5.0f * (1.0f / 3.0f));
    // The expected values repeat the same two roundings: one for the reciprocal, one for each
    // product. Dividing each component directly would be more accurate, yet would fail on red, as
    // the assertion above establishes.
    const float inv = 1.0f / 3.0f;
    const ColourValue c(5.0f, 1.0f, 0.3f, 2.0f);
    expectColour(c / 3.0f, 5.0f * inv, 1.0f * inv, 0.3f * inv, 2.0f * inv);
    ColourValue d = c;
    d /= 3.0f;
    EXPECT_EQ(d, c / 3.0f);
}

TEST(ColourValueSaturate, ClampsEachComponentAndKeepsNaN)
{
    ColourValue c(-1.0f, 2.0f, 0.5f, 1.5f);
    const ColourValue copy = c.saturateCopy();
    expectColour(copy, 0.0f, 1.0f, 0.5f, 1.0f);
    expectColour(c, -1.0f, 2.0f, 0.5f, 1.5f);  // the copy leaves the original
    c.saturate();
    EXPECT_EQ(c, copy);

    // Infinities clamp to the nearer bound but NaN stays NaN, so a saturated colour is within 0..1
    // only if it held no NaN.
    ColourValue n(kNaN, -kInf, kInf, 0.0f);
    n.saturate();
    EXPECT_TRUE(std::isnan(n.r));
    EXPECT_EQ(n.g, 0.0f);
    EXPECT_EQ(n.b, 1.0f);
    EXPECT_EQ(n.a, 0.0f);
}

// --- Packed words ---

TEST(ColourValuePacking, RedInTheFourOrders)
{
    // The name lists the bytes from most to least significant. Opaque red reads the same in RGBA
    // and ABGR, so this test cannot tell those two apart; the next one can.
    EXPECT_EQ(ColourValue::Red.getAsRGBA(), 0xFF0000FFu);
    EXPECT_EQ(ColourValue::Red.getAsARGB(), 0xFFFF0000u);
    EXPECT_EQ(ColourValue::Red.getAsBGRA(), 0x0000FFFFu);
    EXPECT_EQ(ColourValue::Red.getAsABGR(), 0xFF0000FFu);
}

TEST(ColourValuePacking, FourDistinctBytesLandInTheirPositions)
{
    // r = 0x11, g = 0x22, b = 0x33, a = 0x44 so that every order is distinguishable.
    const ColourValue c(17.0f / 255.0f, 34.0f / 255.0f, 51.0f / 255.0f, 68.0f / 255.0f);
    // Packing truncates, so 17/255 scaled back by 255 must not land just below 17, or the byte
    // would become 0x10.
    EXPECT_EQ(c.getAsRGBA(), 0x11223344u);
    EXPECT_EQ(c.getAsARGB(), 0x44112233u);
    EXPECT_EQ(c.getAsBGRA(), 0x33221144u);
    EXPECT_EQ(c.getAsABGR(), 0x44332211u);
}

TEST(ColourValuePacking, ComponentTruncatesAndKeepsLowByte)
{
    struct Case
    {
        float c;
        unsigned int byte;
    };
    // A component is scaled by 255, truncated toward zero and cut to its low byte, without
    // clamping. So 1.5 gives 382.5, then 382, then 382 - 256 = 126; -0.5 gives -127, whose low
    // byte is 129. NaN, infinities and products outside the int range must give 0, and since C++
    // leaves converting those to int undefined, they need handling before the conversion.
    const Case cases[] = {
        {1.0f, 255},
        {0.999f, 254},
        {0.5f, 127},
        {0.0f, 0},
        {1.5f, 126},
        {-0.5f, 129},
        {2.0f, 254},
        {-0.0f, 0},
        {1.0e6f, 192},  // 255000000 & 0xFF
        {kNaN, 0},
        {kInf, 0},
        {-kInf, 0},
        {1.0e10f, 0},
        {-1.0e10f, 0},
        // Products at the ends of the int range: 2^31 - 128 still converts, 2^31 does not.
        {8421504.0f, 128},
        {-8421504.0f, 128},
        {8421505.0f, 0},
        {-8421505.0f, 0},
    };
    for (const Case& k : cases)
    {
        const ColourValue c(k.c, 0.0f, 0.0f, 0.0f);
        // The other components are 0, so the byte under test stands alone: at the top of the RGBA
        // word and at the bottom of the ABGR word.
        EXPECT_EQ(c.getAsRGBA(), k.byte << 24) << k.c;
        EXPECT_EQ(c.getAsABGR(), k.byte) << k.c;
    }
}

TEST(ColourValuePacking, UnpackArgbExample)
{
    ColourValue c(0.3f, 0.3f, 0.3f, 0.3f);
    c.setAsARGB(0x80FF4000u);
    // The word splits into alpha 0x80 = 128, red 0xFF = 255, green 0x40 = 64 and blue 0. The 0.3
    // the colour started with must be gone from each component.
    expectColour(c, 1.0f, 64.0f / 255.0f, 0.0f, 128.0f / 255.0f);
    EXPECT_EQ(c.getAsARGB(), 0x80FF4000u);
}

TEST(ColourValuePacking, EveryByteValueRoundTripsInEveryOrder)
{
    using Getter = unsigned int (ColourValue::*)() const;
    using Setter = void (ColourValue::*)(unsigned int);
    // Pairing setter and getter lets one loop cover the four orders. A pair agreeing on a wrong
    // order would still round-trip, so the fixed words in the tests above are what pin the
    // positions.
    const struct
    {
        Setter set;
        Getter get;
    } forms[] = {
        {&ColourValue::setAsRGBA, &ColourValue::getAsRGBA},
        {&ColourValue::setAsARGB, &ColourValue::getAsARGB},
        {&ColourValue::setAsBGRA, &ColourValue::getAsBGRA},
        {&ColourValue::setAsABGR, &ColourValue::getAsABGR},
    };
    for (const auto& f : forms)
    {
        // The sums wrap at 8 bits, so each byte position passes through all 256 values as v does.
        // For v = 0 the word is 0x000107FF.
        for (unsigned int v = 0; v < 256; ++v)
        {
            // Each byte position carries a different value.
            const unsigned int word =
                (v << 24) | (((v + 1) & 0xFF) << 16) | (((v + 7) & 0xFF) << 8) | ((255 - v) & 0xFF);
            ColourValue c;
            (c.*f.set)(word);
            // ASSERT ends the test at the first mismatch instead of reporting up to 1024 of them.
            ASSERT_EQ((c.*f.get)(), word) << std::hex << word;
        }
    }
}

TEST(ColourValuePacking, SetterWritesAllFourComponents)
{
    ColourValue c(0.7f, 0.7f, 0.7f, 0.7f);
    // A zero word clears alpha too, so the result is ZERO and not Black.
    c.setAsBGRA(0x00000000u);
    EXPECT_EQ(c, ColourValue::ZERO);
    c.setAsRGBA(0xFF00FF00u);
    expectColour(c, 1.0f, 0.0f, 1.0f, 0.0f);
}

// --- Hue, saturation, brightness ---

TEST(ColourValueHSB, GetHSBOfReferenceColours)
{
    struct Case
    {
        ColourValue c;
        double hue, saturation, brightness;
    };
    // Hue is a fraction of a full turn: green lies near 1/3, blue near 2/3. The literals differ
    // slightly from the true thirds, and because they are compared exactly, they pin the rounding
    // inside getHSB. Grey and black have no hue and report 0.
    const Case cases[] = {
        {ColourValue::Red, 0.0, 1.0, 1.0},
        {ColourValue(0, 1, 0), 0.3333333134651184, 1.0, 1.0},
        {ColourValue(0, 0, 1), 0.6666666865348815, 1.0, 1.0},
        {ColourValue(0.5f, 0.5f, 0.5f), 0.0, 0.0, 0.5},
        {ColourValue::Black, 0.0, 0.0, 0.0},
    };
    for (const Case& k : cases)
    {
        // -1 is outside the expected results, so an output left unwritten shows.
        double h = -1, s = -1, v = -1;
        k.c.getHSB(&h, &s, &v);
        EXPECT_EQ(h, k.hue) << k.c;
        EXPECT_EQ(s, k.saturation) << k.c;
        EXPECT_EQ(v, k.brightness) << k.c;
    }
}

TEST(ColourValueHSB, GreyUpToTheSinglePrecisionTolerance)
{
    // A spread of r, g, b up to 1e-6f (widened: 9.999999974752427e-07, inclusive) is grey; the
    // exact double 1e-6 would also take in the second case, whose spread lies just above.
    struct Case
    {
        ColourValue c;
        bool grey;
    };
    // In the second case the spread exceeds 1e-6f by 1e-15, far less than one float step at that
    // size. It counts as coloured only if the subtraction is done in double.
    const Case cases[] = {
        {ColourValue(1e-6f, 0.0f, 0.0f), true},
        {ColourValue(1e-6f, 0.0f, -1e-15f), false},
        {ColourValue(std::nextafter(1e-6f, 1.0f), 0.0f, 0.0f), false},
    };
    for (const Case& k : cases)
    {
        double h = -1, s = -1, v = -1;
        k.c.getHSB(&h, &s, &v);
        // Brightness is the largest component widened to double, for grey colours as well.
        EXPECT_EQ(v, static_cast<double>(k.c.r)) << k.c;
        if (k.grey)
        {
            EXPECT_EQ(h, 0.0) << k.c;
            EXPECT_EQ(s, 0.0) << k.c;
        }
        else
        {
            // Saturation is the spread relative to the maximum. The slightly negative blue of the
            // second case pushes it just above 1, and getHSB does not clamp it.
            EXPECT_GE(s, 1.0) << k.c;
        }
    }
}

TEST(ColourValueHSB, MagentaSideWrapsNegativeHue)
{
    double h = 0, s = 0, v = 0;
    ColourValue(1.0f, 0.0f, 0.5f).getHSB(&h, &s, &v);
    // Red is largest, so hue is (g - b) / spread / 6 = -0.5 / 6 = -1/12, and adding a full turn
    // gives 11/12.
    EXPECT_NEAR(h, 1.0 - 1.0 / 12.0, 1e-15);
    EXPECT_EQ(s, 1.0);
    EXPECT_EQ(v, 1.0);
}

TEST(ColourValueHSB, GetHSBSkipsNullPointers)
{
    double v = 0;
    ColourValue(0.2f, 0.4f, 0.6f).getHSB(nullptr, nullptr, &v);
    // The expected value is the float 0.6f widened, which is not the double 0.6.
    EXPECT_EQ(v, static_cast<double>(0.6f));
    double h = 0;
    ColourValue(0, 1, 0).getHSB(&h, nullptr, nullptr);
    EXPECT_EQ(h, 0.3333333134651184);
    ColourValue::Red.getHSB(nullptr, nullptr, nullptr);  // nothing to write, no crash
}

// Hue keeps just its fractional part: -1.25 becomes 0.75 and 2.5 becomes 0.5. 1e300 lands on 0
// because doubles of that size are whole numbers.
TEST(ColourValueHSB, SetHSBWrapsHue)
{
    auto fromHSB = [](double h, double s, double v) {
        // Alpha starts at 0.25 and must come back unchanged, since setHSB writes red, green and
        // blue alone.
        ColourValue c(0.1f, 0.2f, 0.3f, 0.25f);
        c.setHSB(h, s, v);
        return c;
    };
    EXPECT_EQ(fromHSB(0, 1, 1), ColourValue(1, 0, 0, 0.25f));
    EXPECT_EQ(fromHSB(1, 1, 1), ColourValue(1, 0, 0, 0.25f));
    EXPECT_EQ(fromHSB(-0.25, 1, 1), fromHSB(0.75, 1, 1));
    EXPECT_EQ(fromHSB(-1.25, 1, 1), fromHSB(0.75, 1, 1));
    EXPECT_EQ(fromHSB(2.5, 1, 1), fromHSB(0.5, 1, 1));
    EXPECT_EQ(fromHSB(0.5, 1, 1), ColourValue(0, 1, 1, 0.25f));
    // A hue far beyond the int range still wraps without overflow.
    EXPECT_EQ(fromHSB(1e300, 1, 1), fromHSB(0, 1, 1));
    // A non-finite hue counts as 0.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Infinity has no fractional part (infinity minus infinity is NaN), so wrapping alone cannot
    // produce the 0 expected here.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(fromHSB(nan, 1, 1), fromHSB(0, 1, 1));
    EXPECT_EQ(fromHSB(inf, 1, 1), fromHSB(0, 1, 1));
    EXPECT_EQ(fromHSB(-inf, 1, 1), fromHSB(0, 1, 1));
}

TEST(ColourValueHSB, SetHSBSectorsAndClamping)
{
    struct Case
    {
        double h, s, v;
        ColourValue expected;
    };
    // Multiples of 1/6 are the corners where one sector hands over to the next. Hue 0.25 * 6 = 1.5
    // is halfway from yellow to green, hence red 0.5. Saturation 0 gives grey and brightness 0
    // gives black whatever the hue; values outside 0..1 are clamped first.
    const Case cases[] = {
        {0.0 / 6.0, 1, 1, ColourValue(1, 0, 0, 0.5f)},
        {1.0 / 6.0, 1, 1, ColourValue(1, 1, 0, 0.5f)},
        {2.0 / 6.0, 1, 1, ColourValue(0, 1, 0, 0.5f)},
        {3.0 / 6.0, 1, 1, ColourValue(0, 1, 1, 0.5f)},
        {4.0 / 6.0, 1, 1, ColourValue(0, 0, 1, 0.5f)},
        {5.0 / 6.0, 1, 1, ColourValue(1, 0, 1, 0.5f)},
        {0.25, 1, 1, ColourValue(0.5f, 1, 0, 0.5f)},
        {0.0, 0.5, 0.0, ColourValue(0, 0, 0, 0.5f)},
        {0.3, 0.5, 0.0, ColourValue(0, 0, 0, 0.5f)},
        {0.3, 0.0, 0.7, ColourValue(0.7f, 0.7f, 0.7f, 0.5f)},
        {0.0, 2.0, 3.0, ColourValue(1, 0, 0, 0.5f)},  // both clamped to 1
        {0.0, -1.0, 0.4, ColourValue(0.4f, 0.4f, 0.4f, 0.5f)},
        {0.0, 1.0, -1.0, ColourValue(0, 0, 0, 0.5f)},
    };
    for (const Case& k : cases)
    {
        ColourValue c(0.9f, 0.9f, 0.9f, 0.5f);
        c.setHSB(k.h, k.s, k.v);
        EXPECT_NEAR(c.r, k.expected.r, 1e-6f) << k.h << " " << k.s << " " << k.v;
        EXPECT_NEAR(c.g, k.expected.g, 1e-6f) << k.h << " " << k.s << " " << k.v;
        EXPECT_NEAR(c.b, k.expected.b, 1e-6f) << k.h << " " << k.s << " " << k.v;
        EXPECT_EQ(c.a, 0.5f);
    }
}

TEST(ColourValueHSB, RoundTripThroughHSB)
{
    // Between them the colours have red, green and blue as the largest component, so each hue
    // formula is used; the second also takes the negative-hue wrap.
    const ColourValue colours[] = {
        ColourValue(0.2f, 0.4f, 0.6f),
        ColourValue(0.9f, 0.1f, 0.3f),
        ColourValue(0.3f, 0.8f, 0.1f),
        ColourValue(0.5f, 0.25f, 0.75f),
    };
    for (const ColourValue& c : colours)
    {
        double h, s, v;
        c.getHSB(&h, &s, &v);
        ColourValue back(0, 0, 0, c.a);
        back.setHSB(h, s, v);
        EXPECT_NEAR(back.r, c.r, 1e-6f) << c;
        EXPECT_NEAR(back.g, c.g, 1e-6f) << c;
        EXPECT_NEAR(back.b, c.b, 1e-6f) << c;
    }
}

// --- Stream output ---

TEST(ColourValueStream, WritesClassNameAndComponents)
{
    std::ostringstream o;
    // A locale with a decimal comma or digit grouping would change the text.
    o.imbue(std::locale::classic());
    o << ColourValue(1.0f, 0.5f, 0.25f, 0.0f);
    EXPECT_EQ(o.str(), "ColourValue(1, 0.5, 0.25, 0)");

    std::ostringstream p;
    p.imbue(std::locale::classic());
    // The caller's stream format has to reach each component, so the operator must not set its own
    // precision or flags.
    p.setf(std::ios::fixed);
    p.precision(2);
    p << ColourValue::Red;
    EXPECT_EQ(p.str(), "ColourValue(1.00, 0.00, 0.00, 1.00)");
}

}  // namespace
