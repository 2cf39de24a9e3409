// AImage on the image library: loading, PNG saving, the pixel-format answer with the
// conversions it needs, and deep copies of the bitmap.
#include "ZorvaneBase/Framework/Image/AImage.h"

#include "ZorvaneBase/Framework/File/internal/AFileDescriptor.h"
#include "ZorvaneBase/Framework/File/internal/AFileReplacement.h"
#include "ZorvaneBase/Framework/File/ANativePath.h"
#include "ZorvaneBase/Framework/Image/internal/AImageLibraryState.h"

#include <FreeImage.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

#include <sys/stat.h>

namespace Zorvane
{

// The holder of a loaded image: the bitmap (owned; null after a conversion that failed) and
// the format found for it (PF_UNKNOWN: not yet determined).
class AImageImpl
{
    FIBITMAP* m_pBitmap;

public:
    explicit AImageImpl(FIBITMAP* bitmap = nullptr, int32_t format = qor::PF_UNKNOWN)
        : m_pBitmap(bitmap), m_Format(format)
    {
    }
    ~AImageImpl() { FreeImage_Unload(m_pBitmap); }
    AImageImpl(const AImageImpl&) = delete;
    AImageImpl& operator=(const AImageImpl&) = delete;

    FIBITMAP* Bitmap() const { return m_pBitmap; }
    // Holds replacement (which may be null) in place of the current bitmap, which is released.
    void Replace(FIBITMAP* replacement)
    {
        FreeImage_Unload(m_pBitmap);
        m_pBitmap = replacement;
    }
    int32_t m_Format;
};

namespace
{

// Whether a file the image library takes for a TGA can be handed to its reader. The reader works
// out the length of the pixel data from the file's end. For a file that ends before the data
// begins (after the header, the identification field and the colour map) it fails to allocate and
// then flips the missing bitmap. For run-length coded data it reads through a buffer of the data
// length divided by the height, which must hold more than one pixel: a shorter buffer is read past
// its end, and the bytes found there steer the decoding (a corrupted heap on a file of 57 bytes).
// Such files are refused before they are handed over.
bool TargaDataFits(const unsigned char* head, std::size_t headSize, std::uint64_t fileSize)
{
    constexpr std::size_t HeaderSize = 18;
    if (headSize < HeaderSize)
        return false;
    const std::uint64_t idLength = head[0];
    const std::uint64_t mapEntries = head[5] | (std::uint64_t(head[6]) << 8);
    const std::uint64_t mapEntryBytes = (std::uint64_t(head[7]) + 7) / 8;
    const std::uint64_t mapBytes = head[1] != 0 ? mapEntries * mapEntryBytes : 0;
    if (HeaderSize + idLength + mapBytes >= fileSize)
        return false;
    const std::uint64_t dataBytes = fileSize - (HeaderSize + idLength + mapBytes);
    // Types 9, 10 and 11: colour-mapped, true-colour and grey, run-length coded.
    const bool runLength = head[2] >= 9 && head[2] <= 11;
    const std::uint64_t height = head[14] | (std::uint64_t(head[15]) << 8);
    const std::uint64_t pixelBytes = (std::uint64_t(head[16]) + 7) / 8;
    return !runLength || (height != 0 && dataBytes / height > pixelBytes);
}

// The image library's file access on an open file.
unsigned FileRead(void* buffer, unsigned size, unsigned count, fi_handle file)
{
    return unsigned(std::fread(buffer, size, count, static_cast<FILE*>(file)));
}
// Loading never writes; a file opened for reading takes nothing.
unsigned NoWrite(void*, unsigned, unsigned, fi_handle)
{
    return 0;
}
int FileSeek(fi_handle file, long offset, int origin)
{
    return std::fseek(static_cast<FILE*>(file), offset, origin);
}
long FileTell(fi_handle file)
{
    return std::ftell(static_cast<FILE*>(file));
}

// The format of a bitmap whose memory needs no conversion, by its type and bits per pixel.
qor::PixelFormat FormatOfBitmapType(FREE_IMAGE_TYPE type)
{
    switch (type)
    {
    case FIT_UINT16:
    case FIT_INT16: return qor::PF_L16;
    case FIT_FLOAT: return qor::PF_FLOAT32_R;
    case FIT_RGB16: return qor::PF_SHORT_RGB;
    case FIT_RGBA16: return qor::PF_SHORT_RGBA;
    case FIT_RGBF: return qor::PF_FLOAT32_RGB;
    case FIT_RGBAF: return qor::PF_FLOAT32_RGBA;
    default: return qor::PF_UNKNOWN;
    }
}

qor::PixelFormat FormatOfStandardBitmap(FIBITMAP* bitmap)
{
    switch (FreeImage_GetBPP(bitmap))
    {
    case 8: return qor::PF_L8;
    case 16:
        return FreeImage_GetGreenMask(bitmap) == FI16_565_GREEN_MASK ? qor::PF_R5G6B5
                                                                     : qor::PF_A1R5G5B5;
    case 24: return qor::PF_B8G8R8;
    case 32: return qor::PF_B8G8R8A8;
    default: return qor::PF_UNKNOWN;
    }
}

// Finds the format of the held bitmap, first converting grey bitmaps to 8-bit grey and
// palette, CMYK and sub-byte bitmaps to 24 bits (32 when transparent).
qor::PixelFormat DetermineFormat(AImageImpl& impl)
{
    FIBITMAP* bitmap = impl.Bitmap();
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(bitmap);
    if (type != FIT_BITMAP)
        return FormatOfBitmapType(type);

    const FREE_IMAGE_COLOR_TYPE colour = FreeImage_GetColorType(bitmap);
    if (colour == FIC_MINISWHITE || colour == FIC_MINISBLACK)
        impl.Replace(FreeImage_ConvertToGreyscale(bitmap));
    else if (FreeImage_GetBPP(bitmap) < 8 || colour == FIC_PALETTE || colour == FIC_CMYK)
        impl.Replace(FreeImage_IsTransparent(bitmap) ? FreeImage_ConvertTo32Bits(bitmap)
                                                     : FreeImage_ConvertTo24Bits(bitmap));
    return FormatOfStandardBitmap(impl.Bitmap());
}

// A memory stream opened on bytes that the caller keeps alive; closed when it goes.
struct MemoryStream
{
    explicit MemoryStream(BYTE* data = nullptr, DWORD size = 0)
        : handle(FreeImage_OpenMemory(data, size))
    {
    }
    ~MemoryStream() { FreeImage_CloseMemory(handle); }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    FIMEMORY* handle;
};

}  // namespace

// --- Lifetime ---

AImage::~AImage()
{
    delete m_pImpl;
}

AImage::AImage(const AImage& other) : m_pImpl(nullptr)
{
    if (!other.m_pImpl)
        return;
    auto copy = std::make_unique<AImageImpl>(nullptr, other.m_pImpl->m_Format);
    if (FIBITMAP* bitmap = other.m_pImpl->Bitmap())
    {
        copy->Replace(FreeImage_Clone(bitmap));
        if (!copy->Bitmap())
            throw std::bad_alloc();
    }
    m_pImpl = copy.release();
}

AImage& AImage::operator=(const AImage& other)
{
    if (this != &other)
    {
        AImage copy(other);
        std::swap(m_pImpl, copy.m_pImpl);
    }
    return *this;
}

AImage& AImage::operator=(AImage&& other) noexcept
{
    if (this != &other)
    {
        Destroy();
        std::swap(m_pImpl, other.m_pImpl);
    }
    return *this;
}

void AImage::Destroy()
{
    delete m_pImpl;
    m_pImpl = nullptr;
}

// --- Loading ---

bool AImage::LoadImageA(const std::string& path)
{
    Destroy();
    std::string native;
    if (!image_detail::ImageLibraryStarted() || !TryNativePath(path, native))
        return false;
    // Opened first and told by the opened file: a FIFO or a device is refused, never waited on.
    AFileDescriptor opened = OpenRegularFile(native);
    if (!opened.IsOpen())
        return false;
    const std::unique_ptr<FILE, int (*)(FILE*)> file(::fdopen(opened.Get(), "rb"), std::fclose);
    if (!file)
        return false;
    opened.Release();
    // The library's own file access, as its load by name uses it.
    FreeImageIO io = {FileRead, NoWrite, FileSeek, FileTell};
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromHandle(&io, file.get(), 0);
    if (format == FIF_TARGA)
    {
        unsigned char head[18] = {};
        struct stat info;
        const std::size_t read = std::fread(head, 1, sizeof head, file.get());
        if (::fstat(::fileno(file.get()), &info) != 0 ||
            !TargaDataFits(head, read, static_cast<std::uint64_t>(info.st_size)) ||
            std::fseek(file.get(), 0, SEEK_SET) != 0)
            return false;
    }
    auto holder = std::make_unique<AImageImpl>();
    holder->Replace(FreeImage_LoadFromHandle(format, &io, file.get(), 0));
    if (!holder->Bitmap())
        return false;
    m_pImpl = holder.release();
    return true;
}

bool AImage::LoadFromMemory(const std::vector<char>& bytes)
{
    // The stream counts its length in 32 bits; a longer buffer would be read cut short.
    if (!image_detail::ImageLibraryStarted() || bytes.empty() || bytes.size() > UINT32_MAX)
        return false;
    auto holder = std::make_unique<AImageImpl>();
    {
        // The stream only reads: the library takes a non-const pointer but leaves the bytes.
        MemoryStream stream(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                            static_cast<DWORD>(bytes.size()));
        const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(stream.handle, 0);
        if (format == FIF_TARGA &&
            !TargaDataFits(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                           bytes.size()))
            return false;
        holder->Replace(FreeImage_LoadFromMemory(format, stream.handle, 0));
    }
    if (!holder->Bitmap())
        return false;
    delete m_pImpl;
    m_pImpl = holder.release();
    return true;
}

bool AImage::LoadFromRawBits(unsigned char* bits, int width, int height, int bpp)
{
    // Rows are packed one step apart; a step the library cannot take as an int is refused
    // rather than wrapped.
    const long long rowStep = static_cast<long long>(width) * (bpp / 8);
    if (width <= 0 || height <= 0 || rowStep > INT_MAX || rowStep < INT_MIN)
        return false;
    auto holder = std::make_unique<AImageImpl>();
    holder->Replace(FreeImage_ConvertFromRawBits(bits, width, height, static_cast<int>(rowStep),
                                                 static_cast<unsigned>(bpp), 0xFF0000, 0xFF00, 0xFF,
                                                 FALSE));
    if (!holder->Bitmap())
        return false;
    delete m_pImpl;
    m_pImpl = holder.release();
    return true;
}

// --- Saving ---

bool AImage::SaveImage(const std::string& path)
{
    std::string native;
    if (!m_pImpl || !m_pImpl->Bitmap() || !image_detail::ImageLibraryStarted() ||
        !TryNativePath(path, native))
        return false;
    // Encoded in memory first, so that a bitmap that cannot be encoded touches no file; the
    // bytes then take the place of an earlier file only once all of them are written.
    MemoryStream stream;
    BYTE* data = nullptr;
    DWORD size = 0;
    if (FreeImage_SaveToMemory(FIF_PNG, m_pImpl->Bitmap(), stream.handle, 0) != TRUE ||
        !FreeImage_AcquireMemory(stream.handle, &data, &size))
        return false;
    AFileReplacement file(native);
    return file.IsOpen() && file.Write(data, size) && file.Commit();
}

bool AImage::SaveToMemory(std::vector<unsigned char>& bytes)
{
    if (!m_pImpl)
        return false;
    if (!image_detail::ImageLibraryStarted())
    {
        bytes.clear();
        return false;
    }
    MemoryStream stream;
    const bool encoded =
        FreeImage_SaveToMemory(FIF_PNG, m_pImpl->Bitmap(), stream.handle, 0) == TRUE;
    BYTE* data = nullptr;
    DWORD size = 0;
    if (!FreeImage_AcquireMemory(stream.handle, &data, &size))
        size = 0;
    bytes.resize(size);
    std::copy(data, data + size, bytes.begin());
    return encoded;
}

// --- Pixel layout ---

qor::PixelFormat AImage::GetPixelFormat() const
{
    if (!m_pImpl)
        return qor::PF_UNKNOWN;
    if (m_pImpl->m_Format == qor::PF_UNKNOWN)
        m_pImpl->m_Format = DetermineFormat(*m_pImpl);
    return static_cast<qor::PixelFormat>(m_pImpl->m_Format);
}

void AImage::To24Bit()
{
    if (!m_pImpl)
        return;
    // The library converts no floating-point or other non-standard bitmap: the image then
    // keeps the bitmap it has, and the format found for it.
    FIBITMAP* converted = FreeImage_ConvertTo24Bits(m_pImpl->Bitmap());
    if (!converted)
        return;
    m_pImpl->Replace(converted);
    m_pImpl->m_Format = qor::PF_UNKNOWN;
}

// --- Queries ---

int AImage::Width() const
{
    return m_pImpl ? static_cast<int>(FreeImage_GetWidth(m_pImpl->Bitmap())) : 0;
}

int AImage::Height() const
{
    return m_pImpl ? static_cast<int>(FreeImage_GetHeight(m_pImpl->Bitmap())) : 0;
}

int AImage::BPP() const
{
    return m_pImpl ? static_cast<int>(FreeImage_GetBPP(m_pImpl->Bitmap())) : 0;
}

unsigned char* AImage::GetBits() const
{
    return m_pImpl ? FreeImage_GetBits(m_pImpl->Bitmap()) : nullptr;
}

}  // namespace Zorvane
