// PixelBox members that need the toolkit: sizes, sub-volumes and single pixels.
#include "ZorvaneBase/Framework/Image/APixelBox.h"

#include "ZorvaneBase/Framework/Image/APixelFormat.h"
#include "ZorvaneBase/Framework/Image/internal/APixelReport.h"

namespace qor
{

size_t PixelBox::getConsecutiveSize() const
{
    return PixelUtil::getMemorySize(getWidth(), getHeight(), getDepth(), format);
}

PixelBox PixelBox::getSubVolume(const Box& def) const
{
    if (PixelUtil::isCompressed(format))
    {
        if (def.left == left && def.top == top && def.front == front && def.right == right &&
            def.bottom == bottom && def.back == back)
            return *this;
        QOR_PIXEL_REPORT(
            "Cannot return subvolume of compressed PixelBuffer : PixelBox::getSubVolume");
    }

    // An inverted def (right < left, ...) would have a wrapped extent: out of range as well.
    const bool inside = def.left >= left && def.top >= top && def.front >= front &&
                        def.right <= right && def.bottom <= bottom && def.back <= back &&
                        def.left <= def.right && def.top <= def.bottom && def.front <= def.back;
    if (!inside)
    {
        QOR_PIXEL_REPORT("Bounds out of range : PixelBox::getSubVolume");
        PixelBox empty(0, 0, 0, format, nullptr);
        empty.rowPitch = rowPitch;
        empty.slicePitch = slicePitch;
        return empty;
    }

    // def is in the coordinates of the memory at data, like this box: its first element is
    // element (def.left, def.top, def.front) of that memory.
    PixelBox result(def.getWidth(), def.getHeight(), def.getDepth(), format, nullptr);
    result.rowPitch = rowPitch;
    result.slicePitch = slicePitch;
    result.data = elementAt(def.left, def.top, def.front);
    return result;
}

ColourValue PixelBox::getColourAt(size_t x, size_t y, size_t z)
{
    ColourValue colour(1.0f, 1.0f, 1.0f, 1.0f);
    PixelUtil::unpackColour(&colour, format, elementAt(x, y, z));
    return colour;
}

void PixelBox::setColourAt(const ColourValue& colour, size_t x, size_t y, size_t z)
{
    PixelUtil::packColour(colour, format, elementAt(x, y, z));
}

}  // namespace qor
