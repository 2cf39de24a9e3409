// AImage: one raster image read through the image library, from a file, from encoded bytes in
// memory or from raw pixel rows, and written as PNG to a file or to memory.
//
//     Zorvane::AImage image;
//     if (image.LoadImageA("picture.png")) {
//         const qor::PixelFormat format = image.GetPixelFormat();  // may convert the pixels
//         qor::PixelBox box(image.Width(), image.Height(), 1, format, image.GetBits());
//         ...
//     }
//
// The pixel memory is the library's own: rows run bottom-up (the first row in memory is the
// bottom row of the picture), each padded to a multiple of 4 bytes; 24- and 32-bit pixels hold
// blue, green, red (and alpha) in that byte order, and GetPixelFormat calls them PF_B8G8R8 and
// PF_B8G8R8A8. GetPixelFormat and To24Bit may replace the bitmap, and a pointer from GetBits
// is invalid after such a replacement and after every load or Destroy.
//
// Loading from a file or memory and saving need AImageInitializer::Initialize in force. Failures
// come back as false or PF_UNKNOWN; nothing is thrown, logged or asserted. An AImage is used by
// one thread at a time.
#pragma once

#include "ZorvaneBase/Framework/Image/APixelFormatTable.h"
#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <string>
#include <vector>

namespace Zorvane
{

class AImageImpl;

class ZORVANEBASE_EXPORT AImage
{
public:
    // --- Lifetime ---
    AImage() : m_pImpl(nullptr) {}
    ~AImage();
    // Copies hold their own copy of the bitmap (and of the format it was found to have); a
    // bitmap that cannot be copied throws std::bad_alloc.
    AImage(const AImage& other);
    AImage& operator=(const AImage& other);
    AImage(AImage&& other) noexcept : m_pImpl(other.m_pImpl) { other.m_pImpl = nullptr; }
    AImage& operator=(AImage&& other) noexcept;
    // Releases the bitmap; the image is then empty. May be called again.
    void Destroy();

    // --- Loading ---
    // Empties the image, then loads the file, its format told by its content. The path may use
    // "\" or "/" as separators and must be UTF-8.
    bool LoadImageA(const std::string& path);
    // Loads an encoded image; on failure (unknown format, damaged data, more than 2^32 - 1
    // bytes) the current image stays.
    bool LoadFromMemory(const std::vector<char>& bytes);
    // Builds the image from height rows of width pixels, width * (bpp / 8) bytes apart (so 0
    // apart below 8 bits per pixel); the first row of the buffer becomes the bottom row. 24 and
    // 32 bits per pixel read blue, green, red (, alpha); a bpp other than 1, 4, 8, 16, 24 and 32
    // builds an 8-bit image. The buffer must hold every row; nothing checks it. On failure
    // (width or height not positive, a row step beyond the int range) the current image stays.
    bool LoadFromRawBits(unsigned char* bits, int width, int height, int bpp);

    // --- Saving, always as PNG ---
    // False for an empty image or a bitmap that could not be converted, without creating the
    // file. The file is PNG whatever the path's extension. It takes the place of an earlier
    // file only once all of it is written: a failed save leaves that file as it was.
    bool SaveImage(const std::string& path);
    // Sets bytes to the encoded file (empty when encoding produced nothing); false for an empty
    // image, which leaves bytes untouched.
    bool SaveToMemory(std::vector<unsigned char>& bytes);

    // --- Pixel layout ---
    // The format that describes GetBits: PF_L8, PF_L16, PF_R5G6B5, PF_A1R5G5B5, PF_B8G8R8,
    // PF_B8G8R8A8, PF_SHORT_RGB, PF_SHORT_RGBA, PF_FLOAT32_R, PF_FLOAT32_RGB, PF_FLOAT32_RGBA,
    // or PF_UNKNOWN. Grey bitmaps become 8-bit grey, palette, CMYK and sub-byte bitmaps 24-bit
    // (32-bit when transparent) first. The answer is kept until the bitmap changes.
    qor::PixelFormat GetPixelFormat() const;
    // Converts the bitmap to 24 bits per pixel; a bitmap the library cannot convert (floating
    // point, for one) stays as it is, with its format.
    void To24Bit();

    // --- Queries (0 or null for an empty image) ---
    bool IsValid() const { return m_pImpl != nullptr; }
    int Width() const;
    int Height() const;
    int BPP() const;
    int Depth() const { return 1; }
    unsigned char* GetBits() const;

private:
    AImageImpl* m_pImpl;  // null: no image
};

}  // namespace Zorvane
