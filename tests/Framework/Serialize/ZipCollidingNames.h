// Names that all give the same std::hash, for the zip tests and the zip benchmark: a table of
// names keyed by std::hash would keep them all in one bucket.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zorvane_test
{

// 16-byte names without zero bytes that all give the same std::hash in the standard library of
// this build (its hash of a 16-byte string mixes two 8-byte words, each step invertible).
inline std::vector<std::string> NamesOfOneStdHash(std::size_t count)
{
    const std::uint64_t mul = (std::uint64_t(0xc6a4a793u) << 32) + 0x5bd1e995u;
    std::uint64_t inverse = mul;
    for (int i = 0; i < 6; ++i)
        inverse *= 2 - mul * inverse;
    const auto shiftMix = [](std::uint64_t v) { return v ^ (v >> 47); };
    std::vector<std::string> names;
    for (std::uint64_t first = 0x0101010101010101ull; names.size() < count;
         first += 0x0100000000000001ull)
    {
        std::uint64_t hash = 0xc70f6907u ^ (16 * mul);
        hash = (hash ^ (shiftMix(first * mul) * mul)) * mul;
        const std::uint64_t wanted = 0x0123456789abcdefull;
        const std::uint64_t second = shiftMix(((wanted * inverse) ^ hash) * inverse) * inverse;
        char name[16];
        std::memcpy(name, &first, 8);
        std::memcpy(name + 8, &second, 8);
        if (std::memchr(name, 0, sizeof name) == nullptr)
            names.emplace_back(name, sizeof name);
    }
    return names;
}

}  // namespace zorvane_test
