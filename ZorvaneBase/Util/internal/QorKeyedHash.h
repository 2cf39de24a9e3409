// KeyedHash: a hash of names that an input chooses (element names of a document, entry names of
// an archive), keyed once per process so that no input can be made of names that all fall into
// one slot of a table.
//
//     const std::uint64_t h = qor::keyedHash(name.data(), name.size());
//
// The rounds of SipHash-1-3 (one round per eight bytes, three to finish) under a 128-bit key
// drawn from the system's random source on first use, or from the clock where that source is
// missing. Each
// library that includes this header draws its own key. Internal to the library and its siblings.
#pragma once

#include "ZorvaneBase/Util/internal/QorTextWords.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <random>

namespace qor
{

namespace keyed_hash_detail
{

struct Key
{
    std::uint64_t k0, k1;
};

inline Key drawKey()
{
    Key key{0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full};
    try
    {
        std::random_device device;
        key.k0 ^= (std::uint64_t(device()) << 32) ^ device();
        key.k1 ^= (std::uint64_t(device()) << 32) ^ device();
    }
    catch (const std::exception&)
    {
        key.k0 ^= std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    return key;
}

inline const Key& processKey()
{
    static const Key key = drawKey();
    return key;
}

inline std::uint64_t rotate(std::uint64_t x, int b)
{
    return (x << b) | (x >> (64 - b));
}

struct State
{
    std::uint64_t v0, v1, v2, v3;

    void round()
    {
        v0 += v1, v1 = rotate(v1, 13), v1 ^= v0, v0 = rotate(v0, 32);
        v2 += v3, v3 = rotate(v3, 16), v3 ^= v2;
        v0 += v3, v3 = rotate(v3, 21), v3 ^= v0;
        v2 += v1, v1 = rotate(v1, 17), v1 ^= v2, v2 = rotate(v2, 32);
    }
    void absorb(std::uint64_t word)
    {
        v3 ^= word;
        round();
        v0 ^= word;
    }
};

using text_words::load4;
using text_words::load8;
using text_words::shortWord;

}  // namespace keyed_hash_detail

// The keyed hash of the size bytes at text. The size enters the state before the first word;
// the words are the text's eight-byte words, the last of them the text's last eight bytes
// (overlapping the one before), or for a text of at most eight bytes its shortWord.
inline std::uint64_t keyedHash(const char* text, std::size_t size)
{
    using namespace keyed_hash_detail;
    const Key& key = processKey();
    State s{key.k0 ^ 0x736f6d6570736575ull, key.k1 ^ 0x646f72616e646f6dull,
            key.k0 ^ 0x6c7967656e657261ull, key.k1 ^ 0x7465646279746573ull ^ size};
    std::uint64_t last;
    if (size > 8)
    {
        const char* const end = text + size - 8;
        for (; text < end; text += 8)
            s.absorb(load8(text));
        last = load8(end);
    }
    else
        last = shortWord(text, size);
    s.absorb(last);
    s.v2 ^= 0xFF;
    s.round();
    s.round();
    s.round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

// A quicker hash under the same key, for a table that stops probing after a few slots and then
// falls back on one hashed with keyedHash: one 64 × 64 → 128-bit product per sixteen bytes and
// one to finish. It spreads names as well as keyedHash does, but does not stand up to a document
// built by someone who studies it as SipHash does; a table that uses it must stay correct (only
// slower) whatever its hashes are.
inline std::uint64_t keyedQuickHash(const char* text, std::size_t size)
{
    using namespace keyed_hash_detail;
    const Key& key = processKey();
    const auto mix = [](std::uint64_t a, std::uint64_t b) {
        __extension__ typedef unsigned __int128 Wide;
        const Wide product = static_cast<Wide>(a) * b;
        return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
    };
    std::uint64_t seed = key.k0 ^ (size * 0x9E3779B97F4A7C15ull);
    std::uint64_t first, second;
    if (size > 16)
    {
        const char* const end = text + size - 16;
        for (; text < end; text += 16)
            seed = mix(load8(text) ^ key.k1, load8(text + 8) ^ seed);
        first = load8(end);
        second = load8(end + 8);
    }
    else if (size > 8)
    {
        first = load8(text);
        second = load8(text + size - 8);
    }
    else
    {
        first = shortWord(text, size);
        second = 0;
    }
    return mix(mix(first ^ key.k1, second ^ seed) ^ key.k0, key.k1 | 1);
}

}  // namespace qor
