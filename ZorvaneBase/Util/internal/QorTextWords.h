// TextWords: the bytes of a short text read as machine words, so that names can be hashed and
// compared without a byte loop or a library call.
//
//     const std::uint64_t w = qor::text_words::shortWord(name, size);  // size <= 8
//
// Each read stays within the text. Internal to the library and its siblings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qor
{
namespace text_words
{

// The 8 or 4 bytes at text as one little-endian word.
inline std::uint64_t load8(const char* text)
{
    std::uint64_t word;
    std::memcpy(&word, text, 8);
    return word;
}

inline std::uint64_t load4(const char* text)
{
    std::uint32_t word;
    std::memcpy(&word, text, 4);
    return word;
}

// The size <= 8 bytes at text as one word: texts of one size give equal words exactly when they
// are equal.
inline std::uint64_t shortWord(const char* text, std::size_t size)
{
    if (size >= 4)
        return load4(text) | (load4(text + size - 4) << 32);
    if (size == 0)
        return 0;
    return std::uint64_t(static_cast<unsigned char>(text[0])) |
           std::uint64_t(static_cast<unsigned char>(text[size / 2])) << 8 |
           std::uint64_t(static_cast<unsigned char>(text[size - 1])) << 16;
}

}  // namespace text_words
}  // namespace qor
