// Whole-box operations of PixelUtil: format conversion and vertical flips.
//
// A conversion takes the cheapest road that applies: equal formats are block copies (one copy
// for consecutive boxes, else one per row), 38 common pairs of 8-bit layouts are byte shuffles
// without arithmetic (APixelSwizzle.h: vector kernels chosen at run time), and every other pair
// unpacks each element to floats and packs it again.
// Every road walks both boxes the same way: from their top-left-front element, row by row and
// slice by slice, each box by its own pitches, over the source's extent.
#include "ZorvaneBase/Framework/Image/APixelFormat.h"

#include "ZorvaneBase/Framework/Image/internal/APixelReport.h"
#include "ZorvaneBase/Framework/Image/internal/APixelSwizzle.h"

#include <cstring>

namespace qor
{

namespace
{

// --- Walking two boxes ---

// Calls rowFn(source row, destination row, width) for every row of the source's extent.
template <class RowFn>
void forEachRow(const PixelBox& src, size_t srcElemBytes, const PixelBox& dst, size_t dstElemBytes,
                RowFn rowFn)
{
    const size_t width = src.getWidth(), height = src.getHeight(), depth = src.getDepth();
    if (width == 0 || height == 0 || depth == 0)
        return;  // no elements: the boxes need not point at any memory
    const uint8_t* srcStart = static_cast<const uint8_t*>(src.getTopLeftFrontPixelPtr());
    uint8_t* dstStart = static_cast<uint8_t*>(dst.getTopLeftFrontPixelPtr());
    const size_t srcRow = src.rowPitch * srcElemBytes, dstRow = dst.rowPitch * dstElemBytes;
    const size_t srcSlice = src.slicePitch * srcElemBytes;
    const size_t dstSlice = dst.slicePitch * dstElemBytes;
    for (size_t z = 0; z < depth; ++z)
    {
        const uint8_t* s = srcStart + z * srcSlice;
        uint8_t* d = dstStart + z * dstSlice;
        for (size_t y = 0; y < height; ++y, s += srcRow, d += dstRow)
            rowFn(s, d, width);
    }
}

// --- Direct paths ---

// Converts with the row function of a direct path. Consecutive boxes of the same row length and
// height place every element at the same index on both sides: one long row.
void convertDirect(swizzle::RowFn row, const PixelBox& src, const PixelBox& dst)
{
    const size_t srcBytes = PixelUtil::getNumElemBytes(src.format);
    const size_t dstBytes = PixelUtil::getNumElemBytes(dst.format);
    if (src.isConsecutive() && dst.isConsecutive() && src.getWidth() == dst.getWidth() &&
        src.getHeight() == dst.getHeight())
    {
        const size_t count = size_t(src.getWidth()) * src.getHeight() * src.getDepth();
        if (count != 0)
            row(static_cast<const uint8_t*>(src.getTopLeftFrontPixelPtr()),
                static_cast<uint8_t*>(dst.getTopLeftFrontPixelPtr()), count);
        return;
    }
    forEachRow(src, srcBytes, dst, dstBytes, row);
}

// --- Other roads ---

// One block of bytes from the first element of src to the first element of dst; an empty
// block touches neither box, which need not point at any memory then.
void copyBlock(const PixelBox& src, const PixelBox& dst, size_t bytes)
{
    if (bytes != 0)
        std::memcpy(dst.getTopLeftFrontPixelPtr(), src.getTopLeftFrontPixelPtr(), bytes);
}

void copyBoxes(const PixelBox& src, const PixelBox& dst)
{
    const size_t elemBytes = PixelUtil::getNumElemBytes(src.format);
    if (elemBytes == 0)
        return;  // no elements to copy
    if (src.isConsecutive() && dst.isConsecutive())
    {
        copyBlock(src, dst, src.getConsecutiveSize());
        return;
    }
    forEachRow(src, elemBytes, dst, elemBytes,
               [elemBytes](const uint8_t* s, uint8_t* d, size_t width) {
                   std::memcpy(d, s, width * elemBytes);
               });
}

void convertGeneric(const PixelBox& src, const PixelBox& dst)
{
    const size_t srcBytes = PixelUtil::getNumElemBytes(src.format);
    const size_t dstBytes = PixelUtil::getNumElemBytes(dst.format);
    const PixelFormat srcFormat = src.format, dstFormat = dst.format;
    // Carried from element to element, as an unpack may leave some of them unwritten.
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
    forEachRow(src, srcBytes, dst, dstBytes, [&](const uint8_t* s, uint8_t* d, size_t width) {
        for (size_t x = 0; x < width; ++x, s += srcBytes, d += dstBytes)
        {
            PixelUtil::unpackColour(&r, &g, &b, &a, srcFormat, s);
            PixelUtil::packColour(r, g, b, a, dstFormat, d);
        }
    });
}

PixelFormat withAlphaByte(PixelFormat x8)
{
    return x8 == PF_X8R8G8B8 ? PF_A8R8G8B8 : PF_A8B8G8R8;
}

bool isX8(PixelFormat format)
{
    return format == PF_X8R8G8B8 || format == PF_X8B8G8R8;
}

bool isUnknown(PixelFormat format)
{
    return &getPixelFormatInfo(format) == &PixelFormatTable[PF_UNKNOWN];
}

}  // namespace

// --- Conversion ---

void PixelUtil::bulkPixelConversion(const PixelBox& src, const PixelBox& dst)
{
    if (isCompressed(src.format) || isCompressed(dst.format))
    {
        if (src.format == dst.format)
        {
            copyBlock(src, dst, src.getConsecutiveSize());
            return;
        }
        // Nothing can be read from or written to a compressed side: report once and leave
        // the destination as it is.
        QOR_PIXEL_REPORT("This method can not be used to compress or decompress images "
                         "PixelUtil::bulkPixelConversion");
        return;
    }

    if (src.format == dst.format)
    {
        copyBoxes(src, dst);
        return;
    }

    // A layout without elements has nothing to unpack or pack: report it once, not per
    // element, and leave the destination as it is.
    if (isUnknown(src.format))
    {
        QOR_PIXEL_REPORT("unpack from " + getFormatName(src.format) +
                         " not implemented : PixelUtil::unpackColour");
        return;
    }
    if (isUnknown(dst.format))
    {
        QOR_PIXEL_REPORT("pack to " + getFormatName(dst.format) + " not implemented" +
                         "PixelUtil::packColour");
        return;
    }

    // The X8 formats are their A8 twins with the fourth byte ignored on reading and set from
    // alpha on writing.
    if (isX8(dst.format))
    {
        PixelBox relabelled = dst;
        relabelled.format = withAlphaByte(dst.format);
        bulkPixelConversion(src, relabelled);
        return;
    }
    if (isX8(src.format) && !hasAlpha(dst.format))
    {
        PixelBox relabelled = src;
        relabelled.format = withAlphaByte(src.format);
        bulkPixelConversion(relabelled, dst);
        return;
    }

    if (const swizzle::RowFn row = swizzle::findDirectRow(src.format, dst.format))
    {
        convertDirect(row, src, dst);
        return;
    }
    convertGeneric(src, dst);
}

void PixelUtil::bulkPixelConversion(const void* src, PixelFormat srcFormat, void* dest,
                                    PixelFormat dstFormat, uint32_t count)
{
    // The source memory is only read.
    PixelBox srcBox(count, 1, 1, srcFormat, const_cast<void*>(src));
    PixelBox dstBox(count, 1, 1, dstFormat, dest);
    bulkPixelConversion(srcBox, dstBox);
}

// --- Flip ---

void PixelUtil::bulkPixelVerticalFlip(const PixelBox& box)
{
    if (isCompressed(box.format))
    {
        // Without elements there are no rows to move.
        QOR_PIXEL_REPORT("This method can not be used for compressed formats : "
                         "PixelUtil::bulkPixelVerticalFlip");
        return;
    }
    const size_t elemBytes = getNumElemBytes(box.format);
    const size_t rowBytes = box.getWidth() * elemBytes;
    const size_t height = box.getHeight();
    if (rowBytes == 0 || height < 2 || box.getDepth() == 0)
        return;
    const swizzle::SwapFn swapRows = swizzle::findRowSwap();
    const size_t rowStep = box.rowPitch * elemBytes;
    const size_t sliceStep = box.slicePitch * elemBytes;
    uint8_t* slice = static_cast<uint8_t*>(box.getTopLeftFrontPixelPtr());
    for (uint32_t z = box.front; z < box.back; ++z, slice += sliceStep)
    {
        uint8_t* first = slice;
        uint8_t* last = slice + (height - 1) * rowStep;
        for (size_t i = 0; i < height / 2; ++i, first += rowStep, last -= rowStep)
            swapRows(first, last, rowBytes);
    }
}

}  // namespace qor
