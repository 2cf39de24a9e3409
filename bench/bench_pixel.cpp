// Whole-image pixel conversion over a 4096 x 4096 image: the direct three- and four-byte paths
// side by side with the libyuv function that moves the same bytes (the first three also with a
// plain memcpy of the destination's size); the generic unpack-and-pack path on its own (items are
// pixels, so items per second read as pixels per second); and the vertical flip side by side
// with FreeImage_FlipVertical on a bitmap of the same size.
//
// Rows are named by libyuv's names for the byte orders. libyuv names formats by their order in
// a big-endian word: its "ARGB" is B, G, R, A in memory, which is PF_A8R8G8B8; "ABGR" is
// PF_A8B8G8R8, "BGRA" PF_B8G8R8A8 and "RGBA" PF_R8G8B8A8. Its "RGB24" is B, G, R and "RAW"
// R, G, B in memory, which the direct paths read as PF_B8G8R8 and PF_R8G8B8.
#include "ZorvaneBase/Framework/Image/APixelFormat.h"

#include <benchmark/benchmark.h>

#include "BenchUtil.h"

#include <FreeImage.h>
#include <libyuv.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

using qor::PixelBox;
using qor::PixelFormat;
using qor::PixelUtil;

constexpr uint32_t kSide = 4096;
constexpr std::size_t kPixels = std::size_t(kSide) * kSide;

// The same pseudo-random source bytes for every implementation, 8 bytes a pixel (the widest
// source below), from a 64-bit linear congruential generator: quick to fill.
const std::vector<uint8_t>& source()
{
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> b(kPixels * 8);
        uint64_t state = 20270101;
        for (std::size_t i = 0; i < b.size(); i += 4)
        {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            const uint32_t v = uint32_t(state >> 32);
            std::memcpy(&b[i], &v, 4);
        }
        return b;
    }();
    return bytes;
}

// Room for the widest destination below, 16 bytes a pixel.
std::vector<uint8_t>& destination()
{
    static std::vector<uint8_t> bytes(kPixels * 16, 0);
    return bytes;
}

// One pass of f(source, destination) over the whole image, writing dstBytes a pixel.
template <class F>
void onImage(benchmark::State& state, std::size_t dstBytes, F f)
{
    const uint8_t* src = source().data();
    uint8_t* dst = destination().data();
    zbench::Pass(state, kPixels, kPixels * dstBytes, [&] { f(src, dst); });
}

void convert(benchmark::State& state, PixelFormat from, PixelFormat to)
{
    onImage(state, PixelUtil::getNumElemBytes(to), [&](const uint8_t* src, uint8_t* dst) {
        PixelUtil::bulkPixelConversion(PixelBox(kSide, kSide, 1, from, const_cast<uint8_t*>(src)),
                                       PixelBox(kSide, kSide, 1, to, dst));
    });
}

// A libyuv conversion between packed images of srcBytes and dstBytes a pixel.
template <class Yuv>
void libyuv(benchmark::State& state, int srcBytes, int dstBytes, Yuv yuv)
{
    onImage(state, std::size_t(dstBytes), [&](const uint8_t* src, uint8_t* dst) {
        yuv(src, int(kSide) * srcBytes, dst, int(kSide) * dstBytes, int(kSide), int(kSide));
    });
}

template <class Yuv>
void libyuv32(benchmark::State& state, int srcBytes, Yuv yuv)
{
    libyuv(state, srcBytes, 4, yuv);
}

// The bytes of a 32-bit destination copied as they are.
void BM_Memcpy(benchmark::State& state)
{
    onImage(state, 4, [](const uint8_t* src, uint8_t* dst) { std::memcpy(dst, src, kPixels * 4); });
}

// --- Four-byte swizzles ---

void BM_ArgbToAbgrOurs(benchmark::State& state)
{
    convert(state, qor::PF_A8R8G8B8, qor::PF_A8B8G8R8);
}
void BM_ArgbToAbgrLibyuv(benchmark::State& state)
{
    libyuv32(state, 4, libyuv::ARGBToABGR);
}
BENCHMARK(BM_ArgbToAbgrOurs)->Name("argb_to_abgr_4096:zorvane")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArgbToAbgrLibyuv)->Name("argb_to_abgr_4096:libyuv")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->Name("argb_to_abgr_4096:memcpy")->Unit(benchmark::kMillisecond);

void BM_ArgbToBgraOurs(benchmark::State& state)
{
    convert(state, qor::PF_A8R8G8B8, qor::PF_B8G8R8A8);
}
void BM_ArgbToBgraLibyuv(benchmark::State& state)
{
    libyuv32(state, 4, libyuv::ARGBToBGRA);
}
BENCHMARK(BM_ArgbToBgraOurs)->Name("argb_to_bgra_4096:zorvane")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArgbToBgraLibyuv)->Name("argb_to_bgra_4096:libyuv")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->Name("argb_to_bgra_4096:memcpy")->Unit(benchmark::kMillisecond);

// Rows with libyuv as the only peer: our pair, and the libyuv function with the same byte map.
#define ZB_PAIR(name, from, to, srcBytes, dstBytes, yuv)                                    \
    void BM_##name##Ours(benchmark::State& state)                                           \
    {                                                                                       \
        convert(state, qor::from, qor::to);                                                 \
    }                                                                                       \
    void BM_##name##Libyuv(benchmark::State& state)                                         \
    {                                                                                       \
        libyuv(state, srcBytes, dstBytes, yuv);                                             \
    }                                                                                       \
    BENCHMARK(BM_##name##Ours)->Name(#name "_4096:zorvane")->Unit(benchmark::kMillisecond); \
    BENCHMARK(BM_##name##Libyuv)->Name(#name "_4096:libyuv")->Unit(benchmark::kMillisecond);

// libyuv's general four-byte shuffle, for the map that has no function of its own.
int BgraToRgba(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int width,
               int height)
{
    static const uint8_t kShuffle[16] = {0, 3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12, 15, 14, 13};
    return libyuv::ARGBShuffle(src, srcStride, dst, dstStride, kShuffle, width, height);
}

ZB_PAIR(argb_to_rgba, PF_A8R8G8B8, PF_R8G8B8A8, 4, 4, libyuv::ARGBToRGBA)
ZB_PAIR(rgba_to_argb, PF_R8G8B8A8, PF_A8R8G8B8, 4, 4, libyuv::RGBAToARGB)
ZB_PAIR(bgra_to_rgba, PF_B8G8R8A8, PF_R8G8B8A8, 4, 4, BgraToRgba)
// libyuv has no shuffle that sets the fourth byte; ARGBToABGR moves the other three the same way.
ZB_PAIR(xrgb_to_abgr, PF_X8R8G8B8, PF_A8B8G8R8, 4, 4, libyuv::ARGBToABGR)

// --- 24 to 32 bits and back ---

void BM_Rgb24ToArgbOurs(benchmark::State& state)
{
    convert(state, qor::PF_B8G8R8, qor::PF_A8R8G8B8);
}
void BM_Rgb24ToArgbLibyuv(benchmark::State& state)
{
    libyuv32(state, 3, libyuv::RGB24ToARGB);
}
BENCHMARK(BM_Rgb24ToArgbOurs)->Name("rgb24_to_argb_4096:zorvane")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rgb24ToArgbLibyuv)->Name("rgb24_to_argb_4096:libyuv")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->Name("rgb24_to_argb_4096:memcpy")->Unit(benchmark::kMillisecond);

ZB_PAIR(raw_to_argb, PF_R8G8B8, PF_A8R8G8B8, 3, 4, libyuv::RAWToARGB)
// B8G8R8 to B8G8R8A8 writes 0xFF, then the three bytes reversed: libyuv's RAW to RGBA.
ZB_PAIR(raw_to_rgba, PF_B8G8R8, PF_B8G8R8A8, 3, 4, libyuv::RAWToRGBA)
ZB_PAIR(argb_to_rgb24, PF_A8R8G8B8, PF_B8G8R8, 4, 3, libyuv::ARGBToRGB24)
ZB_PAIR(argb_to_raw, PF_A8R8G8B8, PF_R8G8B8, 4, 3, libyuv::ARGBToRAW)
ZB_PAIR(raw_to_rgb24, PF_R8G8B8, PF_B8G8R8, 3, 3, libyuv::RAWToRGB24)

// --- Generic path (pixels per second in items_per_second) ---

void BM_GenericR5G6B5ToFloat(benchmark::State& state)
{
    convert(state, qor::PF_R5G6B5, qor::PF_FLOAT32_RGBA);
}
void BM_GenericFloatToA2R10G10B10(benchmark::State& state)
{
    convert(state, qor::PF_FLOAT16_RGBA, qor::PF_A2R10G10B10);
}
void BM_GenericRgbaToLa(benchmark::State& state)
{
    convert(state, qor::PF_R8G8B8A8, qor::PF_BYTE_LA);
}
BENCHMARK(BM_GenericR5G6B5ToFloat)
    ->Name("generic_r5g6b5_to_float32_rgba_4096:zorvane")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenericFloatToA2R10G10B10)
    ->Name("generic_float16_rgba_to_a2r10g10b10_4096:zorvane")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenericRgbaToLa)
    ->Name("generic_r8g8b8a8_to_byte_la_4096:zorvane")
    ->Unit(benchmark::kMillisecond);

// --- Vertical flip of a 32-bit image ---

void BM_FlipOurs(benchmark::State& state)
{
    uint8_t* pixels = destination().data();
    const PixelBox box(kSide, kSide, 1, qor::PF_A8R8G8B8, pixels);
    zbench::Pass(state, kPixels, kPixels * 4, [&] { PixelUtil::bulkPixelVerticalFlip(box); });
}
void BM_FlipFreeImage(benchmark::State& state)
{
    FIBITMAP* bitmap = FreeImage_Allocate(int(kSide), int(kSide), 32);
    std::memcpy(FreeImage_GetBits(bitmap), source().data(), kPixels * 4);
    zbench::Pass(state, kPixels, kPixels * 4, [&] { FreeImage_FlipVertical(bitmap); });
    FreeImage_Unload(bitmap);
}
BENCHMARK(BM_FlipOurs)->Name("flip_vertical_4096:zorvane")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlipFreeImage)->Name("flip_vertical_4096:freeimage")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
