// Views of pixel memory. A Box is a half-open three-dimensional integer extent; a PixelBox places
// such an extent in memory that its creator owns: a data pointer, a pixel format and the row and
// slice pitches of that memory, counted in elements. Element (x, y, z) of the memory lies at
// byte offset (x + y * rowPitch + z * slicePitch) * element size from data, and the box's first
// element is (left, top, front). A PixelBox never owns or checks the memory it describes;
// copies describe the same memory.
#pragma once

#include "ZorvaneBase/Framework/Image/APixelFormatTable.h"
#include "ZorvaneBase/Math/QorColourValue.h"
#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <cstddef>
#include <cstdint>

namespace qor
{

// Six unsigned coordinates; width = right - left, height = bottom - top, depth = back - front,
// in unsigned 32-bit arithmetic.
struct Box
{
    uint32_t left, top, right, bottom, front, back;

    uint32_t getWidth() const { return right - left; }
    uint32_t getHeight() const { return bottom - top; }
    uint32_t getDepth() const { return back - front; }
};

class ZORVANEBASE_EXPORT PixelBox : public Box
{
public:
    void* data;
    PixelFormat format;
    size_t rowPitch;    // elements from the start of one row to the start of the next
    size_t slicePitch;  // elements from the start of one slice to the start of the next

    // --- Construction ---
    // The extent (0, 0, 0) to (1, 1, 1) with no memory; callers assign the rest before use.
    PixelBox()
        : Box{0, 0, 1, 1, 0, 1}, data(nullptr), format(PF_UNKNOWN), rowPitch(1), slicePitch(1)
    {
    }
    // The extent over consecutive memory: rowPitch = width, slicePitch = width * height.
    PixelBox(const Box& extents, PixelFormat pixelFormat, void* pixelData)
        : Box(extents), data(pixelData), format(pixelFormat)
    {
        setConsecutive();
    }
    PixelBox(uint32_t width, uint32_t height, uint32_t depth, PixelFormat pixelFormat,
             void* pixelData)
        : Box{0, 0, width, height, 0, depth}, data(pixelData), format(pixelFormat)
    {
        setConsecutive();
    }

    // --- Layout ---
    // Rows and slices follow each other without gaps.
    bool isConsecutive() const
    {
        return rowPitch == getWidth() && slicePitch == size_t(getWidth()) * getHeight();
    }
    // PixelUtil::getMemorySize of the extent.
    size_t getConsecutiveSize() const;
    void setConsecutive()
    {
        rowPitch = getWidth();
        slicePitch = size_t(getWidth()) * getHeight();
    }
    // Elements between the end of one row of the box and the start of the next.
    size_t getRowSkip() const { return rowPitch - getWidth(); }
    // Elements between the end of one slice of the box and the start of the next.
    size_t getSliceSkip() const { return slicePitch - getHeight() * rowPitch; }
    // The element (left, top, front); null for a box without memory.
    void* getTopLeftFrontPixelPtr() const { return elementAt(left, top, front); }

    // --- Sub-volumes ---
    // The sub-box def of this box (in the same coordinates) as a box of its own with the extent
    // (0, 0, 0) to (width, height, depth) of def, the same pitches and data at def's first
    // element. A def reaching outside this box (or inverted) is reported and gives a box of
    // zero extent with null data. For a compressed format only the whole box can be taken.
    PixelBox getSubVolume(const Box& def) const;

    // --- Single pixels ---
    // Element coordinates of the memory at data (not relative to left, top, front), unchecked.
    // The colour starts as (1, 1, 1, 1) and the element is unpacked into it.
    ColourValue getColourAt(size_t x, size_t y, size_t z);
    void setColourAt(const ColourValue& colour, size_t x, size_t y, size_t z);

private:
    uint8_t* elementAt(size_t x, size_t y, size_t z) const
    {
        if (!data)
            return nullptr;
        return static_cast<uint8_t*>(data) +
               (x + y * rowPitch + z * slicePitch) * getPixelFormatInfo(format).elemBytes;
    }
};

}  // namespace qor
