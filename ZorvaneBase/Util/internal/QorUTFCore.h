// UTFCore: the UTF rules the library's text code shares, in one place. Internal to the library.
//
// - Byte and unit tests: continuation bytes, lead and trail surrogates, splitting a code point
//   into its pair and joining a pair.
// - One UTF-8 decoder, parameterised by the rules it applies (see the three rule sets below),
//   that stops at the first sequence its rules refuse and says where and why:
//       UTF8Result r = decodeUTF8<LenientRules>(bytes, n, units);   // units may be null
// - Bulk counts and conversions of UTF-16 units: ASCII runs, pairs, the size of the UTF-8 form,
//   the UTF-8 and UTF-32 forms.
//
// The loops take 16 bytes or 8 units at a time with SSE2 (the x86-64 baseline) and fall back to
// one sequence at a time with the same results wherever the input is not plain.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qor
{
namespace utf
{

// Bytes and units

inline bool isContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}
inline bool isLeadSurrogate(unsigned u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}
inline bool isTrailSurrogate(unsigned u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}
inline bool isSurrogate(unsigned u)
{
    return u >= 0xD800 && u <= 0xDFFF;
}

// The pair of a code point from 0x10000 up; above 0x10FFFF only the low 20 bits of cp - 0x10000
// count, so such values wrap.
inline void splitPair(std::uint32_t cp, std::uint16_t& lead, std::uint16_t& trail)
{
    const std::uint32_t v = cp - 0x10000;
    lead = static_cast<std::uint16_t>(0xD800 | ((v >> 10) & 0x3FF));
    trail = static_cast<std::uint16_t>(0xDC00 | (cp & 0x3FF));
}

// The code point of a lead surrogate followed by a trail.
inline std::uint32_t joinPair(unsigned lead, unsigned trail)
{
    return ((lead & 0x3FF) << 10 | (trail & 0x3FF)) + 0x10000;
}

// UTF-8 decoding

// Why a decoding stopped.
enum class UTF8Fault : unsigned char
{
    None,             // the whole text was read
    BadLead,          // a byte that cannot begin a sequence under the rules
    BadContinuation,  // a byte of the sequence that is not a continuation byte
    Truncated,        // the text ends inside the sequence
    Overlong,         // a longer form than the value needs
    Surrogate,        // the value is a surrogate (U+D800 ... U+DFFF)
    TooLarge          // the value is above U+10FFFF
};

struct UTF8Result
{
    std::size_t bytes;  // bytes read before the stop: where the refused sequence begins
    std::size_t units;  // UTF-16 units produced from them
    UTF8Fault fault;
};

// Well-formed UTF-8 only: shortest forms of at most four bytes, no surrogates, at most U+10FFFF.
struct StrictRules
{
    static constexpr int kind = 0;
};
// Lead and continuation bytes only: 0xC0-0xDF lead two bytes, 0xE0-0xEF three, 0xF0-0xF7 four,
// 0xFC-0xFD six and 0xF8-0xFB, 0xFE, 0xFF five; values are not looked at. Decodes nothing.
struct StructuralRules
{
    static constexpr int kind = 1;
};
// UTFString's rules: sequences of two to six bytes by their first byte; only the overlong forms
// C0 xx, E0 80-9F, F0 80-8F, F8 80-87 and FC 80-83 are refused (tested before the continuation
// bytes); a sequence cut short reads the end of the text as a zero byte; every value decodes,
// surrogates as one unit, larger values as a pair that wraps above U+10FFFF.
struct LenientRules
{
    static constexpr int kind = 2;
};

// Decodes the n bytes at s under Rules into units, one UTF-16 unit per element (nothing is
// written when units is null), until the end or the first sequence the rules refuse. Room for the
// units produced plus 16 must be there: the loops store whole blocks.
template <class Rules, class Unit>
UTF8Result decodeUTF8(const unsigned char* s, std::size_t n, Unit* units);

extern template UTF8Result decodeUTF8<StrictRules, std::uint16_t>(const unsigned char*, std::size_t,
                                                                  std::uint16_t*);
extern template UTF8Result decodeUTF8<StrictRules, wchar_t>(const unsigned char*, std::size_t,
                                                            wchar_t*);
extern template UTF8Result decodeUTF8<StructuralRules, std::uint16_t>(const unsigned char*,
                                                                      std::size_t, std::uint16_t*);
extern template UTF8Result decodeUTF8<LenientRules, std::uint16_t>(const unsigned char*,
                                                                   std::size_t, std::uint16_t*);

// Length of the sequence that begins with b under UTFString's rules (1 to 6); 0 for a byte that
// cannot begin one (0x80-0xBF, 0xFE, 0xFF).
unsigned lenientLength(unsigned char b);

// Bytes of the n at s before the first one from 0x80 up.
std::size_t asciiPrefix(const unsigned char* s, std::size_t n);

// An upper bound of the units that UTFString's rules decode the n bytes to, exact for a text
// they accept whole: one per byte that is not a continuation byte, plus one per lead of 0xF0-0xFD.
std::size_t lenientUnitBound(const unsigned char* s, std::size_t n);

// Bytes 0xF0-0xFD among the n at s.
std::size_t countLongLeads(const unsigned char* s, std::size_t n);

// UTF-16 units

// Places i < n - 1 where a lead surrogate is followed by a trail (no two overlap).
std::size_t countPairs(const std::uint16_t* s, std::size_t n);

// Bytes of the UTF-8 form of n units (one to three per unit, four per pair).
std::size_t utf8Size(const std::uint16_t* s, std::size_t n);

// Writes the UTF-8 form of n units, utf8Size(s, n) bytes, and returns that count: a pair as one
// four-byte sequence, any other unit, unpaired surrogates included, as the sequence of its own
// value.
std::size_t encodeUTF8(const std::uint16_t* s, std::size_t n, unsigned char* out);
// The same for wide elements, each of which must be below 0x10000 and no surrogate (see
// firstOutsideBMP); out must have room for three bytes per element.
std::size_t encodeUTF8(const wchar_t* s, std::size_t n, unsigned char* out);

// Index of the first of the n wide elements that is a surrogate or above 0xFFFF (read as
// unsigned), or n.
std::size_t firstOutsideBMP(const wchar_t* s, std::size_t n);

// Writes the UTF-32 form of n units (a pair as its code point, any other unit as its value) and
// returns the number of elements written.
std::size_t decodeUTF16(const std::uint16_t* s, std::size_t n, std::uint32_t* out);

}  // namespace utf
}  // namespace qor
