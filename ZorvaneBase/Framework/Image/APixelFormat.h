// The pixel-format toolkit: questions about a layout (element size, flags, component bit layout,
// names, the memory an extent needs, related formats), packing a colour into one element and
// unpacking it again, and converting or flipping whole PixelBoxes.
//
//     std::vector<uint8_t> rgba(w * h * 4);
//     qor::PixelUtil::bulkPixelConversion(qor::PixelBox(w, h, 1, qor::PF_B8G8R8, bits),
//                                         qor::PixelBox(w, h, 1, qor::PF_A8B8G8R8, rgba.data()));
//
// Violated preconditions are reported through Zorvane::AAssert and the operation carries on.
// Memory is never checked: every element a box describes must be valid memory, both boxes of a
// conversion must have the same extent and their memory must not overlap.
#pragma once

#include "ZorvaneBase/Framework/Image/APixelBox.h"
#include "ZorvaneBase/Framework/Image/APixelFormatTable.h"
#include "ZorvaneBase/Math/QorColourValue.h"
#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qor
{

class ZORVANEBASE_EXPORT PixelUtil
{
public:
    // --- Element size and flags ---
    static size_t getNumElemBytes(PixelFormat format)
    {
        return getPixelFormatInfo(format).elemBytes;
    }
    static size_t getNumElemBits(PixelFormat format) { return getNumElemBytes(format) * 8; }
    // Bytes needed for the extent, computed in 64 bits. Compressed formats count whole blocks
    // (or their minimum sizes), some per slice.
    static size_t getMemorySize(uint32_t width, uint32_t height, uint32_t depth,
                                PixelFormat format);
    static uint32_t getFlags(PixelFormat format) { return getPixelFormatInfo(format).flags; }
    static bool hasAlpha(PixelFormat format) { return (getFlags(format) & PXF_HAS_ALPHA) != 0; }
    static bool isFloatingPoint(PixelFormat format)
    {
        return (getFlags(format) & PXF_FLOATING_POINT) != 0;
    }
    static bool isCompressed(PixelFormat format)
    {
        return (getFlags(format) & PXF_COMPRESSED) != 0;
    }
    static bool isDepth(PixelFormat format) { return (getFlags(format) & PXF_DEPTH) != 0; }
    static bool isNativeEndian(PixelFormat format)
    {
        return (getFlags(format) & PXF_NATIVE_ENDIAN) != 0;
    }
    static bool isLuminance(PixelFormat format) { return (getFlags(format) & PXF_LUMINANCE) != 0; }
    static bool isInteger(PixelFormat format) { return (getFlags(format) & PXF_INTEGER) != 0; }
    // Pixels of the format can be read and written one by one: known, not compressed, not depth.
    static bool isAccessible(PixelFormat format)
    {
        return &getPixelFormatInfo(format) != &PixelFormatTable[PF_UNKNOWN] &&
               (getFlags(format) & (PXF_COMPRESSED | PXF_DEPTH)) == 0;
    }
    // Whether a compressed format can hold the extent (whole 4x4 blocks, one slice, for the
    // DXT and BC families); always true for uncompressed formats.
    static bool isValidExtent(size_t width, size_t height, size_t depth, PixelFormat format);

    // --- Components (red, green, blue, alpha) ---
    static void getBitDepths(PixelFormat format, int rgba[4]);
    static void getBitMasks(PixelFormat format, uint64_t rgba[4]);
    static void getBitShifts(PixelFormat format, unsigned char rgba[4]);
    static PixelComponentType getComponentType(PixelFormat format)
    {
        return static_cast<PixelComponentType>(getPixelFormatInfo(format).componentType);
    }
    static size_t getComponentCount(PixelFormat format)
    {
        return getPixelFormatInfo(format).componentCount;
    }

    // --- Names ---
    static std::string getFormatName(PixelFormat format) { return getPixelFormatInfo(format).name; }
    // The first format named exactly name (upper-cased first unless caseSensitive), skipping
    // the formats that are not accessible when onlyAccessible is set; PF_UNKNOWN if none.
    static PixelFormat getFormatFromName(const std::string& name, bool accessibleOnly,
                                         bool caseSensitive);
    // The quoted names joined by " | ", longest first (equal lengths: higher value first), so a
    // grammar built from it tries a name before any shorter name that is its prefix.
    static std::string getBNFExpressionOfPixelFormats(bool accessibleOnly);
    // The format of the same family at another integer (16/32) or float (16/32) bit depth; the
    // integer depth is tried first, then the float depth, else the format itself.
    static PixelFormat getFormatForBitDepths(PixelFormat format, unsigned short integerBits,
                                             unsigned short floatBits);

    // --- One element ---
    // Floating-point pack: components clamped to [0, 1] for integer layouts, stored unclamped
    // for float layouts.
    static void packColour(const ColourValue& colour, PixelFormat pf, void* dest)
    {
        packColour(colour.r, colour.g, colour.b, colour.a, pf, dest);
    }
    static void packColour(float r, float g, float b, float a, PixelFormat pf, void* dest);
    static void packColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a, PixelFormat pf, void* dest);
    // Unpacks all four members (or none, for a layout without an unpack rule).
    static void unpackColour(ColourValue* colour, PixelFormat pf, const void* src)
    {
        unpackColour(&colour->r, &colour->g, &colour->b, &colour->a, pf, src);
    }
    static void unpackColour(float* r, float* g, float* b, float* a, PixelFormat pf,
                             const void* src);
    static void unpackColour(uint8_t* r, uint8_t* g, uint8_t* b, uint8_t* a, PixelFormat pf,
                             const void* src);

    // --- Whole boxes ---
    // Converts every element of src into dst's format; both boxes have src's extent.
    static void bulkPixelConversion(const PixelBox& src, const PixelBox& dst);
    // The same for count consecutive elements.
    static void bulkPixelConversion(const void* src, PixelFormat srcFormat, void* dest,
                                    PixelFormat dstFormat, uint32_t count);
    // Reverses the order of the rows in every slice of the box, in place.
    static void bulkPixelVerticalFlip(const PixelBox& box);
};

}  // namespace qor
