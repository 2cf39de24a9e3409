// The queries of PixelUtil that read the format table: memory sizes, valid extents, component
// layouts, names and related formats.
#include "ZorvaneBase/Framework/Image/APixelFormat.h"

#include "ZorvaneBase/Framework/Image/internal/APixelReport.h"
#include "ZorvaneBase/Util/QorStringUtil.h"

#include <algorithm>
#include <vector>

namespace qor
{

namespace
{

// a * b, or the largest value when the product does not fit in 64 bits.
uint64_t mulSaturated(uint64_t a, uint64_t b)
{
    uint64_t product = 0;
    // The builtin, a GCC and Clang extension, returns true when the exact product does not fit. A
    // product already saturated stays at the largest value when multiplied by 1 or more, while a
    // factor of 0 brings it back to 0, so calls can be chained.
    return __builtin_mul_overflow(a, b, &product) ? UINT64_MAX : product;
}

}  // namespace

// --- Memory ---

size_t PixelUtil::getMemorySize(uint32_t width, uint32_t height, uint32_t depth, PixelFormat format)
{
    // Everything in 64 bits: a 32-bit product would wrap for large extents and make a caller
    // that allocates by the result overrun its buffer. Beyond 64 bits the size saturates, so
    // such an allocation fails instead.
    const uint64_t w = width, h = height, d = depth;
    // The product w * h needs no check: two 32-bit factors always fit in 64 bits. 640 x 480 x 1 at
    // 3 bytes per element gives 921600.
    if (!isCompressed(format))
        return size_t(mulSaturated(mulSaturated(w * h, d), getNumElemBytes(format)));

    // Partial blocks count as whole 4 x 4 blocks: a 5 x 5 image takes 2 * 2 = 4 blocks, 32 bytes
    // at 8 bytes per block. A width or height of 0 gives no blocks.
    const uint64_t blocks = ((w + 3) / 4) * ((h + 3) / 4);
    switch (format)
    {
    case PF_DXT1: return size_t(mulSaturated(mulSaturated(blocks, 8), d));
    case PF_DXT2:
    case PF_DXT3:
    case PF_DXT4:
    case PF_DXT5: return size_t(mulSaturated(mulSaturated(blocks, 16), d));
    // Small images are sized as if they were at least 16 x 8, so 4 x 4 takes (128 + 3) / 4 = 32
    // bytes, and even a zero extent does not give 0.
    case PF_PVRTC_RGB2:
    case PF_PVRTC_RGBA2:
    case PF_PVRTC2_2BPP:
        // (pixels * 2 + 7) / 8 written so that it cannot overflow.
        return size_t((std::max<uint64_t>(w, 16) * std::max<uint64_t>(h, 8) + 3) / 4);
    // The smallest extent here is 8 x 8, which gives (64 + 1) / 2 = 32 bytes.
    case PF_PVRTC_RGB4:
    case PF_PVRTC_RGBA4:
    case PF_PVRTC2_4BPP:
        // (pixels * 4 + 7) / 8 written so that it cannot overflow.
        return size_t((std::max<uint64_t>(w, 8) * std::max<uint64_t>(h, 8) + 1) / 2);
    case PF_BC4_UNORM:
    case PF_BC4_SNORM:
    case PF_ATC_RGB: return size_t(mulSaturated(blocks, 8));
    case PF_BC5_UNORM:
    case PF_BC5_SNORM:
    case PF_BC6H_UF16:
    case PF_BC6H_SF16:
    case PF_BC7_UNORM:
    case PF_BC7_UNORM_SRGB:
    case PF_ATC_RGBA_EXPLICIT_ALPHA:
    case PF_ATC_RGBA_INTERPOLATED_ALPHA: return size_t(mulSaturated(blocks, 16));
    case PF_ETC1_RGB8:
    case PF_ETC2_RGB8:
    case PF_ETC2_RGBA8:
    case PF_ETC2_RGB8A1: return size_t((w * h) >> 1);
    default:
        QOR_PIXEL_REPORT("Invalid compressed pixel format: PixelUtil::getMemorySize");
        return 0;
    }
}

bool PixelUtil::isValidExtent(size_t width, size_t height, size_t depth, PixelFormat format)
{
    if (!isCompressed(format))
        return true;
    // These range tests rely on the order of the enumerators: a format inserted between the end
    // points would become subject to the multiple-of-4 rule.
    const bool blockFamily = (format >= PF_DXT1 && format <= PF_DXT5) ||
                             (format >= PF_BC4_UNORM && format <= PF_BC7_UNORM_SRGB);
    // A width of 6 fails (6 % 4 = 2), while 0 passes.
    if (blockFamily)
        return width % 4 == 0 && height % 4 == 0 && depth == 1;
    return true;
}

// --- Components ---

void PixelUtil::getBitDepths(PixelFormat format, int rgba[4])
{
    const PixelFormatInfo& info = getPixelFormatInfo(format);
    // All four entries are written, so the caller's array must have room for four; the parameter
    // is only a pointer, and its declared size is not enforced.
    for (int i = 0; i < 4; ++i)
        rgba[i] = info.bitDepths[i];
}

void PixelUtil::getBitMasks(PixelFormat format, uint64_t rgba[4])
{
    const PixelFormatInfo& info = getPixelFormatInfo(format);
    for (int i = 0; i < 4; ++i)
        rgba[i] = info.bitMasks[i];
}

void PixelUtil::getBitShifts(PixelFormat format, unsigned char rgba[4])
{
    const PixelFormatInfo& info = getPixelFormatInfo(format);
    for (int i = 0; i < 4; ++i)
        rgba[i] = info.bitShifts[i];
}

// --- Names ---

PixelFormat PixelUtil::getFormatFromName(const std::string& name, bool accessibleOnly,
                                         bool caseSensitive)
{
    // Table names are upper case, so upper-casing the name makes the match case-insensitive.
    std::string wanted = name;
    if (!caseSensitive)
        StringUtil::toUpperCase(wanted);
    // The table index doubles as the enum value, so table entries must stay in enumerator order.
    for (size_t i = 0; i < std::size(PixelFormatTable); ++i)
    {
        const PixelFormat format = static_cast<PixelFormat>(i);
        // Skipping comes before the name test, so the name of an inaccessible format gives
        // PF_UNKNOWN just as a misspelt one does.
        if (accessibleOnly && !isAccessible(format))
            continue;
        if (wanted == PixelFormatTable[i].name)
            return format;
    }
    return PF_UNKNOWN;
}

// Builds quoted names joined by bars, as in 'NAME_ONE' | 'NAME_TWO', or an empty string when no
// format qualifies. Sorting by length puts a name ahead of any shorter name that is its prefix,
// which matters to a reader that tries the alternatives in order.
std::string PixelUtil::getBNFExpressionOfPixelFormats(bool accessibleOnly)
{
    std::vector<PixelFormat> formats;
    for (size_t i = 0; i < std::size(PixelFormatTable); ++i)
    {
        const PixelFormat format = static_cast<PixelFormat>(i);
        if (!accessibleOnly || isAccessible(format))
            formats.push_back(format);
    }
    // Longest name first; among equal lengths the higher value first.
    std::sort(formats.begin(), formats.end(), [](PixelFormat a, PixelFormat b) {
        const size_t la = std::char_traits<char>::length(getPixelFormatInfo(a).name);
        const size_t lb = std::char_traits<char>::length(getPixelFormatInfo(b).name);
        // Comparing the values breaks ties, so the order is fully determined although std::sort is
        // not stable.
        return la != lb ? la > lb : a > b;
    });

    std::string result;
    for (PixelFormat format : formats)
    {
        if (!result.empty())
            result += " | ";
        result += '\'';
        result += getPixelFormatInfo(format).name;
        result += '\'';
    }
    return result;
}

// --- Related formats ---

PixelFormat PixelUtil::getFormatForBitDepths(PixelFormat format, unsigned short integerBits,
                                             unsigned short floatBits)
{
    // A match here returns at once; otherwise control goes on to the float switch. PF_FLOAT32_RGB
    // with 16 and 16 finds nothing here and becomes PF_FLOAT16_RGB below.
    switch (integerBits)
    {
    case 16:
        switch (format)
        {
        case PF_R8G8B8:
        case PF_X8R8G8B8: return PF_R5G6B5;
        case PF_B8G8R8:
        case PF_X8B8G8R8: return PF_B5G6R5;
        // Four channel orders share one result, so the step back to 32 bits cannot restore the
        // original: PF_B8G8R8A8 goes to PF_A4R4G4B4 and from there to PF_A8R8G8B8.
        case PF_A8R8G8B8:
        case PF_A8B8G8R8:
        case PF_B8G8R8A8:
        case PF_R8G8B8A8: return PF_A4R4G4B4;
        case PF_A2R10G10B10:
        case PF_A2B10G10R10: return PF_A1R5G5B5;
        default: break;
        }
        break;
    case 32:
        switch (format)
        {
        case PF_R5G6B5: return PF_X8R8G8B8;
        case PF_B5G6R5: return PF_X8B8G8R8;
        case PF_A4R4G4B4: return PF_A8R8G8B8;
        case PF_A1R5G5B5: return PF_A2R10G10B10;
        default: break;
        }
        break;
    default: break;
    }

    switch (floatBits)
    {
    case 16:
        switch (format)
        {
        case PF_FLOAT32_RGB: return PF_FLOAT16_RGB;
        case PF_FLOAT32_RGBA: return PF_FLOAT16_RGBA;
        case PF_FLOAT32_R: return PF_FLOAT16_R;
        default: break;
        }
        break;
    case 32:
        switch (format)
        {
        case PF_FLOAT16_RGB: return PF_FLOAT32_RGB;
        case PF_FLOAT16_RGBA: return PF_FLOAT32_RGBA;
        case PF_FLOAT16_R: return PF_FLOAT32_R;
        default: break;
        }
        break;
    default: break;
    }
    // Other bit counts, and formats without a counterpart, leave the format unchanged.
    return format;
}

}  // namespace qor
