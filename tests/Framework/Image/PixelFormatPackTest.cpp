// Packing a colour into one element and unpacking it again, in floating-point and 8-bit forms,
// and the half-float codec behind the FLOAT16 layouts: tables of exact values.
#include "PixelTestUtil.h"
#include "Support/SpecialValues.h"

#include <cmath>
#include <limits>

using namespace qor;
using zorvane_test::Bits;
using zorvane_test::Bytes;
using zorvane_test::SameBytes;
using zorvane_test::Untouched;
using zorvane_test::kSentinel;
using zorvane_test::Name;

namespace
{

// Checks PixelUtil::packColour and unpackColour against literal bytes and values, in float and
// 8-bit forms. The pack tables fill a buffer with kSentinel, pack into it, compare the expected
// prefix and demand that the tail still holds the sentinel. The unpack tables pad the element to
// 16 bytes, start the outputs at values that would show a missing write, and compare the
// components. The report tests create PixelReports before the calls they observe, then match what
// it collected with take(). The half-float tests reach the codec through PF_FLOAT16_R, one
// component in two bytes, so they check byte order as well.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Little-endian bytes of a float, as the FLOAT32 layouts store it.
Bytes FloatBytes(float f)
{
    const uint32_t b = Bits(f);
    // The shifts pick bytes by value, so the expectation is little-endian whatever the host: 1.0f
    // is 0x3F800000 and gives 00 00 80 3F.
    return {uint8_t(b), uint8_t(b >> 8), uint8_t(b >> 16), uint8_t(b >> 24)};
}

// Takes the first part by value, so it can be extended and returned without changing the caller's
// bytes. Calls nest to build elements of three or four components.
Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// --- Floating-point pack ---

struct FloatPackCase
{
    PixelFormat format;
    float r, g, b, a;
    Bytes expected;  // every byte the pack may write; the rest of the buffer stays untouched
};

// Components without a place in the format are ignored, so the table passes 0 or an arbitrary
// value for them. In the PF_FLOAT32_RGB row, alpha 9.0 must leave no trace after the twelfth byte.
TEST(PixelPackFloat, ClampsScalesAndPlacesEachComponent)
{
    // An n-bit component is the value times 2^n, truncated and capped at 2^n - 1; values below 0
    // and NaN give 0. In 8 bits 0.5 gives 128 (0x80), while 0.0039 gives 0.998 and so 0. In
    // PF_R5G6B5 red 1.0 is 31 << 11 and green 0.5 is 32 << 5, together 0xFC00, stored as 00 FC.
    // Float layouts skip the clamp, so -2.0 and infinity survive. Names do not settle the order:
    // PF_SHORT_GR stores red first, PF_FLOAT16_GR and PF_FLOAT32_GR store green first.
    const FloatPackCase cases[] = {
        {PF_L8, 0.5f, 0, 0, 0, {0x80}},
        {PF_L8, 1.0f, 0, 0, 0, {0xFF}},
        {PF_L8, 0.999f, 0, 0, 0, {0xFF}},
        {PF_L8, 0.0039f, 0, 0, 0, {0x00}},
        {PF_L8, -1.0f, 0, 0, 0, {0x00}},
        {PF_L8, kNaN, 0, 0, 0, {0x00}},
        {PF_L8, 7.0f, 0, 0, 0, {0xFF}},
        {PF_A8R8G8B8, 1.0f, 0.5f, 0.25f, 0.0f, {0x40, 0x80, 0xFF, 0x00}},
        {PF_R8G8B8A8, 1.0f, 0.5f, 0.25f, 0.0f, {0x00, 0x40, 0x80, 0xFF}},
        {PF_R5G6B5, 1.0f, 0.5f, 0.0f, 1.0f, {0x00, 0xFC}},
        {PF_A1R5G5B5, 0.0f, 0.0f, 0.0f, 0.5f, {0x00, 0x80}},
        {PF_A4L4, 1.0f, 0.0f, 0.0f, 0.5f, {0x8F}},
        {PF_R3G3B2, 1.0f, 1.0f, 1.0f, 1.0f, {0xFF}},
        {PF_A2R10G10B10, 0.0f, 0.0f, 1.0f, 1.0f, {0xFF, 0x03, 0x00, 0xC0}},
        // Little-endian value with red on top: blue, green, red in memory.
        {PF_R8G8B8, 1.0f, 0.5f, 0.0f, 1.0f, {0x00, 0x80, 0xFF}},
        {PF_B8G8R8, 1.0f, 0.5f, 0.0f, 1.0f, {0xFF, 0x80, 0x00}},
        // The fourth byte of the X8 formats holds no component.
        {PF_X8R8G8B8, 0.0f, 0.0f, 0.0f, 1.0f, {0x00, 0x00, 0x00, 0x00}},
        // Rows whose masks are narrower than their widths keep what the mask holds.
        {PF_R11G11B10_FLOAT, 1.0f, 0.0f, 0.0f, 0.0f, {0x00, 0x00, 0x00, 0xFF}},
        {PF_R9G9B9E5_SHAREDEXP, 1.0f, 1.0f, 1.0f, 1.0f, {0x00, 0xFF, 0xFF, 0xFF}},
        // 32-bit components scale by 2^32 without overflow.
        {PF_R32_UINT, 1.0f, 0, 0, 0, {0xFF, 0xFF, 0xFF, 0xFF}},
        {PF_R32_UINT, 0.5f, 0, 0, 0, {0x00, 0x00, 0x00, 0x80}},
        {PF_R16G16_UINT, 1.0f, 0.5f, 0, 0, {0x00, 0x80, 0xFF, 0xFF}},
        {PF_SHORT_GR, 0.5f, 1.0f, 0, 0, {0x00, 0x80, 0xFF, 0xFF}},
        // Elements wider than four bytes are not held in one integer: nothing is written.
        {PF_R16G16B16_UINT, 1.0f, 1.0f, 1.0f, 1.0f, {}},
        {PF_R32G32B32A32_SINT, 1.0f, 1.0f, 1.0f, 1.0f, {}},
        {PF_BYTE_LA, 0.5f, 1.0f, 1.0f, 1.0f, {0x80, 0xFF}},
        {PF_BYTE_LA, kNaN, 0.0f, 0.0f, -2.0f, {0x00, 0x00}},
        {PF_SHORT_RGBA, 1.0f, 0.5f, 0.0f, 0.25f, {0xFF, 0xFF, 0x00, 0x80, 0x00, 0x00, 0x00, 0x40}},
        {PF_SHORT_RGB, 1.0f, 0.5f, kNaN, 0.25f, {0xFF, 0xFF, 0x00, 0x80, 0x00, 0x00}},
        {PF_FLOAT16_R, 1.0f, 0.0f, 0.0f, 0.0f, {0x00, 0x3C}},
        // Only the first two bytes of a depth element are written.
        {PF_DEPTH, -2.0f, 0.0f, 0.0f, 0.0f, {0x00, 0xC0}},
        {PF_FLOAT16_GR, 1.0f, -2.0f, 0.0f, 0.0f, {0x00, 0xC0, 0x00, 0x3C}},
        {PF_FLOAT16_RGBA, 1.0f, -2.0f, 0.0f, 1.0f, {0x00, 0x3C, 0x00, 0xC0, 0, 0, 0x00, 0x3C}},
        {PF_FLOAT32_R, 2.5f, 0, 0, 0, FloatBytes(2.5f)},
        {PF_FLOAT32_GR, 0.25f, 0.75f, 0, 0, Concat(FloatBytes(0.75f), FloatBytes(0.25f))},
        {PF_FLOAT32_RGB, -1.0f, 3.0f, kInf, 9.0f,
         Concat(Concat(FloatBytes(-1.0f), FloatBytes(3.0f)), FloatBytes(kInf))},
        // No pack rule: nothing is written.
        {PF_UNKNOWN, 1.0f, 1.0f, 1.0f, 1.0f, {}},
        {PF_DXT1, 1.0f, 1.0f, 1.0f, 1.0f, {}},
    };
    for (const FloatPackCase& c : cases)
    {
        // Twenty bytes leave four beyond the widest element in the table, 16 bytes, so a write
        // past its end still lands in the buffer and is noticed.
        Bytes buffer(20, kSentinel);
        PixelUtil::packColour(c.r, c.g, c.b, c.a, c.format, buffer.data());
        EXPECT_TRUE(SameBytes(buffer.data(), c.expected)) << Name(c.format);
        // With an empty expected list the check starts at byte 0, which is how the rows that write
        // nothing are verified.
        EXPECT_TRUE(Untouched(buffer, c.expected.size(), buffer.size())) << Name(c.format);
    }
}

TEST(PixelPackFloat, ColourFormPacksTheSameComponents)
{
    // Four different component values make a swap visible. They scale to 25, 153, 76 and 230, so
    // agreement between the two forms also means the same component order.
    Bytes viaColour(4), viaFloats(4);
    PixelUtil::packColour(ColourValue(0.1f, 0.6f, 0.3f, 0.9f), PF_A8B8G8R8, viaColour.data());
    PixelUtil::packColour(0.1f, 0.6f, 0.3f, 0.9f, PF_A8B8G8R8, viaFloats.data());
    EXPECT_TRUE(zorvane_test::SameBytes(viaColour, viaFloats));
}

TEST(PixelPackFloat, NeverWritesBeyondTheElement)
{
    // Walks the enum values 0 to 94, the rows of the format table, including formats without a
    // pack rule.
    for (int i = 0; i < 95; ++i)
    {
        const PixelFormat f = static_cast<PixelFormat>(i);
        Bytes buffer(24, kSentinel);
        PixelUtil::packColour(1.0f, 1.0f, 1.0f, 1.0f, f, buffer.data());
        // The cast on the first argument selects the 8-bit overload. With four plain int
        // arguments, the conversions to float and to uint8_t would rank equally and the call would
        // be ambiguous.
        PixelUtil::packColour(uint8_t(255), 255, 255, 255, f, buffer.data());
        // The limit is the element size, not the number of bytes expected. For compressed formats
        // and PF_UNKNOWN that size is 0, so the whole buffer must keep the sentinel.
        EXPECT_TRUE(Untouched(buffer, PixelUtil::getNumElemBytes(f), buffer.size())) << Name(f);
    }
}

// --- 8-bit pack ---

struct BytePackCase
{
    PixelFormat format;
    uint8_t r, g, b, a;
    Bytes expected;
};

TEST(PixelPackByte, WidensAndNarrowsToEachComponentWidth)
{
    // Narrowing drops low bits: alpha 127 >> 7 is 0 and 128 >> 7 is 1 in PF_A1R5G5B5. Widening
    // keeps 0 and the maximum, and otherwise computes value * 2^n / 255, truncated: 128 in 16 bits
    // is 128 * 65536 / 255 = 32896, or 0x8080. The PF_R16G16B16A16_SNORM row expects no bytes
    // because its element is wider than four bytes, as in the float form.
    const BytePackCase cases[] = {
        {PF_L16, 128, 0, 0, 0, {0x80, 0x80}},  // 32896
        {PF_L16, 255, 0, 0, 0, {0xFF, 0xFF}},
        {PF_L16, 0, 0, 0, 0, {0x00, 0x00}},
        {PF_L16, 1, 0, 0, 0, {0x01, 0x01}},       // 65536 / 255 = 257
        {PF_R5G6B5, 200, 0, 0, 0, {0x00, 0xC8}},  // 200 >> 3 = 25
        {PF_R5G6B5, 0, 255, 7, 0, {0xE0, 0x07}},
        {PF_A8R8G8B8, 1, 2, 3, 4, {3, 2, 1, 4}},
        {PF_R8G8B8A8, 1, 2, 3, 4, {4, 3, 2, 1}},
        {PF_A1R5G5B5, 0, 0, 0, 128, {0x00, 0x80}},
        {PF_A1R5G5B5, 0, 0, 0, 127, {0x00, 0x00}},
        {PF_R32_UINT, 128, 0, 0, 0, {0x80, 0x80, 0x80, 0x80}},
        {PF_R32_UINT, 255, 0, 0, 0, {0xFF, 0xFF, 0xFF, 0xFF}},
        {PF_X8B8G8R8, 1, 2, 3, 4, {1, 2, 3, 0}},
        {PF_R16G16B16A16_SNORM, 255, 255, 255, 255, {}},
        // Layouts without native-endian elements go through floats: byte / 255.
        {PF_FLOAT32_R, 255, 0, 0, 0, FloatBytes(1.0f)},
        {PF_FLOAT32_R, 51, 0, 0, 0, FloatBytes(51.0f / 255.0f)},
        {PF_BYTE_LA, 128, 0, 0, 255, {0x80, 0xFF}},
        {PF_SHORT_RGB, 255, 0, 128, 0, {0xFF, 0xFF, 0x00, 0x00, 0x80, 0x80}},
    };
    for (const BytePackCase& c : cases)
    {
        Bytes buffer(20, kSentinel);
        // The fields are uint8_t, so this call resolves to the 8-bit overload; the same line in
        // the float table resolves to the float one.
        PixelUtil::packColour(c.r, c.g, c.b, c.a, c.format, buffer.data());
        EXPECT_TRUE(SameBytes(buffer.data(), c.expected)) << Name(c.format);
        EXPECT_TRUE(Untouched(buffer, c.expected.size(), buffer.size())) << Name(c.format);
    }
}

// --- 8-bit unpack ---

struct ByteUnpackCase
{
    PixelFormat format;
    Bytes element;
    uint8_t r, g, b, a;
};

TEST(PixelUnpackByte, ScalesEachComponentToEightBits)
{
    const float half = 0.5f, two = 2.0f, minusOne = -1.0f;
    // Wide components lose low bits and narrow ones scale by 256 / (2^n - 1), truncated, with the
    // maximum pinned to 255. Alpha 8 of 15 in PF_A4L4 gives 8 * 256 / 15 = 136. In the
    // shared-exponent row red is 0x30 in a nine-bit component, and 0x30 >> 1 gives 0x18. Luminance
    // is copied to red, green and blue, and a format without alpha yields 255. The 64-bit row
    // gives alpha 0, not 255, because that format does have alpha and its element loads as 0.
    const ByteUnpackCase cases[] = {
        {PF_R5G6B5, {0x00, 0x78}, 123, 0, 0, 255},  // 5-bit 15: 15 * 256 / 31
        {PF_R5G6B5, {0x00, 0xF0}, 247, 0, 0, 255},  // 5-bit 30
        {PF_R5G6B5, {0x00, 0xF8}, 255, 0, 0, 255},
        {PF_R5G6B5, {0x20, 0x00}, 0, 4, 0, 255},  // 6-bit 1: 256 / 63
        {PF_A1R5G5B5, {0x00, 0x80}, 0, 0, 0, 255},
        {PF_A1R5G5B5, {0xFF, 0x7F}, 255, 255, 255, 0},
        {PF_A4L4, {0x8F}, 255, 255, 255, 136},
        {PF_R3G3B2, {0xFF}, 255, 255, 255, 255},
        {PF_L16, {0x34, 0x12}, 0x12, 0x12, 0x12, 255},
        {PF_A8R8G8B8, {1, 2, 3, 4}, 3, 2, 1, 4},
        {PF_A2R10G10B10, {0xFF, 0x03, 0x00, 0xC0}, 0, 0, 255, 255},
        // The top byte of the X8 formats has a mask but no width: no component, alpha 255.
        {PF_X8R8G8B8, {1, 2, 3, 0xAB}, 3, 2, 1, 255},
        {PF_X8B8G8R8, {1, 2, 3, 0xFF}, 1, 2, 3, 255},
        // Nine-bit components under eight-bit masks; the exponent byte is not alpha.
        {PF_R9G9B9E5_SHAREDEXP, {0xAB, 0x10, 0x20, 0x30}, 0x18, 0x10, 0x08, 255},
        {PF_R32_UINT, {0x00, 0x00, 0x00, 0x80}, 0x80, 0, 0, 255},
        {PF_R8G8B8A8_SINT, {4, 3, 2, 1}, 1, 2, 3, 4},
        // Elements wider than four bytes load as 0.
        {PF_R16G16B16A16_UINT, {1, 2, 3, 4, 5, 6, 7, 8}, 0, 0, 0, 0},
        // Other layouts go through floats: 0 at or below 0, 255 from 1 up, else * 256.
        {PF_FLOAT32_RGBA,
         Concat(Concat(FloatBytes(half), FloatBytes(two)),
                Concat(FloatBytes(minusOne), FloatBytes(kNaN))),
         128, 255, 0, 0},
        {PF_SHORT_RGB, {0xFF, 0xFF, 0x00, 0x80, 0x00, 0x00}, 255, 128, 0, 255},
        {PF_BYTE_LA, {0x33, 0x66}, 51, 51, 51, 102},
        {PF_FLOAT16_R, {0x00, 0x38}, 128, 128, 128, 255},
        // Nothing to unpack: all four are 0.
        {PF_DXT1, {0xFF, 0xFF, 0xFF, 0xFF}, 0, 0, 0, 0},
    };
    for (const ByteUnpackCase& c : cases)
    {
        Bytes element = c.element;
        // The table row is const, so a copy is padded with zeros to the widest element size. No
        // row is longer than 16 bytes, so nothing is cut off.
        element.resize(16, 0);
        // Starting at 1 tells an output that was set to 0 from one that was left alone, which
        // matters for the PF_DXT1 row.
        uint8_t r = 1, g = 1, b = 1, a = 1;
        PixelUtil::unpackColour(&r, &g, &b, &a, c.format, element.data());
        // The int casts make a failure print numbers; uint8_t values would be printed as
        // characters.
        EXPECT_EQ(int(r), int(c.r)) << Name(c.format) << " red";
        EXPECT_EQ(int(g), int(c.g)) << Name(c.format) << " green";
        EXPECT_EQ(int(b), int(c.b)) << Name(c.format) << " blue";
        EXPECT_EQ(int(a), int(c.a)) << Name(c.format) << " alpha";
    }
}

// --- Floating-point unpack ---

struct FloatUnpackCase
{
    PixelFormat format;
    Bytes element;
    float r, g, b, a;
};

TEST(PixelUnpackFloat, ReadsEachLayoutsComponents)
{
    // Integer components divide by their maximum, so 0x80 reads as 128 / 255, not 0.5. For 32 bits
    // the difference vanishes in float precision and 0x80000000 reads as 0.5. Single-component
    // float layouts copy the value to red, green and blue, whereas PF_R8 leaves green and blue at
    // 0. The two-component float layouts return red again as blue. A missing alpha reads as 1,
    // even where the element is too wide to load and the colours are 0.
    const FloatUnpackCase cases[] = {
        {PF_L8, {0xFF}, 1, 1, 1, 1},
        {PF_A8, {0x80}, 0, 0, 0, 128.0f / 255.0f},
        {PF_R8, {0x40}, 64.0f / 255.0f, 0, 0, 1},
        {PF_RG8, {0x40, 0xFF}, 1, 64.0f / 255.0f, 0, 1},
        {PF_R5G6B5, {0x1F, 0x00}, 0, 0, 1, 1},
        {PF_R8G8B8, {0x00, 0x00, 0xFF}, 1, 0, 0, 1},  // red is the top byte
        {PF_X8R8G8B8, {0, 0, 0, 0xFF}, 0, 0, 0, 1},
        {PF_R32_UINT, {0xFF, 0xFF, 0xFF, 0xFF}, 1, 0, 0, 1},
        {PF_R32_UINT, {0x00, 0x00, 0x00, 0x80}, 0.5f, 0, 0, 1},
        {PF_R16G16B16_UINT, {1, 2, 3, 4, 5, 6}, 0, 0, 0, 1},
        {PF_BYTE_LA, {0x33, 0x66}, 0.2f, 0.2f, 0.2f, 0.4f},
        {PF_FLOAT32_GR, Concat(FloatBytes(0.25f), FloatBytes(0.75f)), 0.75f, 0.25f, 0.75f, 1},
        {PF_FLOAT32_R, FloatBytes(-3.0f), -3.0f, -3.0f, -3.0f, 1},
        {PF_FLOAT16_GR, {0x00, 0xC0, 0x00, 0x3C}, 1, -2, 1, 1},
        {PF_FLOAT16_RGB, {0x00, 0x3C, 0x00, 0xC0, 0x00, 0x38}, 1, -2, 0.5f, 1},
        {PF_DEPTH, {0x00, 0x38, 0xFF, 0xFF}, 0.5f, 0.5f, 0.5f, 1},
        {PF_SHORT_RGBA, {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}, 1, 0, 1, 0},
        {PF_SHORT_RGB, {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x12, 0x34}, 1, 0, 0, 1},
    };
    for (const FloatUnpackCase& c : cases)
    {
        Bytes element = c.element;
        element.resize(16, 0);
        // No row expects 9, so a component that is not written fails the comparison.
        ColourValue colour(9, 9, 9, 9);
        PixelUtil::unpackColour(&colour, c.format, element.data());
        EXPECT_TRUE(zorvane_test::SameColour(colour, c.r, c.g, c.b, c.a)) << Name(c.format);
    }
}

TEST(PixelUnpackFloat, LayoutsWithoutARuleLeaveTheOutputsAlone)
{
    // The collector has to exist before the loop, since the reports are raised while unpackColour
    // runs.
    zorvane_test::PixelReports reports;
    for (PixelFormat f : {PF_UNKNOWN, PF_DXT1, PF_ETC2_RGBA8})
    {
        const Bytes element(16, 0x55);
        // Unlike the 8-bit form, which sets the four outputs to 0, the float form must leave these
        // distinct start values as they are.
        float r = 0.1f, g = 0.2f, b = 0.3f, a = 0.4f;
        PixelUtil::unpackColour(&r, &g, &b, &a, f, element.data());
        EXPECT_TRUE(zorvane_test::SameColour(ColourValue(r, g, b, a), 0.1f, 0.2f, 0.3f, 0.4f))
            << Name(f);
    }
    EXPECT_TRUE(
        reports.take({"unpack from PF_UNKNOWN not implemented : PixelUtil::unpackColour",
                      "unpack from PF_DXT1 not implemented : PixelUtil::unpackColour",
                      "unpack from PF_ETC2_RGBA8 not implemented : PixelUtil::unpackColour"}));
}

TEST(PixelPackFloat, LayoutsWithoutARuleReportEveryCall)
{
    zorvane_test::PixelReports reports;
    // Sixteen bytes hold the widest element, because the loop below packs every uncompressed
    // format into this array.
    uint8_t out[16] = {};
    PixelUtil::packColour(ColourValue::White, PF_DXT1, out);
    // The cast again picks the 8-bit overload, so both pack forms are shown to report.
    PixelUtil::packColour(uint8_t(1), 2, 3, 4, PF_BC7_UNORM, out);
    uint8_t r, g, b, a;
    PixelUtil::unpackColour(&r, &g, &b, &a, PF_PVRTC_RGB2, out);
    EXPECT_TRUE(
        reports.take({"pack to PF_DXT1 not implementedPixelUtil::packColour",
                      "pack to PF_BC7_UNORM not implementedPixelUtil::packColour",
                      "unpack from PF_PVRTC_RGB2 not implemented : PixelUtil::unpackColour"}));

    // Layouts with a rule report nothing.
    for (int i = 0; i < 95; ++i)
    {
        const PixelFormat f = static_cast<PixelFormat>(i);
        // Skips the formats without a rule. Of 95 values, 26 are compressed and one is PF_UNKNOWN,
        // which leaves 68 that must stay silent.
        if (f == PF_UNKNOWN || PixelUtil::isCompressed(f))
            continue;
        PixelUtil::packColour(ColourValue::White, f, out);
        PixelUtil::unpackColour(&r, &g, &b, &a, f, out);
    }
    // An empty list means no reports since the previous take(), so this relies on that call having
    // consumed the first three.
    EXPECT_TRUE(reports.take({})) << "formats with pack and unpack rules";
}

TEST(PixelPackFloat, ReportsNameThisToolkitsSource)
{
    zorvane_test::PixelReports reports;
    uint8_t out[4] = {};
    PixelUtil::packColour(ColourValue::White, PF_DXT1, out);
    // An ASSERT, so that the test stops before indexing an empty list.
    ASSERT_EQ(reports.files().size(), 1u);
    const std::string& file = reports.files()[0];
    // The directory is searched for anywhere in the path, so the leading part may differ between
    // builds.
    EXPECT_NE(file.find("Framework/Image/"), std::string::npos) << file;
    EXPECT_EQ(file.compare(file.size() - 4, 4, ".cpp"), 0) << file;
}

// --- Half floats ---

TEST(PixelHalfFloat, EncodeTruncatesTowardZero)
{
    // Encoding drops the low 13 of the 23 fraction bits. The largest finite half is 65504, and
    // inputs up to just below 65536 fall back to it. Subnormals count in units of 2^-24, so 2^-15
    // is 512 units, 0x0200. A quiet NaN's fraction 0x400000 >> 13 is 0x200, hence 0x7E00. The
    // payload 1 would shift out to 0 and read as infinity, so the encoder must set a bit, giving
    // 0x7C01.
    const struct
    {
        // Held as bits so that NaN payloads can be written exactly and printed on failure.
        uint32_t floatBits;
        uint16_t half;
    } cases[] = {
        {Bits(1.0f), 0x3C00},
        {Bits(-2.0f), 0xC000},
        {Bits(65504.0f), 0x7BFF},
        {Bits(65519.0f), 0x7BFF},
        {Bits(65520.0f), 0x7BFF},  // would round to infinity
        {Bits(65536.0f), 0x7C00},
        {Bits(1e20f), 0x7C00},
        {Bits(-1e20f), 0xFC00},
        {Bits(1.00146484375f), 0x3C01},  // 1 + 1.5 ulp: rounding would give 0x3C02
        {Bits(0.0f), 0x0000},
        {Bits(-0.0f), 0x0000},
        {Bits(1e-10f), 0x0000},
        {Bits(-1e-10f), 0x0000},                 // far below the subnormals: the sign is dropped
        {Bits(-std::ldexp(1.0f, -25)), 0x8000},  // just below: a signed zero
        {Bits(std::ldexp(1.0f, -24)), 0x0001},
        {Bits(std::ldexp(1.0f, -15)), 0x0200},
        {Bits(std::ldexp(1.0f, -14)), 0x0400},
        {Bits(-std::ldexp(1023.0f, -24)), 0x83FF},
        {Bits(kInf), 0x7C00},
        {Bits(-kInf), 0xFC00},
        {0x7FC00000u, 0x7E00},  // quiet NaN keeps its fraction's top bits
        {0xFFC00000u, 0xFE00},
        {0x7F800001u, 0x7C01},  // a payload below the kept bits still gives a NaN
    };
    for (const auto& c : cases)
    {
        uint8_t out[2];
        PixelUtil::packColour(zorvane_test::FloatFromBits(c.floatBits), 0.0f, 0.0f, 0.0f,
                              PF_FLOAT16_R, out);
        // The low byte comes first in memory; the shift binds tighter than the bitwise or.
        EXPECT_EQ(int(out[0] | out[1] << 8), int(c.half))
            << std::hex << "float bits " << c.floatBits;
    }
}

TEST(PixelHalfFloat, DecodeIsExact)
{
    // Fraction bits move up by 13 and the exponent is rebased: 0x3555 is 1365 / 4096. The sign of
    // -0 survives here, although encoding drops it. The NaN 0xFC01 keeps its payload as 1 << 13,
    // or 0x2000.
    const struct
    {
        uint16_t half;
        uint32_t floatBits;
    } cases[] = {
        {0x0001, Bits(std::ldexp(1.0f, -24))},
        {0x03FF, Bits(std::ldexp(1023.0f, -24))},
        {0x8200, Bits(-std::ldexp(1.0f, -15))},
        {0x0400, Bits(std::ldexp(1.0f, -14))},
        {0x0000, 0x00000000u},
        {0x8000, 0x80000000u},
        {0x3555, Bits(0.333251953125f)},
        {0x7BFF, Bits(65504.0f)},
        {0xC000, Bits(-2.0f)},
        {0x7C00, Bits(kInf)},
        {0xFC00, Bits(-kInf)},
        {0x7E00, 0x7FC00000u},
        {0xFC01, 0xFF802000u},
    };
    for (const auto& c : cases)
    {
        const uint8_t in[2] = {uint8_t(c.half), uint8_t(c.half >> 8)};
        float r = 0, g = 0, b = 0, a = 0;
        PixelUtil::unpackColour(&r, &g, &b, &a, PF_FLOAT16_R, in);
        // Compared as bits because a NaN is unequal to itself and -0 equals +0 as floats.
        EXPECT_EQ(Bits(r), c.floatBits) << std::hex << "half " << c.half;
        EXPECT_EQ(a, 1.0f);
    }
}

// Decoding is exact and encoding an exactly representable value truncates nothing, so every
// finite half but -0 (which encodes as +0) comes back unchanged.
TEST(PixelHalfFloat, EveryFiniteHalfRoundTrips)
{
    // The counter is wider than 16 bits; a uint16_t would wrap after 0xFFFF and the loop would not
    // end.
    for (uint32_t h = 0; h <= 0xFFFF; ++h)
    {
        // Exponent bits all set mark infinity and NaN, 2048 patterns. With -0 also skipped, 63487
        // halves are tested.
        if ((h & 0x7C00) == 0x7C00 || h == 0x8000)
            continue;  // NaN and infinity are covered above; -0 encodes as +0
        const uint8_t in[2] = {uint8_t(h), uint8_t(h >> 8)};
        float r = 0, g = 0, b = 0, a = 0;
        PixelUtil::unpackColour(&r, &g, &b, &a, PF_FLOAT16_R, in);
        uint8_t out[2];
        PixelUtil::packColour(r, 0.0f, 0.0f, 0.0f, PF_FLOAT16_R, out);
        // An ASSERT ends the test at the first mismatch instead of repeating a failure thousands
        // of times.
        ASSERT_EQ(uint32_t(out[0] | out[1] << 8), h) << std::hex << "half " << h;
    }
}

}  // namespace
