// An RGBA colour of four single-precision components, nominally 0 to 1. Values outside that
// range survive construction and arithmetic until saturate() clamps them. Colours convert to
// and from packed 32-bit words in four byte orders (RGBA, ARGB, BGRA, ABGR, named from the most
// significant byte down) and to and from hue, saturation and brightness (exchanged as doubles).
// The pixel toolkit reads and writes pixels through it.
#pragma once

#include "ZorvaneBase/Math/QorMath.h"
#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <type_traits>

namespace qor
{

class ZORVANEBASE_EXPORT ColourValue
{
public:
    float r, g, b, a;

    // --- Construction ---
    // Every argument defaults to 1, so ColourValue() is opaque white.
    constexpr ColourValue(float red = 1.0f, float green = 1.0f, float blue = 1.0f,
                          float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha)
    {
    }
    // From a word 0xRRGGBB (the top byte is ignored); alpha is 1.
    constexpr ColourValue(int rgb)
        : r(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f),
          g(static_cast<float>((rgb >> 8) & 0xFF) / 255.0f),
          b(static_cast<float>(rgb & 0xFF) / 255.0f),
          a(1.0f)
    {
    }

    // --- Access ---
    // The components r, g, b, a as an array of four floats.
    float* ptr() { return &r; }
    const float* ptr() const { return &r; }
    // Component i (0 = r ... 3 = a); the index is not validated.
    float operator[](size_t i) const { return this->*kComponents[i]; }
    float& operator[](size_t i) { return this->*kComponents[i]; }

    // --- Comparison (exact; NaN compares unequal) ---
    bool operator==(const ColourValue& c) const
    {
        return r == c.r && g == c.g && b == c.b && a == c.a;
    }
    bool operator!=(const ColourValue& c) const { return !(*this == c); }

    // --- Arithmetic (component-wise, alpha included) ---
    ColourValue operator+(const ColourValue& c) const
    {
        return ColourValue(r + c.r, g + c.g, b + c.b, a + c.a);
    }
    ColourValue operator-(const ColourValue& c) const
    {
        return ColourValue(r - c.r, g - c.g, b - c.b, a - c.a);
    }
    ColourValue operator*(const ColourValue& c) const
    {
        return ColourValue(r * c.r, g * c.g, b * c.b, a * c.a);
    }
    ColourValue operator/(const ColourValue& c) const
    {
        return ColourValue(r / c.r, g / c.g, b / c.b, a / c.a);
    }
    ColourValue operator*(float s) const { return ColourValue(r * s, g * s, b * s, a * s); }
    // Multiplies by the single-precision reciprocal: one rounding more than a true division.
    ColourValue operator/(float s) const
    {
        const float inv = 1.0f / s;
        return ColourValue(r * inv, g * inv, b * inv, a * inv);
    }

    ColourValue& operator+=(const ColourValue& c)
    {
        r += c.r;
        g += c.g;
        b += c.b;
        a += c.a;
        return *this;
    }
    ColourValue& operator-=(const ColourValue& c)
    {
        r -= c.r;
        g -= c.g;
        b -= c.b;
        a -= c.a;
        return *this;
    }
    ColourValue& operator*=(float s)
    {
        r *= s;
        g *= s;
        b *= s;
        a *= s;
        return *this;
    }
    ColourValue& operator/=(float s)
    {
        const float inv = 1.0f / s;
        r *= inv;
        g *= inv;
        b *= inv;
        a *= inv;
        return *this;
    }

    // --- Clamping ---
    // Each component below 0 becomes 0, above 1 becomes 1; NaN stays.
    void saturate()
    {
        r = Math::saturate(r);
        g = Math::saturate(g);
        b = Math::saturate(b);
        a = Math::saturate(a);
    }
    ColourValue saturateCopy() const
    {
        ColourValue c = *this;
        c.saturate();
        return c;
    }

    // --- Packed words ---
    // Each component becomes the low byte of trunc(c * 255.0f): no rounding, no clamping, so
    // 0.5 gives 127, 1.5 gives 126 and -0.5 gives 129. NaN, or a product beyond the int range,
    // gives 0.
    unsigned int getAsRGBA() const
    {
        return (packByte(r) << 24) | (packByte(g) << 16) | (packByte(b) << 8) | packByte(a);
    }
    unsigned int getAsARGB() const
    {
        return (packByte(a) << 24) | (packByte(r) << 16) | (packByte(g) << 8) | packByte(b);
    }
    unsigned int getAsBGRA() const
    {
        return (packByte(b) << 24) | (packByte(g) << 16) | (packByte(r) << 8) | packByte(a);
    }
    unsigned int getAsABGR() const
    {
        return (packByte(a) << 24) | (packByte(b) << 16) | (packByte(g) << 8) | packByte(r);
    }

    // Each byte divided by 255.0f; all four components are written.
    void setAsRGBA(unsigned int val)
    {
        r = unpackByte(val >> 24);
        g = unpackByte(val >> 16);
        b = unpackByte(val >> 8);
        a = unpackByte(val);
    }
    void setAsARGB(unsigned int val)
    {
        a = unpackByte(val >> 24);
        r = unpackByte(val >> 16);
        g = unpackByte(val >> 8);
        b = unpackByte(val);
    }
    void setAsBGRA(unsigned int val)
    {
        b = unpackByte(val >> 24);
        g = unpackByte(val >> 16);
        r = unpackByte(val >> 8);
        a = unpackByte(val);
    }
    void setAsABGR(unsigned int val)
    {
        a = unpackByte(val >> 24);
        b = unpackByte(val >> 16);
        g = unpackByte(val >> 8);
        r = unpackByte(val);
    }

    // --- Hue, saturation, brightness ---
    // Writes the hue (0 to 1), saturation and brightness of r, g, b into each non-null pointer.
    void getHSB(double* hue, double* saturation, double* brightness) const;
    // Sets r, g, b from hue (wrapped into 0 ... 1; a non-finite hue counts as 0), saturation
    // and brightness (both clamped to 0 ... 1). Alpha is left as it is.
    void setHSB(double hue, double saturation, double brightness);

    // --- Constants ---
    static const ColourValue ZERO;
    static const ColourValue Black;
    static const ColourValue White;
    static const ColourValue Red;
    static const ColourValue Green;
    static const ColourValue Blue;

private:
    // The low byte of trunc(c * 255.0f), with NaN and out-of-range products as 0. The product
    // is selected before the conversion so the conversion itself is always defined. One test
    // of |p| suffices: it also drops -2^31, whose low byte is 0 anyway.
    static unsigned int packByte(float c)
    {
        const float p = c * 255.0f;
        const float q = std::fabs(p) < 2147483648.0f ? p : 0.0f;
        return static_cast<unsigned int>(static_cast<int>(q)) & 0xFFu;
    }
    static float unpackByte(unsigned int v) { return static_cast<float>(v & 0xFFu) / 255.0f; }

    // Component addresses for operator[]: well-defined indexing without pointer arithmetic
    // across members.
    static constexpr float ColourValue::*kComponents[4] = {&ColourValue::r, &ColourValue::g,
                                                           &ColourValue::b, &ColourValue::a};
};

inline constexpr ColourValue ColourValue::ZERO{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr ColourValue ColourValue::Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr ColourValue ColourValue::White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr ColourValue ColourValue::Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr ColourValue ColourValue::Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr ColourValue ColourValue::Blue{0.0f, 0.0f, 1.0f, 1.0f};

static_assert(std::is_standard_layout<ColourValue>::value, "ColourValue must be standard layout");
static_assert(std::is_trivially_copyable<ColourValue>::value,
              "ColourValue must be trivially copyable");
static_assert(sizeof(ColourValue) == 4 * sizeof(float),
              "ColourValue components must be contiguous");

// "ColourValue(r, g, b, a)" with the stream's own formatting.
ZORVANEBASE_EXPORT std::ostream& operator<<(std::ostream& o, const ColourValue& c);

}  // namespace qor
