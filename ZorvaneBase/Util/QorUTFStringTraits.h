// UTFCharTraits: the character traits behind the unit strings of UTFString, for 16-bit UTF-16
// units and 32-bit code points.
//
// The standard library only promises traits for its own character types, so the strings of
// unsigned short and unsigned int get these instead. Units order by their unsigned value; copies
// and moves are plain memory copies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <ios>
#include <string>

namespace qor
{

template <class T>
struct UTFCharTraits
{
    typedef T char_type;
    typedef std::uint_least32_t int_type;
    typedef std::streamoff off_type;
    typedef std::streampos pos_type;
    typedef std::mbstate_t state_type;

    static void assign(char_type& r, const char_type& a) noexcept { r = a; }
    static bool eq(char_type a, char_type b) noexcept { return a == b; }
    static bool lt(char_type a, char_type b) noexcept { return a < b; }

    // -1, 0 or +1 by the first unequal element.
    static int compare(const char_type* a, const char_type* b, std::size_t n) noexcept
    {
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i])
                return a[i] < b[i] ? -1 : 1;
        return 0;
    }

    // Elements before the first zero.
    static std::size_t length(const char_type* s) noexcept
    {
        std::size_t n = 0;
        while (s[n] != 0)
            ++n;
        return n;
    }

    // Units are scanned eight at a time for a lane equal to a, then one by one within the group.
    static const char_type* find(const char_type* s, std::size_t n, const char_type& a) noexcept
    {
        std::size_t i = 0;
        if (sizeof(char_type) == 2)
        {
            const std::uint64_t ones = 0x0001000100010001ull, highs = 0x8000800080008000ull;
            const std::uint64_t pattern = ones * a;
            for (; i + 8 <= n; i += 8)
            {
                std::uint64_t w0, w1;
                std::memcpy(&w0, s + i, 8);
                std::memcpy(&w1, s + i + 4, 8);
                w0 ^= pattern;
                w1 ^= pattern;
                if ((((w0 - ones) & ~w0) | ((w1 - ones) & ~w1)) & highs)
                    break;
            }
        }
        for (; i < n; ++i)
            if (s[i] == a)
                return s + i;
        return nullptr;
    }

// GCC 12 warns about bounds it derives for the copies inside the standard string's own
// out-of-range branches, which never reach these calls.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    static char_type* move(char_type* d, const char_type* s, std::size_t n) noexcept
    {
        if (n != 0)
            std::memmove(d, s, n * sizeof(char_type));
        return d;
    }

    static char_type* copy(char_type* d, const char_type* s, std::size_t n) noexcept
    {
        if (n != 0)
            std::memcpy(d, s, n * sizeof(char_type));
        return d;
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    // A zero fill (resize) is one memset, whatever the optimisation level of the caller.
    static char_type* assign(char_type* d, std::size_t n, char_type a) noexcept
    {
        if (a == 0)
        {
            if (n != 0)
                std::memset(d, 0, n * sizeof(char_type));
            return d;
        }
        for (std::size_t i = 0; i < n; ++i)
            d[i] = a;
        return d;
    }

    static char_type to_char_type(const int_type& c) noexcept
    {
        return static_cast<char_type>(c);
    }
    static int_type to_int_type(const char_type& c) noexcept
    {
        return static_cast<int_type>(c);
    }
    static bool eq_int_type(const int_type& a, const int_type& b) noexcept
    {
        return a == b;
    }
    // One past every value a char_type can hold (the 32-bit kind has no spare value; its eof is
    // the all-ones pattern, as for char32_t).
    static int_type eof() noexcept
    {
        return static_cast<int_type>(-1);
    }
    static int_type not_eof(const int_type& c) noexcept
    {
        return c == eof() ? 0 : c;
    }
};

}  // namespace qor
