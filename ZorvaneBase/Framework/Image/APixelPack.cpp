// Packing one colour into one pixel element and unpacking it again, in floating-point and 8-bit
// forms, with the half-float codec of the FLOAT16 layouts.
//
// Elements of PXF_NATIVE_ENDIAN layouts are little-endian integers of 1 to 4 bytes, loaded and
// stored byte by byte; each component sits under its mask at its shift. Other layouts have a
// fixed memory form of bytes, 16-bit values, halves or floats, also little-endian.
#include "ZorvaneBase/Framework/Image/APixelFormat.h"

#include "ZorvaneBase/Framework/Image/internal/APixelReport.h"

#include <cmath>
#include <cstring>

namespace qor
{

namespace
{

// --- Memory forms ---

uint32_t loadElement(const uint8_t* p, size_t bytes)
{
    switch (bytes)
    {
    case 1: return p[0];
    case 2: return uint32_t(p[0]) | uint32_t(p[1]) << 8;
    case 3: return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    case 4:
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    default: return 0;  // wider elements are not held in one integer
    }
}

void storeElement(uint8_t* p, size_t bytes, uint32_t value)
{
    if (bytes < 1 || bytes > 4)
        return;
    for (size_t i = 0; i < bytes; ++i)
        p[i] = uint8_t(value >> (8 * i));
}

uint16_t load16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

void store16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

float loadFloat(const uint8_t* p)
{
    const uint32_t bits = loadElement(p, 4);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

void storeFloat(uint8_t* p, float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    storeElement(p, 4, bits);
}

// --- Half floats ---

// Float to binary16, truncating toward zero: magnitudes below the smallest half subnormal lose
// their sign, magnitudes of 65536 and more become infinity.
uint16_t encodeHalf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const uint32_t s = (bits >> 16) & 0x8000u;
    const int e = int((bits >> 23) & 0xFFu);
    const uint32_t m = bits & 0x7FFFFFu;

    if (e <= 101)
        return 0;
    if (e <= 112)
        return uint16_t(s | ((m | 0x800000u) >> (126 - e)));
    if (e <= 142)
        return uint16_t(s | uint32_t(e - 112) << 10 | m >> 13);
    if (e <= 254 || m == 0)
        return uint16_t(s | 0x7C00u);
    const uint32_t fraction = m >> 13;
    return uint16_t(s | 0x7C00u | (fraction != 0 ? fraction : 1u));
}

// binary16 to float, exactly.
float decodeHalf(uint16_t half)
{
    const uint32_t s = uint32_t(half & 0x8000u) << 16;
    uint32_t e = (half >> 10) & 0x1Fu;
    uint32_t m = half & 0x3FFu;
    uint32_t bits;
    if (e == 0)
    {
        if (m == 0)
            bits = s;
        else
        {
            // Subnormal: shift the fraction up until its leading bit becomes the implicit one.
            e = 113;
            while ((m & 0x400u) == 0)
            {
                m <<= 1;
                --e;
            }
            bits = s | e << 23 | (m & 0x3FFu) << 13;
        }
    }
    else if (e == 31)
        bits = s | 0x7F800000u | m << 13;
    else
        bits = s | (e + 112) << 23 | m << 13;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// --- Component scaling ---

// 2^n - 1 for n up to 32, without overflow.
uint32_t maxOfWidth(unsigned n)
{
    return uint32_t((uint64_t(1) << n) - 1);
}

// A value in [0, 1] as an integer of n bits: 0 for value <= 0 or NaN, 2^n - 1 for value >= 1,
// else value * 2^n (single precision) truncated.
uint32_t floatToWidth(float value, unsigned n)
{
    if (n == 0 || !(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return maxOfWidth(n);
    const float scaled = value * float(uint64_t(1) << n);
    return uint32_t(uint64_t(scaled));
}

// An 8-bit value as an integer of n bits.
uint32_t byteToWidth(uint8_t b, unsigned n)
{
    if (n < 8)
        return b >> (8 - n);
    if (n == 8)
        return b;
    if (b == 0)
        return 0;
    if (b == 255)
        return maxOfWidth(n);
    return uint32_t((uint64_t(b) << n) / 255u);
}

// An integer of n bits as an 8-bit value. Rounding up at 256 rather than 255 is part of the
// format: a 5-bit 15 gives 123. A width of 0 holds no component and gives 0.
uint8_t widthToByte(uint32_t raw, unsigned n)
{
    if (n > 8)
        return uint8_t(raw >> (n - 8));
    if (n == 8)
        return uint8_t(raw);
    if (n == 0 || raw == 0)
        return 0;
    const uint32_t max = maxOfWidth(n);
    if (raw == max)
        return 255;
    return uint8_t((uint64_t(raw) * 256u) / max);
}

// The component's raw value: (element AND mask) shifted down, kept to 32 bits.
uint32_t rawComponent(uint32_t element, const PixelFormatInfo& info, int c)
{
    const unsigned shift = info.bitShifts[c];
    if (shift >= 32)
        return 0;
    return uint32_t((element & info.bitMasks[c]) >> shift);
}

// The component integer placed under its mask; shifts of 32 or more place nothing.
uint32_t placeComponent(uint32_t value, const PixelFormatInfo& info, int c)
{
    const unsigned shift = info.bitShifts[c];
    if (shift >= 32)
        return 0;
    return (value << shift) & uint32_t(info.bitMasks[c]);
}

// value in [0, 1] as an integer of [0, max] by value * (max + 1) truncated; NaN gives 0.
uint32_t unitToInteger(float value, float scale, uint32_t max)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return max;
    return uint32_t(value * scale);
}

uint8_t unitToByte(float value)
{
    return uint8_t(unitToInteger(value, 256.0f, 255));
}

uint16_t unitToShort(float value)
{
    return uint16_t(unitToInteger(value, 65536.0f, 65535));
}

}  // namespace

// --- Floating-point pack ---

void PixelUtil::packColour(float r, float g, float b, float a, PixelFormat pf, void* dest)
{
    const PixelFormatInfo& info = getPixelFormatInfo(pf);
    uint8_t* d = static_cast<uint8_t*>(dest);
    if (info.flags & PXF_NATIVE_ENDIAN)
    {
        const float rgba[4] = {r, g, b, a};
        uint32_t value = 0;
        for (int c = 0; c < 4; ++c)
            value |= placeComponent(floatToWidth(rgba[c], info.bitDepths[c]), info, c);
        storeElement(d, info.elemBytes, value);
        return;
    }
    switch (pf)
    {
    case PF_BYTE_LA:
        d[0] = unitToByte(r);
        d[1] = unitToByte(a);
        return;
    case PF_SHORT_RGBA: store16(d + 6, unitToShort(a)); [[fallthrough]];
    case PF_SHORT_RGB:
        store16(d, unitToShort(r));
        store16(d + 2, unitToShort(g));
        store16(d + 4, unitToShort(b));
        return;
    case PF_FLOAT16_R:
    case PF_DEPTH: store16(d, encodeHalf(r)); return;
    case PF_FLOAT16_GR:
        store16(d, encodeHalf(g));
        store16(d + 2, encodeHalf(r));
        return;
    case PF_FLOAT16_RGBA: store16(d + 6, encodeHalf(a)); [[fallthrough]];
    case PF_FLOAT16_RGB:
        store16(d, encodeHalf(r));
        store16(d + 2, encodeHalf(g));
        store16(d + 4, encodeHalf(b));
        return;
    case PF_FLOAT32_R: storeFloat(d, r); return;
    case PF_FLOAT32_GR:
        storeFloat(d, g);
        storeFloat(d + 4, r);
        return;
    case PF_FLOAT32_RGBA: storeFloat(d + 12, a); [[fallthrough]];
    case PF_FLOAT32_RGB:
        storeFloat(d, r);
        storeFloat(d + 4, g);
        storeFloat(d + 8, b);
        return;
    default:
        QOR_PIXEL_REPORT("pack to " + getFormatName(pf) + " not implemented" +
                         "PixelUtil::packColour");
        return;
    }
}

// --- 8-bit pack ---

void PixelUtil::packColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a, PixelFormat pf, void* dest)
{
    const PixelFormatInfo& info = getPixelFormatInfo(pf);
    if (!(info.flags & PXF_NATIVE_ENDIAN))
    {
        packColour(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f, pf,
                   dest);
        return;
    }
    const uint8_t rgba[4] = {r, g, b, a};
    uint32_t value = 0;
    for (int c = 0; c < 4; ++c)
        value |= placeComponent(byteToWidth(rgba[c], info.bitDepths[c]), info, c);
    storeElement(static_cast<uint8_t*>(dest), info.elemBytes, value);
}

// --- Floating-point unpack ---

void PixelUtil::unpackColour(float* r, float* g, float* b, float* a, PixelFormat pf,
                             const void* src)
{
    const PixelFormatInfo& info = getPixelFormatInfo(pf);
    const uint8_t* s = static_cast<const uint8_t*>(src);
    if (info.flags & PXF_NATIVE_ENDIAN)
    {
        const uint32_t element = loadElement(s, info.elemBytes);
        float rgba[4];
        for (int c = 0; c < 4; ++c)
        {
            const unsigned n = info.bitDepths[c];
            rgba[c] = n == 0 ? 0.0f : float(rawComponent(element, info, c)) / float(maxOfWidth(n));
        }
        if (info.flags & PXF_LUMINANCE)
            rgba[1] = rgba[2] = rgba[0];
        *r = rgba[0];
        *g = rgba[1];
        *b = rgba[2];
        *a = (info.flags & PXF_HAS_ALPHA) ? rgba[3] : 1.0f;
        return;
    }
    switch (pf)
    {
    case PF_BYTE_LA:
        *r = *g = *b = float(s[0]) / 255.0f;
        *a = float(s[1]) / 255.0f;
        return;
    case PF_FLOAT16_R:
    case PF_DEPTH:
        *r = *g = *b = decodeHalf(load16(s));
        *a = 1.0f;
        return;
    case PF_FLOAT16_GR:
        *g = decodeHalf(load16(s));
        *r = *b = decodeHalf(load16(s + 2));
        *a = 1.0f;
        return;
    case PF_FLOAT16_RGB:
    case PF_FLOAT16_RGBA:
        *r = decodeHalf(load16(s));
        *g = decodeHalf(load16(s + 2));
        *b = decodeHalf(load16(s + 4));
        *a = pf == PF_FLOAT16_RGBA ? decodeHalf(load16(s + 6)) : 1.0f;
        return;
    case PF_FLOAT32_R:
        *r = *g = *b = loadFloat(s);
        *a = 1.0f;
        return;
    case PF_FLOAT32_GR:
        *g = loadFloat(s);
        *r = *b = loadFloat(s + 4);
        *a = 1.0f;
        return;
    case PF_FLOAT32_RGB:
    case PF_FLOAT32_RGBA:
        *r = loadFloat(s);
        *g = loadFloat(s + 4);
        *b = loadFloat(s + 8);
        *a = pf == PF_FLOAT32_RGBA ? loadFloat(s + 12) : 1.0f;
        return;
    case PF_SHORT_RGB:
    case PF_SHORT_RGBA:
        *r = float(load16(s)) / 65535.0f;
        *g = float(load16(s + 2)) / 65535.0f;
        *b = float(load16(s + 4)) / 65535.0f;
        *a = pf == PF_SHORT_RGBA ? float(load16(s + 6)) / 65535.0f : 1.0f;
        return;
    default:
        QOR_PIXEL_REPORT("unpack from " + getFormatName(pf) +
                         " not implemented : PixelUtil::unpackColour");
        return;
    }
}

// --- 8-bit unpack ---

void PixelUtil::unpackColour(uint8_t* r, uint8_t* g, uint8_t* b, uint8_t* a, PixelFormat pf,
                             const void* src)
{
    const PixelFormatInfo& info = getPixelFormatInfo(pf);
    if (info.flags & PXF_NATIVE_ENDIAN)
    {
        const uint32_t element = loadElement(static_cast<const uint8_t*>(src), info.elemBytes);
        uint8_t rgba[4];
        for (int c = 0; c < 4; ++c)
            rgba[c] = widthToByte(rawComponent(element, info, c), info.bitDepths[c]);
        if (info.flags & PXF_LUMINANCE)
            rgba[1] = rgba[2] = rgba[0];
        *r = rgba[0];
        *g = rgba[1];
        *b = rgba[2];
        *a = (info.flags & PXF_HAS_ALPHA) ? rgba[3] : 255;
        return;
    }
    float rgba[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    unpackColour(&rgba[0], &rgba[1], &rgba[2], &rgba[3], pf, src);
    *r = unitToByte(rgba[0]);
    *g = unitToByte(rgba[1]);
    *b = unitToByte(rgba[2]);
    *a = unitToByte(rgba[3]);
}

}  // namespace qor
