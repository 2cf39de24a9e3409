// Image loading from arbitrary bytes: whatever the decoders accept must give a bitmap whose
// reported size and layout hold, through the pixel-format conversions and the 24-bit one.
//
// The run keeps to the formats images of ours come in (PNG, BMP, TGA, JPEG); the image
// library's other decoders are its own affair. A header may claim a picture of gigabytes that
// the decoder then allocates; such inputs say nothing about our code and would only end the run
// for lack of memory, so the header is read first (a load without pixels) and pictures of more
// than 4 million pixels are skipped. Some decoders ask for impossible sizes on a damaged header
// and handle the null they get back, so the allocator answers such requests with null, as it
// does outside the sanitizer.
#include "ZorvaneBase/Framework/Image/AImage.h"
#include "ZorvaneBase/Framework/Image/AImageInitializer.h"

#include <FreeImage.h>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}

namespace
{

bool IsModestPictureOfOurFormats(const uint8_t* data, std::size_t size)
{
    FIMEMORY* stream = FreeImage_OpenMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size));
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(stream, 0);
    bool modest = false;
    if (format == FIF_PNG || format == FIF_BMP || format == FIF_TARGA || format == FIF_JPEG)
    {
        FIBITMAP* header = FreeImage_LoadFromMemory(format, stream, FIF_LOAD_NOPIXELS);
        modest = uint64_t(FreeImage_GetWidth(header)) * FreeImage_GetHeight(header) <= (4u << 20);
        FreeImage_Unload(header);
    }
    FreeImage_CloseMemory(stream);
    return modest;
}

// Reads every byte that the image's size and bits per pixel say its pixel memory holds: rows
// bottom-up, each padded to a multiple of 4 bytes.
unsigned ReadPixelMemory(const Zorvane::AImage& image)
{
    const unsigned char* bits = image.GetBits();
    if (!bits)
        return 0;
    const std::size_t pitch = (std::size_t(image.Width()) * image.BPP() + 31) / 32 * 4;
    const std::size_t size = pitch * std::size_t(image.Height());
    unsigned sum = 0;
    for (std::size_t i = 0; i < size; ++i)
        sum += bits[i];
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const bool started = AImageInitializer::Initialize();
    (void)started;

    if (size == 0 || size > UINT32_MAX || !IsModestPictureOfOurFormats(data, size))
        return 0;
    Zorvane::AImage image;
    if (!image.LoadFromMemory(std::vector<char>(data, data + size)))
        return 0;
    volatile unsigned sink = ReadPixelMemory(image);
    image.GetPixelFormat();
    sink = sink + ReadPixelMemory(image);
    image.To24Bit();
    image.GetPixelFormat();
    sink = sink + ReadPixelMemory(image);
    (void)sink;
    return 0;
}
