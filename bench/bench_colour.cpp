// Packing colours into 32-bit words over 10^6 colours, side by side with a plain standard C++
// packing of the same bytes and with glm::packUnorm4x8, all on the same data. Unpacking the
// words back into colours is measured the same way.
#include "ZorvaneBase/Math/QorColourValue.h"

#include <benchmark/benchmark.h>

#include "BenchUtil.h"

#include <glm/glm.hpp>
#include <glm/gtc/packing.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr std::size_t kCount = 1000000;

// The same pseudo-random components in [0, 1] for every implementation.
struct Data {
    std::vector<qor::ColourValue> colours;
    std::vector<glm::vec4> glmColours;
    std::vector<std::uint32_t> words;

    Data()
    {
        std::mt19937 gen(20270101);
        std::uniform_real_distribution<float> dist(0.0f, 1.0f);
        std::uniform_int_distribution<std::uint32_t> wordDist;
        for (std::size_t i = 0; i < kCount; ++i) {
            const float r = dist(gen), g = dist(gen), b = dist(gen), a = dist(gen);
            colours.emplace_back(r, g, b, a);
            glmColours.emplace_back(r, g, b, a);
            words.push_back(wordDist(gen));
        }
    }
};

const Data& data()
{
    static const Data d;
    return d;
}

// The plain packing: each component times 255, truncated, low byte kept, red first; NaN or a
// product outside the int range gives 0, as the conversion to int is undefined there.
inline std::uint32_t stdByte(float v)
{
    const float p = v * 255.0f;
    if (std::isnan(p) || p < -2147483648.0f || p >= 2147483648.0f) return 0;
    return static_cast<std::uint32_t>(static_cast<int>(p)) & 0xFFu;
}

inline std::uint32_t stdPackRGBA(const qor::ColourValue& c)
{
    return (stdByte(c.r) << 24) | (stdByte(c.g) << 16) | (stdByte(c.b) << 8) | stdByte(c.a);
}

inline qor::ColourValue stdUnpackRGBA(std::uint32_t w)
{
    return qor::ColourValue(static_cast<float>((w >> 24) & 0xFFu) / 255.0f,
                            static_cast<float>((w >> 16) & 0xFFu) / 255.0f,
                            static_cast<float>((w >> 8) & 0xFFu) / 255.0f,
                            static_cast<float>(w & 0xFFu) / 255.0f);
}

// --- Packing ---

void BM_PackOurs(benchmark::State& state)
{
    zbench::Map<std::uint32_t>(state, data().colours, [](const auto& c) { return c.getAsRGBA(); });
}

void BM_PackStd(benchmark::State& state)
{
    zbench::Map<std::uint32_t>(state, data().colours, [](const auto& c) { return stdPackRGBA(c); });
}

void BM_PackGlm(benchmark::State& state)
{
    zbench::Map<std::uint32_t>(state, data().glmColours, [](const auto& c) { return glm::packUnorm4x8(c); });
}

// --- Unpacking ---

void BM_UnpackOurs(benchmark::State& state)
{
    zbench::Map<qor::ColourValue>(state, data().words, [](std::uint32_t w) {
        qor::ColourValue c;
        c.setAsRGBA(w);
        return c;
    });
}

void BM_UnpackStd(benchmark::State& state)
{
    zbench::Map<qor::ColourValue>(state, data().words, [](std::uint32_t w) { return stdUnpackRGBA(w); });
}

void BM_UnpackGlm(benchmark::State& state)
{
    zbench::Map<glm::vec4>(state, data().words, [](std::uint32_t w) { return glm::unpackUnorm4x8(w); });
}

}  // namespace

BENCHMARK(BM_PackOurs)->Name("colour_pack:zorvane");
BENCHMARK(BM_PackStd)->Name("colour_pack:std");
BENCHMARK(BM_PackGlm)->Name("colour_pack:glm");
BENCHMARK(BM_UnpackOurs)->Name("colour_unpack:zorvane");
BENCHMARK(BM_UnpackStd)->Name("colour_unpack:std");
BENCHMARK(BM_UnpackGlm)->Name("colour_unpack:glm");

BENCHMARK_MAIN();
