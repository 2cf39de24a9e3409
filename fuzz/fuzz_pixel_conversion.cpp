// Fuzzes box conversion between two pixel formats. The input chooses both formats (values past
// the table included), the common extent, and for each side the box's offset and the spare
// elements around it; the rest of the input is the source memory. Each side's memory is sized
// by getMemorySize for the memory extent, so every element a box names is inside its buffer.
// Beyond the sanitizers, the destination's bytes outside its box must keep their fill, every
// instruction-set level of the direct paths must give the scalar rows' bytes for the whole source
// memory read as one row, and a flip, a sub-volume and single-pixel reads run over the converted
// box.
#include "ZorvaneBase/Framework/Image/APixelFormat.h"
#include "ZorvaneBase/Framework/Image/internal/APixelSwizzle.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{

using qor::Box;
using qor::PixelBox;
using qor::PixelFormat;
using qor::PixelUtil;

constexpr uint8_t kFill = 0xA5;

struct Reader
{
    const uint8_t* data;
    size_t size;
    uint8_t next()
    {
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }
};

// One side: a box of the common extent placed inside a larger memory extent.
struct Side
{
    std::vector<uint8_t> memory;
    PixelBox box;
    uint32_t memWidth = 0, memHeight = 0, memDepth = 0;

    Side(Reader& in, PixelFormat format, uint32_t w, uint32_t h, uint32_t d)
    {
        const uint8_t layout = in.next();
        const uint32_t left = layout & 3, top = (layout >> 2) & 3, front = (layout >> 4) & 1;
        const uint32_t spare = (layout >> 5) & 7;
        memWidth = left + w + spare;
        memHeight = top + h + (spare & 1);
        memDepth = front + d;
        box = PixelBox(Box{left, top, left + w, top + h, front, front + d}, format, nullptr);
        box.rowPitch = memWidth;
        box.slicePitch = size_t(memWidth) * memHeight;
        const size_t bytes =
            std::max(PixelUtil::getMemorySize(memWidth, memHeight, memDepth, format),
                     PixelUtil::getMemorySize(w, h, d, format));
        memory.assign(bytes, kFill);
        box.data = memory.empty() ? nullptr : memory.data();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Reader in{data, size};
    const PixelFormat srcFormat = static_cast<PixelFormat>(in.next() % 97);
    const PixelFormat dstFormat = static_cast<PixelFormat>(in.next() % 97);
    const uint32_t w = in.next() % 33, h = in.next() % 17, d = in.next() % 4;

    Side src(in, srcFormat, w, h, d);
    Side dst(in, dstFormat, w, h, d);
    for (size_t i = 0; i < src.memory.size(); ++i)
        src.memory[i] = in.size ? in.next() : uint8_t(i * 131);

    PixelUtil::bulkPixelConversion(src.box, dst.box);

    // Uncompressed destinations: nothing outside the box's elements was written.
    const size_t elem = PixelUtil::getNumElemBytes(dstFormat);
    if (!PixelUtil::isCompressed(dstFormat) && !PixelUtil::isCompressed(srcFormat) && elem > 0)
    {
        std::vector<uint8_t> inside(dst.memory.size(), 0);
        for (uint32_t z = dst.box.front; z < dst.box.back; ++z)
            for (uint32_t y = dst.box.top; y < dst.box.bottom; ++y)
                for (uint32_t x = dst.box.left; x < dst.box.right; ++x)
                    std::fill_n(inside.begin() +
                                    (x + y * dst.box.rowPitch + z * dst.box.slicePitch) * elem,
                                elem, uint8_t(1));
        for (size_t i = 0; i < dst.memory.size(); ++i)
            if (!inside[i] && dst.memory[i] != kFill)
                __builtin_trap();
    }

    // The count form over the source's first row, into a buffer of its own size.
    std::vector<uint8_t> row(std::max<size_t>(PixelUtil::getMemorySize(w, 1, 1, dstFormat), 1));
    if (src.box.data && PixelUtil::getMemorySize(w, 1, 1, srcFormat) <= src.memory.size())
        PixelUtil::bulkPixelConversion(src.memory.data(), srcFormat, row.data(), dstFormat, w);

    // Every level against the scalar rows, over the whole source memory as one row.
    const size_t srcElem = PixelUtil::getNumElemBytes(srcFormat);
    if (!PixelUtil::isCompressed(dstFormat) && !PixelUtil::isCompressed(srcFormat) && elem > 0 &&
        srcElem > 0)
    {
        using qor::swizzle::SimdLevel;
        const uint32_t count = uint32_t(src.memory.size() / srcElem);
        std::vector<uint8_t> byScalar(count * elem, kFill);
        qor::swizzle::limitSimdLevel(SimdLevel::Scalar);
        PixelUtil::bulkPixelConversion(src.memory.data(), srcFormat, byScalar.data(), dstFormat,
                                       count);
        for (int level = 1; level <= int(qor::swizzle::supportedSimdLevel()); ++level)
        {
            std::vector<uint8_t> byLevel(count * elem, kFill);
            qor::swizzle::limitSimdLevel(SimdLevel(level));
            PixelUtil::bulkPixelConversion(src.memory.data(), srcFormat, byLevel.data(), dstFormat,
                                           count);
            if (byLevel != byScalar)
                __builtin_trap();
        }
        qor::swizzle::limitSimdLevel(SimdLevel::Avx2);
    }

    PixelUtil::bulkPixelVerticalFlip(dst.box);

    const uint8_t pick = in.next();
    const Box def{dst.box.left + (pick & 1),
                  dst.box.top + ((pick >> 1) & 1),
                  dst.box.right - ((pick >> 2) & 1),
                  dst.box.bottom,
                  dst.box.front,
                  dst.box.back};
    PixelBox sub = dst.box.getSubVolume(def);
    if (sub.data && elem > 0 && sub.getWidth() && sub.getHeight() && sub.getDepth())
    {
        const qor::ColourValue c = sub.getColourAt(0, 0, 0);
        sub.setColourAt(c, sub.getWidth() - 1, sub.getHeight() - 1, sub.getDepth() - 1);
    }
    return 0;
}
