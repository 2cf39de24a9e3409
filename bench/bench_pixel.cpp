// Whole-image pixel conversion over a 4096 x 4096 image: the direct four-byte swizzles and the
// 24- to 32-bit path side by side with libyuv (ARGBToABGR, ARGBToBGRA, RGB24ToARGB) and a plain
// memcpy of the destination's size; the generic unpack-and-pack path on its own (items are
// pixels, so items per second read as pixels per second); and the vertical flip side by side
// with FreeImage_FlipVertical on a bitmap of the same size.
//
// libyuv's "ARGB" is the little-endian word with blue in byte 0, which is PF_A8R8G8B8, and its
// "RGB24" is blue, green, red in memory, which the direct paths read as PF_B8G8R8.
#include "ZorvaneBase/Framework/Image/APixelFormat.h"

#include <benchmark/benchmark.h>

#include "BenchUtil.h"

#include <FreeImage.h>
#include <libyuv.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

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

// A libyuv conversion between packed images of srcBytes and 4 bytes a pixel.
template <class Yuv>
void libyuv32(benchmark::State& state, int srcBytes, Yuv yuv)
{
    onImage(state, 4, [&](const uint8_t* src, uint8_t* dst) {
        yuv(src, int(kSide) * srcBytes, dst, int(kSide) * 4, int(kSide), int(kSide));
    });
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
void BM_ArgbToAbgrLibyuv(benchmark::State& state) { libyuv32(state, 4, libyuv::ARGBToABGR); }
BENCHMARK(BM_ArgbToAbgrOurs)->Name("argb_to_abgr_4096:zorvane")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArgbToAbgrLibyuv)->Name("argb_to_abgr_4096:libyuv")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->Name("argb_to_abgr_4096:memcpy")->Unit(benchmark::kMillisecond);

void BM_ArgbToBgraOurs(benchmark::State& state)
{
    convert(state, qor::PF_A8R8G8B8, qor::PF_B8G8R8A8);
}
void BM_ArgbToBgraLibyuv(benchmark::State& state) { libyuv32(state, 4, libyuv::ARGBToBGRA); }
BENCHMARK(BM_ArgbToBgraOurs)->Name("argb_to_bgra_4096:zorvane")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArgbToBgraLibyuv)->Name("argb_to_bgra_4096:libyuv")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->Name("argb_to_bgra_4096:memcpy")->Unit(benchmark::kMillisecond);

// --- 24 to 32 bits ---

void BM_Rgb24ToArgbOurs(benchmark::State& state)
{
    convert(state, qor::PF_B8G8R8, qor::PF_A8R8G8B8);
}
void BM_Rgb24ToArgbLibyuv(benchmark::State& state) { libyuv32(state, 3, libyuv::RGB24ToARGB); }
BENCHMARK(BM_Rgb24ToArgbOurs)->Name("rgb24_to_argb_4096:zorvane")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rgb24ToArgbLibyuv)->Name("rgb24_to_argb_4096:libyuv")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->Name("rgb24_to_argb_4096:memcpy")->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_GenericR5G6B5ToFloat)->Name("generic_r5g6b5_to_float32_rgba_4096:zorvane")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenericFloatToA2R10G10B10)->Name("generic_float16_rgba_to_a2r10g10b10_4096:zorvane")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenericRgbaToLa)->Name("generic_r8g8b8a8_to_byte_la_4096:zorvane")->Unit(benchmark::kMillisecond);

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
