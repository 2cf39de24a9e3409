// The pixel-format vocabulary: the 95 layouts of qor::PixelFormat and the constant table that
// describes each of them (element size, flags, component type and count, and the bit layout of
// red, green, blue and alpha). Everything the image code knows about a layout is read from its
// row; qor::PixelUtil (APixelFormat.h) answers the questions about a format from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace qor
{

// A pixel layout; the value is the row index in PixelFormatTable. Any int is a valid value, so
// that a value outside the table can be passed and reads the PF_UNKNOWN row.
enum PixelFormat : int
{
    PF_UNKNOWN = 0,
    PF_L8 = 1,
    PF_L16 = 2,
    PF_A8 = 3,
    PF_A4L4 = 4,
    PF_BYTE_LA = 5,
    PF_R5G6B5 = 6,
    PF_B5G6R5 = 7,
    PF_A4R4G4B4 = 8,
    PF_A1R5G5B5 = 9,
    PF_R8G8B8 = 10,
    PF_B8G8R8 = 11,
    PF_A8R8G8B8 = 12,
    PF_A8B8G8R8 = 13,
    PF_B8G8R8A8 = 14,
    PF_A2R10G10B10 = 15,
    PF_A2B10G10R10 = 16,
    PF_DXT1 = 17,
    PF_DXT2 = 18,
    PF_DXT3 = 19,
    PF_DXT4 = 20,
    PF_DXT5 = 21,
    PF_FLOAT16_RGB = 22,
    PF_FLOAT16_RGBA = 23,
    PF_FLOAT32_RGB = 24,
    PF_FLOAT32_RGBA = 25,
    PF_X8R8G8B8 = 26,
    PF_X8B8G8R8 = 27,
    PF_R8G8B8A8 = 28,
    PF_DEPTH = 29,
    PF_SHORT_RGBA = 30,
    PF_R3G3B2 = 31,
    PF_FLOAT16_R = 32,
    PF_FLOAT32_R = 33,
    PF_SHORT_GR = 34,
    PF_FLOAT16_GR = 35,
    PF_FLOAT32_GR = 36,
    PF_SHORT_RGB = 37,
    PF_PVRTC_RGB2 = 38,
    PF_PVRTC_RGBA2 = 39,
    PF_PVRTC_RGB4 = 40,
    PF_PVRTC_RGBA4 = 41,
    PF_PVRTC2_2BPP = 42,
    PF_PVRTC2_4BPP = 43,
    PF_R11G11B10_FLOAT = 44,
    PF_R8_UINT = 45,
    PF_R8G8_UINT = 46,
    PF_R8G8B8_UINT = 47,
    PF_R8G8B8A8_UINT = 48,
    PF_R16_UINT = 49,
    PF_R16G16_UINT = 50,
    PF_R16G16B16_UINT = 51,
    PF_R16G16B16A16_UINT = 52,
    PF_R32_UINT = 53,
    PF_R32G32_UINT = 54,
    PF_R32G32B32_UINT = 55,
    PF_R32G32B32A32_UINT = 56,
    PF_R8_SINT = 57,
    PF_R8G8_SINT = 58,
    PF_R8G8B8_SINT = 59,
    PF_R8G8B8A8_SINT = 60,
    PF_R16_SINT = 61,
    PF_R16G16_SINT = 62,
    PF_R16G16B16_SINT = 63,
    PF_R16G16B16A16_SINT = 64,
    PF_R32_SINT = 65,
    PF_R32G32_SINT = 66,
    PF_R32G32B32_SINT = 67,
    PF_R32G32B32A32_SINT = 68,
    PF_R9G9B9E5_SHAREDEXP = 69,
    PF_BC4_UNORM = 70,
    PF_BC4_SNORM = 71,
    PF_BC5_UNORM = 72,
    PF_BC5_SNORM = 73,
    PF_BC6H_UF16 = 74,
    PF_BC6H_SF16 = 75,
    PF_BC7_UNORM = 76,
    PF_BC7_UNORM_SRGB = 77,
    PF_R8 = 78,
    PF_RG8 = 79,
    PF_R8_SNORM = 80,
    PF_R8G8_SNORM = 81,
    PF_R8G8B8_SNORM = 82,
    PF_R8G8B8A8_SNORM = 83,
    PF_R16_SNORM = 84,
    PF_R16G16_SNORM = 85,
    PF_R16G16B16_SNORM = 86,
    PF_R16G16B16A16_SNORM = 87,
    PF_ETC1_RGB8 = 88,
    PF_ETC2_RGB8 = 89,
    PF_ETC2_RGBA8 = 90,
    PF_ETC2_RGB8A1 = 91,
    PF_ATC_RGB = 92,
    PF_ATC_RGBA_EXPLICIT_ALPHA = 93,
    PF_ATC_RGBA_INTERPOLATED_ALPHA = 94,
};

// Storage type of one component.
enum PixelComponentType
{
    PXC_BYTE = 0,     // unsigned 8-bit (also packed and compressed layouts)
    PXC_SHORT = 1,    // unsigned 16-bit
    PXC_FLOAT16 = 2,  // 16-bit half float
    PXC_FLOAT32 = 3,  // 32-bit float
    PXC_SINT = 4,     // signed integer
    PXC_UINT = 5      // unsigned integer
};

// Flag bits of a table row.
enum PixelFormatFlags : uint32_t
{
    PXF_HAS_ALPHA = 0x01,       // an alpha component is stored
    PXF_COMPRESSED = 0x02,      // block-compressed: no per-pixel element (element size 0)
    PXF_FLOATING_POINT = 0x04,  // half or single float components
    PXF_DEPTH = 0x08,           // a depth layout
    PXF_NATIVE_ENDIAN =
        0x10,              // one little-endian integer per element, components by mask and shift
    PXF_LUMINANCE = 0x20,  // red holds a grey level standing for red, green and blue
    PXF_INTEGER = 0x40     // an integer layout (the _UINT and _SINT formats)
};

// One row of the table. The per-component arrays are in the order red, green, blue, alpha.
struct PixelFormatInfo
{
    const char* name;        // the enumerator's name, upper case ("PF_L8")
    uint8_t elemBytes;       // bytes per element; 0 for every compressed layout
    uint32_t flags;          // PixelFormatFlags
    uint32_t componentType;  // a PixelComponentType
    uint8_t componentCount;  // 1 to 4; 0 for PF_UNKNOWN
    uint8_t bitDepths[4];    // component widths in bits
    uint64_t bitMasks[4];    // bits of the element value holding each component
    uint8_t bitShifts[4];    // how far each component is shifted up in the element value
};

// Rows are kept exactly as the layouts are defined, including those whose masks and widths do
// not line up (PF_R11G11B10_FLOAT, PF_R9G9B9E5_SHAREDEXP, the X8 alpha masks): callers and
// stored data depend on these values.
// clang-format off
inline constexpr PixelFormatInfo PixelFormatTable[] = {
    {"PF_UNKNOWN", 0, 0x00, PXC_BYTE, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 0
    {"PF_L8", 1, 0x30, PXC_BYTE, 1, {8, 0, 0, 0}, {0xFF, 0, 0, 0}, {0, 0, 0, 0}},  // 1
    {"PF_L16", 2, 0x30, PXC_SHORT, 1, {16, 0, 0, 0}, {0xFFFF, 0, 0, 0}, {0, 0, 0, 0}},  // 2
    {"PF_A8", 1, 0x11, PXC_BYTE, 1, {0, 0, 0, 8}, {0, 0, 0, 0xFF}, {0, 0, 0, 0}},  // 3
    {"PF_A4L4", 1, 0x31, PXC_BYTE, 2, {4, 0, 0, 4}, {0xF, 0, 0, 0xF0}, {0, 0, 0, 4}},  // 4
    {"PF_BYTE_LA", 2, 0x21, PXC_BYTE, 2, {8, 0, 0, 8}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 5
    {"PF_R5G6B5", 2, 0x10, PXC_BYTE, 3, {5, 6, 5, 0}, {0xF800, 0x7E0, 0x1F, 0}, {11, 5, 0, 0}},  // 6
    {"PF_B5G6R5", 2, 0x10, PXC_BYTE, 3, {5, 6, 5, 0}, {0x1F, 0x7E0, 0xF800, 0}, {0, 5, 11, 0}},  // 7
    {"PF_A4R4G4B4", 2, 0x11, PXC_BYTE, 4, {4, 4, 4, 4}, {0xF00, 0xF0, 0xF, 0xF000}, {8, 4, 0, 12}},  // 8
    {"PF_A1R5G5B5", 2, 0x11, PXC_BYTE, 4, {5, 5, 5, 1}, {0x7C00, 0x3E0, 0x1F, 0x8000}, {10, 5, 0, 15}},  // 9
    {"PF_R8G8B8", 3, 0x10, PXC_BYTE, 3, {8, 8, 8, 0}, {0xFF0000, 0xFF00, 0xFF, 0}, {16, 8, 0, 0}},  // 10
    {"PF_B8G8R8", 3, 0x10, PXC_BYTE, 3, {8, 8, 8, 0}, {0xFF, 0xFF00, 0xFF0000, 0}, {0, 8, 16, 0}},  // 11
    {"PF_A8R8G8B8", 4, 0x11, PXC_BYTE, 4, {8, 8, 8, 8}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {16, 8, 0, 24}},  // 12
    {"PF_A8B8G8R8", 4, 0x11, PXC_BYTE, 4, {8, 8, 8, 8}, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, {0, 8, 16, 24}},  // 13
    {"PF_B8G8R8A8", 4, 0x11, PXC_BYTE, 4, {8, 8, 8, 8}, {0xFF00, 0xFF0000, 0xFF000000, 0xFF}, {8, 16, 24, 0}},  // 14
    {"PF_A2R10G10B10", 4, 0x11, PXC_BYTE, 4, {10, 10, 10, 2}, {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000}, {20, 10, 0, 30}},  // 15
    {"PF_A2B10G10R10", 4, 0x11, PXC_BYTE, 4, {10, 10, 10, 2}, {0x3FF, 0xFFC00, 0x3FF00000, 0xC0000000}, {0, 10, 20, 30}},  // 16
    {"PF_DXT1", 0, 0x03, PXC_BYTE, 3, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 17
    {"PF_DXT2", 0, 0x03, PXC_BYTE, 4, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 18
    {"PF_DXT3", 0, 0x03, PXC_BYTE, 4, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 19
    {"PF_DXT4", 0, 0x03, PXC_BYTE, 4, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 20
    {"PF_DXT5", 0, 0x03, PXC_BYTE, 4, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 21
    {"PF_FLOAT16_RGB", 6, 0x04, PXC_FLOAT16, 3, {16, 16, 16, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 22
    {"PF_FLOAT16_RGBA", 8, 0x05, PXC_FLOAT16, 4, {16, 16, 16, 16}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 23
    {"PF_FLOAT32_RGB", 12, 0x04, PXC_FLOAT32, 3, {32, 32, 32, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 24
    {"PF_FLOAT32_RGBA", 16, 0x05, PXC_FLOAT32, 4, {32, 32, 32, 32}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 25
    {"PF_X8R8G8B8", 4, 0x10, PXC_BYTE, 3, {8, 8, 8, 0}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {16, 8, 0, 24}},  // 26
    {"PF_X8B8G8R8", 4, 0x10, PXC_BYTE, 3, {8, 8, 8, 0}, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, {0, 8, 16, 24}},  // 27
    {"PF_R8G8B8A8", 4, 0x11, PXC_BYTE, 4, {8, 8, 8, 8}, {0xFF000000, 0xFF0000, 0xFF00, 0xFF}, {24, 16, 8, 0}},  // 28
    {"PF_DEPTH", 4, 0x08, PXC_FLOAT16, 1, {16, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 29
    {"PF_SHORT_RGBA", 8, 0x01, PXC_SHORT, 4, {16, 16, 16, 16}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 30
    {"PF_R3G3B2", 1, 0x10, PXC_BYTE, 3, {3, 3, 2, 0}, {0xE0, 0x1C, 0x3, 0}, {5, 2, 0, 0}},  // 31
    {"PF_FLOAT16_R", 2, 0x04, PXC_FLOAT16, 1, {16, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 32
    {"PF_FLOAT32_R", 4, 0x04, PXC_FLOAT32, 1, {32, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 33
    {"PF_SHORT_GR", 4, 0x10, PXC_SHORT, 2, {16, 16, 0, 0}, {0xFFFF, 0xFFFF0000, 0, 0}, {0, 16, 0, 0}},  // 34
    {"PF_FLOAT16_GR", 4, 0x04, PXC_FLOAT16, 2, {16, 16, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 35
    {"PF_FLOAT32_GR", 8, 0x04, PXC_FLOAT32, 2, {32, 32, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 36
    {"PF_SHORT_RGB", 6, 0x00, PXC_SHORT, 3, {16, 16, 16, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 37
    {"PF_PVRTC_RGB2", 0, 0x02, PXC_BYTE, 3, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 38
    {"PF_PVRTC_RGBA2", 0, 0x03, PXC_BYTE, 4, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 39
    {"PF_PVRTC_RGB4", 0, 0x02, PXC_BYTE, 3, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 40
    {"PF_PVRTC_RGBA4", 0, 0x03, PXC_BYTE, 4, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 41
    {"PF_PVRTC2_2BPP", 0, 0x03, PXC_BYTE, 4, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 42
    {"PF_PVRTC2_4BPP", 0, 0x03, PXC_BYTE, 4, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 43
    {"PF_R11G11B10_FLOAT", 4, 0x14, PXC_FLOAT32, 1, {11, 11, 10, 0}, {0xFFC00000, 0x3FF800, 0x7FF, 0}, {24, 16, 8, 0}},  // 44
    {"PF_R8_UINT", 1, 0x50, PXC_UINT, 1, {8, 0, 0, 0}, {0xFF, 0, 0, 0}, {0, 0, 0, 0}},  // 45
    {"PF_R8G8_UINT", 2, 0x50, PXC_UINT, 2, {8, 8, 0, 0}, {0xFF00, 0xFF, 0, 0}, {8, 0, 0, 0}},  // 46
    {"PF_R8G8B8_UINT", 3, 0x50, PXC_UINT, 3, {8, 8, 8, 0}, {0xFF0000, 0xFF00, 0xFF, 0}, {16, 8, 0, 0}},  // 47
    {"PF_R8G8B8A8_UINT", 4, 0x51, PXC_UINT, 4, {8, 8, 8, 8}, {0xFF000000, 0xFF0000, 0xFF00, 0xFF}, {24, 16, 8, 0}},  // 48
    {"PF_R16_UINT", 2, 0x50, PXC_UINT, 1, {16, 0, 0, 0}, {0xFFFF, 0, 0, 0}, {0, 0, 0, 0}},  // 49
    {"PF_R16G16_UINT", 4, 0x50, PXC_UINT, 2, {16, 16, 0, 0}, {0xFFFF0000, 0xFFFF, 0, 0}, {16, 0, 0, 0}},  // 50
    {"PF_R16G16B16_UINT", 6, 0x50, PXC_UINT, 3, {16, 16, 16, 0}, {0xFFFF00000000, 0xFFFF0000, 0xFFFF, 0}, {32, 16, 0, 0}},  // 51
    {"PF_R16G16B16A16_UINT", 8, 0x51, PXC_UINT, 4, {16, 16, 16, 16}, {0xFFFF000000000000, 0xFFFF00000000, 0xFFFF0000, 0xFFFF}, {48, 32, 16, 0}},  // 52
    {"PF_R32_UINT", 4, 0x50, PXC_UINT, 1, {32, 0, 0, 0}, {0xFFFFFFFF, 0, 0, 0}, {0, 0, 0, 0}},  // 53
    {"PF_R32G32_UINT", 8, 0x50, PXC_UINT, 2, {32, 32, 0, 0}, {0xFFFFFFFF00000000, 0xFFFFFFFF, 0, 0}, {32, 0, 0, 0}},  // 54
    {"PF_R32G32B32_UINT", 12, 0x50, PXC_UINT, 3, {32, 32, 32, 0}, {0, 0, 0, 0}, {64, 32, 0, 0}},  // 55
    {"PF_R32G32B32A32_UINT", 16, 0x51, PXC_UINT, 4, {32, 32, 32, 32}, {0, 0, 0, 0}, {96, 64, 32, 0}},  // 56
    {"PF_R8_SINT", 1, 0x50, PXC_SINT, 1, {8, 0, 0, 0}, {0xFF, 0, 0, 0}, {0, 0, 0, 0}},  // 57
    {"PF_R8G8_SINT", 2, 0x50, PXC_SINT, 2, {8, 8, 0, 0}, {0xFF00, 0xFF, 0, 0}, {8, 0, 0, 0}},  // 58
    {"PF_R8G8B8_SINT", 3, 0x50, PXC_SINT, 3, {8, 8, 8, 0}, {0xFF0000, 0xFF00, 0xFF, 0}, {16, 8, 0, 0}},  // 59
    {"PF_R8G8B8A8_SINT", 4, 0x51, PXC_SINT, 4, {8, 8, 8, 8}, {0xFF000000, 0xFF0000, 0xFF00, 0xFF}, {24, 16, 8, 0}},  // 60
    {"PF_R16_SINT", 2, 0x50, PXC_SINT, 1, {16, 0, 0, 0}, {0xFFFF, 0, 0, 0}, {0, 0, 0, 0}},  // 61
    {"PF_R16G16_SINT", 4, 0x50, PXC_SINT, 2, {16, 16, 0, 0}, {0xFFFF0000, 0xFFFF, 0, 0}, {16, 0, 0, 0}},  // 62
    {"PF_R16G16B16_SINT", 6, 0x50, PXC_SINT, 3, {16, 16, 16, 0}, {0xFFFF00000000, 0xFFFF0000, 0xFFFF, 0}, {32, 16, 0, 0}},  // 63
    {"PF_R16G16B16A16_SINT", 8, 0x51, PXC_SINT, 4, {16, 16, 16, 16}, {0xFFFF000000000000, 0xFFFF00000000, 0xFFFF0000, 0xFFFF}, {48, 32, 16, 0}},  // 64
    {"PF_R32_SINT", 4, 0x50, PXC_SINT, 1, {32, 0, 0, 0}, {0xFFFFFFFF, 0, 0, 0}, {0, 0, 0, 0}},  // 65
    {"PF_R32G32_SINT", 8, 0x50, PXC_SINT, 2, {32, 32, 0, 0}, {0xFFFFFFFF00000000, 0xFFFFFFFF, 0, 0}, {32, 0, 0, 0}},  // 66
    {"PF_R32G32B32_SINT", 12, 0x50, PXC_SINT, 3, {32, 32, 32, 0}, {0, 0, 0, 0}, {64, 32, 0, 0}},  // 67
    {"PF_R32G32B32A32_SINT", 16, 0x51, PXC_SINT, 4, {32, 32, 32, 32}, {0, 0, 0, 0}, {96, 64, 32, 0}},  // 68
    {"PF_R9G9B9E5_SHAREDEXP", 4, 0x10, PXC_BYTE, 4, {9, 9, 9, 0}, {0xFF000000, 0xFF0000, 0xFF00, 0xFF}, {24, 16, 8, 0}},  // 69
    {"PF_BC4_UNORM", 0, 0x02, PXC_BYTE, 1, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 70
    {"PF_BC4_SNORM", 0, 0x02, PXC_BYTE, 1, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 71
    {"PF_BC5_UNORM", 0, 0x02, PXC_BYTE, 2, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 72
    {"PF_BC5_SNORM", 0, 0x02, PXC_BYTE, 2, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 73
    {"PF_BC6H_UF16", 0, 0x02, PXC_BYTE, 3, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 74
    {"PF_BC6H_SF16", 0, 0x02, PXC_BYTE, 3, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 75
    {"PF_BC7_UNORM", 0, 0x03, PXC_BYTE, 4, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 76
    {"PF_BC7_UNORM_SRGB", 0, 0x03, PXC_BYTE, 4, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 77
    {"PF_R8", 1, 0x10, PXC_BYTE, 1, {8, 0, 0, 0}, {0xFF, 0, 0, 0}, {0, 0, 0, 0}},  // 78
    {"PF_RG8", 2, 0x10, PXC_BYTE, 2, {8, 8, 0, 0}, {0xFF00, 0xFF, 0, 0}, {8, 0, 0, 0}},  // 79
    {"PF_R8_SNORM", 1, 0x10, PXC_BYTE, 1, {8, 0, 0, 0}, {0xFF, 0, 0, 0}, {0, 0, 0, 0}},  // 80
    {"PF_R8G8_SNORM", 2, 0x10, PXC_BYTE, 2, {8, 8, 0, 0}, {0xFF00, 0xFF, 0, 0}, {8, 0, 0, 0}},  // 81
    {"PF_R8G8B8_SNORM", 3, 0x10, PXC_BYTE, 3, {8, 8, 8, 0}, {0xFF0000, 0xFF00, 0xFF, 0}, {16, 8, 0, 0}},  // 82
    {"PF_R8G8B8A8_SNORM", 4, 0x11, PXC_BYTE, 4, {8, 8, 8, 8}, {0xFF000000, 0xFF0000, 0xFF00, 0xFF}, {24, 16, 8, 0}},  // 83
    {"PF_R16_SNORM", 2, 0x10, PXC_BYTE, 1, {16, 0, 0, 0}, {0xFFFF, 0, 0, 0}, {0, 0, 0, 0}},  // 84
    {"PF_R16G16_SNORM", 4, 0x10, PXC_BYTE, 2, {16, 16, 0, 0}, {0xFFFF0000, 0xFFFF, 0, 0}, {16, 0, 0, 0}},  // 85
    {"PF_R16G16B16_SNORM", 6, 0x10, PXC_BYTE, 3, {16, 16, 16, 0}, {0xFFFF00000000, 0xFFFF0000, 0xFFFF, 0}, {32, 16, 0, 0}},  // 86
    {"PF_R16G16B16A16_SNORM", 8, 0x11, PXC_BYTE, 4, {16, 16, 16, 16}, {0xFFFF000000000000, 0xFFFF00000000, 0xFFFF0000, 0xFFFF}, {48, 32, 16, 0}},  // 87
    {"PF_ETC1_RGB8", 0, 0x02, PXC_BYTE, 3, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 88
    {"PF_ETC2_RGB8", 0, 0x02, PXC_BYTE, 3, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 89
    {"PF_ETC2_RGBA8", 0, 0x03, PXC_BYTE, 4, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 90
    {"PF_ETC2_RGB8A1", 0, 0x03, PXC_BYTE, 4, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 91
    {"PF_ATC_RGB", 0, 0x02, PXC_BYTE, 3, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 92
    {"PF_ATC_RGBA_EXPLICIT_ALPHA", 0, 0x03, PXC_BYTE, 4, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 93
    {"PF_ATC_RGBA_INTERPOLATED_ALPHA", 0, 0x03, PXC_BYTE, 4, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // 94
};
// clang-format on

static_assert(std::size(PixelFormatTable) == PF_ATC_RGBA_INTERPOLATED_ALPHA + 1,
              "one row per pixel format");

// The row of a format. A value outside the table reads the PF_UNKNOWN row.
constexpr const PixelFormatInfo& getPixelFormatInfo(PixelFormat format)
{
    const auto index = static_cast<std::size_t>(static_cast<unsigned int>(format));
    return PixelFormatTable[index < std::size(PixelFormatTable) ? index : 0];
}

}  // namespace qor
