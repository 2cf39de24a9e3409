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

namespace
{

constexpr std::size_t kCount = 1000000;

// The same pseudo-random components in [0, 1] for every implementation.
struct Data
{
    std::vector<qor::ColourValue> colours;
    std::vector<glm::vec4> glmColours;
    std::vector<std::uint32_t> words;

    Data()
    {
        std::mt19937 gen(20270101);
        std::uniform_real_distribution<float> dist(0.0f, 1.0f);
        std::uniform_int_distribution<std::uint32_t> wordDist;
        for (std::size_t i = 0; i < kCount; ++i)
        {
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
    if (std::isnan(p) || p < -2147483648.0f || p >= 2147483648.0f)
        return 0;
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

// --- The three packings ---
// Each adapter gives its colours and the packing and unpacking of one colour.

struct Ours
{
    static constexpr const char* name = "zorvane";
    using Colour = qor::ColourValue;
    static const std::vector<Colour>& colours() { return data().colours; }
    static std::uint32_t pack(const Colour& c) { return c.getAsRGBA(); }
    static Colour unpack(std::uint32_t w)
    {
        qor::ColourValue c;
        c.setAsRGBA(w);
        return c;
    }
};

struct Std
{
    static constexpr const char* name = "std";
    using Colour = qor::ColourValue;
    static const std::vector<Colour>& colours() { return data().colours; }
    static std::uint32_t pack(const Colour& c) { return stdPackRGBA(c); }
    static Colour unpack(std::uint32_t w) { return stdUnpackRGBA(w); }
};

struct Glm
{
    static constexpr const char* name = "glm";
    using Colour = glm::vec4;
    static const std::vector<Colour>& colours() { return data().glmColours; }
    static std::uint32_t pack(const Colour& c) { return glm::packUnorm4x8(c); }
    static Colour unpack(std::uint32_t w) { return glm::unpackUnorm4x8(w); }
};

// --- Packing and unpacking ---

template <class I>
void Pack(benchmark::State& state)
{
    zbench::Map<std::uint32_t>(state, I::colours(), [](const auto& c) { return I::pack(c); });
}

template <class I>
void Unpack(benchmark::State& state)
{
    zbench::Map<typename I::Colour>(state, data().words,
                                    [](std::uint32_t w) { return I::unpack(w); });
}

}  // namespace

ZBENCH_PEERS(Pack, "colour_pack", Ours, Std, Glm);
ZBENCH_PEERS(Unpack, "colour_unpack", Ours, Std, Glm);

BENCHMARK_MAIN();
