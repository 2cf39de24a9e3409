// UTFCore: the decoder under its three rule sets and the bulk UTF-16 loops.
//
// The decoder reads 16 bytes at a time: a block of ASCII is widened and stored whole; otherwise
// the ASCII bytes before the first high one are kept from the widened block and the characters
// that follow are decoded in runs of one sequence length (a four-byte load and constant masks
// per character, so that the step to the next one is known without waiting for the bytes).
// Anything the fast test does not pass (five- and six-byte forms, refused sequences, the last
// three bytes) goes through the exact one-sequence step, which is the rules written out.
#include "ZorvaneBase/Util/internal/QorUTFCore.h"

#include <emmintrin.h>

#include <cstring>

namespace qor
{
namespace utf
{

namespace
{

// Sequence length by first byte under each rule set (index Rules::kind); 0 where none begins.
constexpr unsigned char lengthOf(int kind, unsigned b)
{
    if (b < 0x80)
        return 1;
    if (kind == StrictRules::kind)
        return b < 0xC2 ? 0 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF5 ? 4 : 0;
    if (b < 0xC0)
        return 0;
    if (b < 0xE0)
        return 2;
    if (b < 0xF0)
        return 3;
    if (b < 0xF8)
        return 4;
    if (b < 0xFC)
        return 5;
    if (b < 0xFE)
        return 6;
    return kind == StructuralRules::kind ? 5 : 0;
}

struct LengthTables
{
    unsigned char len[3][256];
    constexpr LengthTables() : len()
    {
        for (int k = 0; k < 3; ++k)
            for (unsigned b = 0; b < 256; ++b)
                len[k][b] = lengthOf(k, b);
    }
};
constexpr LengthTables kLength;

// By sequence length: payload bits of the first byte; the continuation test of bytes 1 ... len-1
// of a little-endian four-byte load; the shift that drops the bytes beyond the sequence; the
// smallest value UTFString's rules take (below it the form is overlong).
constexpr unsigned kLeadMask[7] = {0, 0x7F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
constexpr std::uint32_t kContMask[5] = {0, 0, 0x0000C000, 0x00C0C000, 0xC0C0C000};
constexpr std::uint32_t kContBits[5] = {0, 0, 0x00008000, 0x00808000, 0x80808000};
constexpr unsigned kShift[5] = {0, 18, 12, 6, 0};
constexpr std::uint32_t kLenientMin[7] = {0, 0, 0x40, 0x800, 0x10000, 0x200000, 0x4000000};
constexpr std::uint32_t kStrictMin[5] = {0, 0, 0x80, 0x800, 0x10000};

// Writes one code point as one unit, or as its pair from 0x10000 up. Both units are stored; the
// second one counts only for a pair.
template <class Unit>
inline std::size_t put(Unit* out, std::uint32_t v)
{
    const bool pair = v >= 0x10000;
    std::uint16_t lead, trail;
    splitPair(v, lead, trail);
    out[0] = static_cast<Unit>(pair ? lead : v);
    out[1] = static_cast<Unit>(trail);
    return pair ? 2 : 1;
}

// Stores the 16 bytes of x widened to one unit each.
inline void widen(std::uint16_t* out, __m128i x)
{
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(x, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(x, zero));
}
inline void widen(wchar_t* out, __m128i x)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = _mm_unpacklo_epi8(x, zero), hi = _mm_unpackhi_epi8(x, zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(lo, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_unpackhi_epi16(lo, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpacklo_epi16(hi, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 12), _mm_unpackhi_epi16(hi, zero));
}

// The exact step: checks the sequence at s[i] (avail bytes left) under Rules and, when it passes,
// writes its units and moves i and o past it. Returns the fault that stops it, or None.
template <class Rules, bool Write, class Unit>
__attribute__((noinline)) UTF8Fault stepExact(const unsigned char* s, std::size_t avail,
                                              std::size_t& i, std::size_t& o, Unit* out)
{
    const unsigned char* q = s + i;
    const unsigned len = kLength.len[Rules::kind][q[0]];
    if (len == 0)
        return UTF8Fault::BadLead;
    if (len == 1)
    {
        if (Write)
            out[o] = static_cast<Unit>(q[0]);
        ++i;
        ++o;
        return UTF8Fault::None;
    }
    std::uint32_t v = q[0] & kLeadMask[len];
    if (Rules::kind == LenientRules::kind)
    {
        // The end of the text reads as a zero byte; the overlong test comes first.
        const auto at = [&](unsigned k) -> unsigned { return k < avail ? q[k] : 0u; };
        const unsigned b = q[0], c = at(1);
        const bool overlong = len == 2   ? b == 0xC0
                              : len == 3 ? b == 0xE0 && (c & 0xE0) == 0x80
                              : len == 4 ? b == 0xF0 && (c & 0xF0) == 0x80
                              : len == 5 ? b == 0xF8 && (c & 0xF8) == 0x80
                                         : b == 0xFC && (c & 0xFC) == 0x80;
        if (overlong)
            return UTF8Fault::Overlong;
        for (unsigned k = 1; k < len; ++k)
        {
            if (!isContinuation(static_cast<unsigned char>(at(k))))
                return UTF8Fault::BadContinuation;
            v = v << 6 | (q[k] & 0x3F);
        }
    }
    else
    {
        for (unsigned k = 1; k < len; ++k)
        {
            if (k >= avail)
                return UTF8Fault::Truncated;
            if (!isContinuation(q[k]))
                return UTF8Fault::BadContinuation;
            v = v << 6 | (q[k] & 0x3F);
        }
        if (Rules::kind == StrictRules::kind)
        {
            if (v < kStrictMin[len])
                return UTF8Fault::Overlong;
            if (isSurrogate(v))
                return UTF8Fault::Surrogate;
            if (v > 0x10FFFF)
                return UTF8Fault::TooLarge;
        }
    }
    if (Rules::kind == StructuralRules::kind)
        ++o;
    else if (Write)
        o += put(out + o, v);
    else
        o += v >= 0x10000 ? 2 : 1;
    i += len;
    return UTF8Fault::None;
}

// Decodes the run of sequences of length L (2 to 4) that begins at s[i], as long as four bytes
// remain, and stops after the first sequence of another length. A sequence the fast test refuses
// goes to the exact step; its fault, if any, is returned.
template <class Rules, bool Write, unsigned L, class Unit>
inline UTF8Fault decodeRun(const unsigned char* s, std::size_t n, std::size_t& i, std::size_t& o,
                           Unit* out)
{
    const unsigned char* const lengths = kLength.len[Rules::kind];
    do
    {
        if (L < 4 && i + 8 <= n)
        {
            // Two sequences at once when the second one is of the same length too.
            std::uint64_t q;
            std::memcpy(&q, s + i, 8);
            const std::uint64_t mask = L == 2 ? 0xC0E0C000u : 0xC0C0F0C0C000ull;
            const std::uint64_t bits = L == 2 ? 0x80C08000u : 0x8080E0808000ull;
            if ((q & mask) == bits)
            {
                const auto value = [](std::uint64_t w) -> std::uint32_t {
                    return L == 2 ? static_cast<std::uint32_t>((w & 0x1F) << 6 | (w >> 8 & 0x3F))
                                  : static_cast<std::uint32_t>(
                                        (w & 0x0F) << 12 | (w >> 8 & 0x3F) << 6 | (w >> 16 & 0x3F));
                };
                const std::uint32_t v0 = value(q), v1 = value(q >> (8 * L));
                bool ok = true;
                if (Rules::kind == StrictRules::kind)
                    ok = v0 >= kStrictMin[L] && v1 >= kStrictMin[L] && !isSurrogate(v0) &&
                         !isSurrogate(v1);
                else if (Rules::kind == LenientRules::kind)
                    ok = v0 >= kLenientMin[L] && v1 >= kLenientMin[L];
                if (ok)
                {
                    if (Write)
                    {
                        out[o] = static_cast<Unit>(v0);
                        out[o + 1] = static_cast<Unit>(v1);
                    }
                    o += 2;
                    i += 2 * L;
                    continue;
                }
            }
        }
        std::uint32_t w;
        std::memcpy(&w, s + i, 4);
        const std::uint32_t v = ((w & kLeadMask[L]) << 18 | (w >> 8 & 0x3F) << 12 |
                                 (w >> 16 & 0x3F) << 6 | (w >> 24 & 0x3F)) >>
                                kShift[L];
        bool ok = (w & kContMask[L]) == kContBits[L];
        if (Rules::kind == StrictRules::kind)
            ok = ok && v >= kStrictMin[L] && !isSurrogate(v) && v <= 0x10FFFF;
        else if (Rules::kind == LenientRules::kind)
            ok = ok && v >= kLenientMin[L];
        if (__builtin_expect(!ok, 0))
            return stepExact<Rules, Write>(s, n - i, i, o, out);
        if (L == 4)
        {
            // Both rule sets that decode take only values from 0x10000 up here: always a pair.
            if (Write)
            {
                std::uint16_t lead, trail;
                splitPair(v, lead, trail);
                out[o] = static_cast<Unit>(lead);
                out[o + 1] = static_cast<Unit>(trail);
            }
            o += Rules::kind == StructuralRules::kind ? 1 : 2;
        }
        else
        {
            if (Write)
                out[o] = static_cast<Unit>(v);
            ++o;
        }
        i += L;
    } while (i + 4 <= n && lengths[s[i]] == L);
    return UTF8Fault::None;
}

template <class Rules, bool Write, class Unit>
UTF8Result decode(const unsigned char* s, std::size_t n, Unit* out)
{
    const unsigned char* const lengths = kLength.len[Rules::kind];
    std::size_t i = 0, o = 0;
    for (;;)
    {
        if (i + 16 <= n)
        {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(x));
            if (Write)
                widen(out + o, x);
            if (high == 0)
            {
                i += 16;
                o += 16;
                continue;
            }
            const unsigned k = static_cast<unsigned>(__builtin_ctz(high));
            i += k;
            o += k;
        }
        else
        {
            for (; i < n && s[i] < 0x80; ++i, ++o)
                if (Write)
                    out[o] = static_cast<Unit>(s[i]);
            if (i == n)
                break;
        }
        // Runs of sequences of one length, until the next ASCII byte.
        do
        {
            UTF8Fault f;
            switch (i + 4 <= n ? lengths[s[i]] : 0)
            {
            case 2: f = decodeRun<Rules, Write, 2>(s, n, i, o, out); break;
            case 3: f = decodeRun<Rules, Write, 3>(s, n, i, o, out); break;
            case 4: f = decodeRun<Rules, Write, 4>(s, n, i, o, out); break;
            default: f = stepExact<Rules, Write>(s, n - i, i, o, out);
            }
            if (f != UTF8Fault::None)
                return {i, o, f};
        } while (i < n && s[i] >= 0x80);
    }
    return {i, o, UTF8Fault::None};
}

// Sums the byte lanes of acc into total and clears acc.
inline void drainBytes(__m128i& acc, std::size_t& total)
{
    const __m128i sums = _mm_sad_epu8(acc, _mm_setzero_si128());
    total += static_cast<std::size_t>(_mm_cvtsi128_si64(sums)) +
             static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    acc = _mm_setzero_si128();
}

// Sums the signed 16-bit lanes of acc into total and clears acc.
inline void drainWords(__m128i& acc, std::int64_t& total)
{
    const __m128i pairs = _mm_madd_epi16(acc, _mm_set1_epi16(1));
    alignas(16) std::int32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), pairs);
    total += std::int64_t(lanes[0]) + lanes[1] + lanes[2] + lanes[3];
    acc = _mm_setzero_si128();
}

// Counts the bytes of s for which the lane test of the 16-byte block gives all ones.
template <class Test, class Scalar>
std::size_t countBytes(const unsigned char* s, std::size_t n, Test test, Scalar scalar)
{
    std::size_t total = 0, i = 0;
    __m128i acc = _mm_setzero_si128();
    unsigned blocks = 0;
    for (; i + 16 <= n; i += 16)
    {
        acc = _mm_sub_epi8(acc, test(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i))));
        if (++blocks == 255)
        {
            drainBytes(acc, total);
            blocks = 0;
        }
    }
    drainBytes(acc, total);
    for (; i < n; ++i)
        total += scalar(s[i]) ? 1 : 0;
    return total;
}

// All ones in the 16-bit lanes of x that hold a lead surrogate, or a trail.
inline __m128i leadLanes(__m128i x)
{
    return _mm_cmpeq_epi16(_mm_and_si128(x, _mm_set1_epi16(short(0xFC00))),
                           _mm_set1_epi16(short(0xD800)));
}
inline __m128i trailLanes(__m128i x)
{
    return _mm_cmpeq_epi16(_mm_and_si128(x, _mm_set1_epi16(short(0xFC00))),
                           _mm_set1_epi16(short(0xDC00)));
}
inline __m128i load8(const std::uint16_t* s)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
}
// Eight wide elements below 0x10000 as 16-bit lanes (the signed pack, shifted by 0x8000 around it).
inline __m128i load8(const wchar_t* s)
{
    const __m128i bias = _mm_set1_epi32(0x8000);
    const __m128i a = _mm_sub_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), bias);
    const __m128i b = _mm_sub_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4)), bias);
    return _mm_add_epi16(_mm_packs_epi32(a, b), _mm_set1_epi16(short(0x8000)));
}

// All ones in the lanes of the eight units at s that begin a pair (s[8] is read).
template <class Unit>
inline __m128i pairLanes(const Unit* s)
{
    return _mm_and_si128(leadLanes(load8(s)), trailLanes(load8(s + 1)));
}

// One bit per lane of a 16-bit lane mask.
inline unsigned laneBits(__m128i mask)
{
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(mask, mask))) & 0xFF;
}

}  // namespace

template <class Rules, class Unit>
UTF8Result decodeUTF8(const unsigned char* s, std::size_t n, Unit* units)
{
    if (units != nullptr && Rules::kind != StructuralRules::kind)
        return decode<Rules, true>(s, n, units);
    return decode<Rules, false>(s, n, units);
}

template UTF8Result decodeUTF8<StrictRules, std::uint16_t>(const unsigned char*, std::size_t,
                                                           std::uint16_t*);
template UTF8Result decodeUTF8<StrictRules, wchar_t>(const unsigned char*, std::size_t, wchar_t*);
template UTF8Result decodeUTF8<StructuralRules, std::uint16_t>(const unsigned char*, std::size_t,
                                                               std::uint16_t*);
template UTF8Result decodeUTF8<LenientRules, std::uint16_t>(const unsigned char*, std::size_t,
                                                            std::uint16_t*);

unsigned lenientLength(unsigned char b)
{
    return kLength.len[LenientRules::kind][b];
}

std::size_t asciiPrefix(const unsigned char* s, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16)
    {
        const unsigned high = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i))));
        if (high != 0)
            return i + static_cast<unsigned>(__builtin_ctz(high));
    }
    while (i < n && s[i] < 0x80)
        ++i;
    return i;
}

std::size_t countLongLeads(const unsigned char* s, std::size_t n)
{
    return countBytes(
        s, n,
        [](__m128i x) {
            return _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(-17)),
                                 _mm_cmplt_epi8(x, _mm_set1_epi8(-2)));
        },
        [](unsigned char b) { return b >= 0xF0 && b <= 0xFD; });
}

std::size_t lenientUnitBound(const unsigned char* s, std::size_t n)
{
    const std::size_t continuations = countBytes(
        s, n, [](__m128i x) { return _mm_cmplt_epi8(x, _mm_set1_epi8(-64)); },
        [](unsigned char b) { return isContinuation(b); });
    return n - continuations + countLongLeads(s, n);
}

std::size_t countPairs(const std::uint16_t* s, std::size_t n)
{
    std::int64_t total = 0;
    std::size_t i = 0;
    __m128i acc = _mm_setzero_si128();
    unsigned blocks = 0;
    for (; i + 9 <= n; i += 8)
    {
        acc = _mm_sub_epi16(acc, pairLanes(s + i));
        if (++blocks == 32767)
        {
            drainWords(acc, total);
            blocks = 0;
        }
    }
    drainWords(acc, total);
    std::size_t pairs = static_cast<std::size_t>(total);
    for (; i + 1 < n; ++i)
        pairs += (isLeadSurrogate(s[i]) && isTrailSurrogate(s[i + 1])) ? 1 : 0;
    return pairs;
}

std::size_t utf8Size(const std::uint16_t* s, std::size_t n)
{
    // Three bytes per unit, one fewer below 0x80 and one fewer below 0x800, and two fewer per
    // pair (3 + 3 bytes become one sequence of 4). Lanes count down from zero, the pairs in the
    // same lanes (no lane is both below 0x80 and a lead, so a lane falls by at most 2 a block).
    // The loop has no branch on the text and no call: with a test for surrogates in each block
    // and a popcount of the pairs (a call into libgcc without the popcnt instruction, the x86-64
    // baseline), its speed on mixed text swung by 2x with where the linker placed the code.
    std::int64_t total = 0;
    std::size_t i = 0;
    unsigned blocks = 0;
    __m128i acc = _mm_setzero_si128();
    const __m128i zero = _mm_setzero_si128();
    for (; i + 9 <= n; i += 8)
    {
        const __m128i x = load8(s + i);
        const __m128i below80 = _mm_cmpeq_epi16(_mm_subs_epu16(x, _mm_set1_epi16(0x7F)), zero);
        const __m128i below800 = _mm_cmpeq_epi16(_mm_subs_epu16(x, _mm_set1_epi16(0x7FF)), zero);
        acc = _mm_add_epi16(acc, _mm_add_epi16(below80, below800));
        const __m128i pairs = pairLanes(s + i);
        acc = _mm_add_epi16(acc, _mm_add_epi16(pairs, pairs));
        if (++blocks == 16383)
        {
            drainWords(acc, total);
            blocks = 0;
        }
    }
    drainWords(acc, total);
    std::size_t bytes = 3 * i - static_cast<std::size_t>(-total);
    for (; i < n; ++i)
    {
        bytes += 1 + (s[i] >= 0x80 ? 1 : 0) + (s[i] >= 0x800 ? 1 : 0);
        if (i + 1 < n && isLeadSurrogate(s[i]) && isTrailSurrogate(s[i + 1]))
            bytes -= 2;
    }
    return bytes;
}

namespace
{

// The four bytes of a code point's UTF-8 form from 0x10000 up, first byte lowest; and those of a
// unit's one-, two- or three-byte form with the count.
inline std::uint32_t fourBytes(std::uint32_t cp)
{
    return (0xF0 | cp >> 18) | (0x80 | (cp >> 12 & 0x3F)) << 8 | (0x80 | (cp >> 6 & 0x3F)) << 16 |
           (0x80 | (cp & 0x3F)) << 24;
}
inline std::uint32_t unitBytes(std::uint32_t u)
{
    const std::uint32_t two = (0xC0 | u >> 6) | (0x80 | (u & 0x3F)) << 8;
    const std::uint32_t three =
        (0xE0 | u >> 12) | (0x80 | (u >> 6 & 0x3F)) << 8 | (0x80 | (u & 0x3F)) << 16;
    return u < 0x80 ? u : u < 0x800 ? two : three;
}
inline unsigned unitLength(std::uint32_t u)
{
    return 1 + (u >= 0x80) + (u >= 0x800);
}

}  // namespace

namespace
{

template <class Unit>
std::size_t encodeUnits(const Unit* s, std::size_t n, unsigned char* out)
{
    unsigned char* const first = out;
    std::size_t i = 0;
    unsigned carry = 0;  // the first unit of this block is the trail of the previous block's pair
    const __m128i zero = _mm_setzero_si128();
    const auto select = [](__m128i mask, __m128i a, __m128i b) {
        return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
    };
    // Each unit takes at least one byte and a pair four, so with four units beyond the block four
    // bytes may be stored for any unit of it.
    for (; i + 12 <= n; i += 8)
    {
        const __m128i x = load8(s + i);
        const __m128i below80 = _mm_cmpeq_epi16(_mm_subs_epu16(x, _mm_set1_epi16(0x7F)), zero);
        const unsigned short1 = laneBits(below80);
        if (short1 == 0xFF && carry == 0)
        {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(x, x));
            out += 8;
            carry = 0;
            continue;
        }
        // Lanes below 0x80 take one byte, below 0x800 two, the others three (unpaired surrogates
        // too); the bytes of each lane are made side by side, first byte lowest.
        const __m128i below800 = _mm_cmpeq_epi16(_mm_subs_epu16(x, _mm_set1_epi16(0x7FF)), zero);
        const unsigned short2 = laneBits(below800);
        const __m128i last =
            _mm_or_si128(_mm_and_si128(x, _mm_set1_epi16(0x3F)), _mm_set1_epi16(0x80));
        const __m128i lead2 = _mm_or_si128(_mm_srli_epi16(x, 6), _mm_set1_epi16(0xC0));
        if (short1 == 0 && short2 == 0xFF)
        {
            // Two bytes each: the lanes are the bytes in order.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                             _mm_or_si128(lead2, _mm_slli_epi16(last, 8)));
            out += 16;
            carry = 0;
            continue;
        }
        const __m128i lead3 = _mm_or_si128(_mm_srli_epi16(x, 12), _mm_set1_epi16(0xE0));
        const __m128i middle = _mm_or_si128(
            _mm_and_si128(_mm_srli_epi16(x, 6), _mm_set1_epi16(0x3F)), _mm_set1_epi16(0x80));
        const __m128i first = select(below80, x, select(below800, lead2, lead3));
        const __m128i second = _mm_andnot_si128(below80, select(below800, last, middle));
        const __m128i third = _mm_andnot_si128(below800, last);
        const __m128i low = _mm_or_si128(first, _mm_slli_epi16(second, 8));
        const __m128i bytesLow = _mm_unpacklo_epi16(low, third),
                      bytesHigh = _mm_unpackhi_epi16(low, third);
        const __m128i surrogates = _mm_cmpeq_epi16(_mm_and_si128(x, _mm_set1_epi16(short(0xF800))),
                                                   _mm_set1_epi16(short(0xD800)));
        alignas(16) std::uint32_t bytes[8];
        if (_mm_movemask_epi8(surrogates) == 0)
        {
            _mm_store_si128(reinterpret_cast<__m128i*>(bytes), bytesLow);
            _mm_store_si128(reinterpret_cast<__m128i*>(bytes + 4), bytesHigh);
            // Three bytes, less one per test passed.
            alignas(16) unsigned char lengths[16];
            const __m128i len = _mm_add_epi16(_mm_set1_epi16(3), _mm_add_epi16(below80, below800));
            _mm_store_si128(reinterpret_cast<__m128i*>(lengths), _mm_packus_epi16(len, len));
#pragma GCC unroll 8
            for (unsigned j = 0; j < 8; ++j)
            {
                std::memcpy(out, &bytes[j], 4);
                out += lengths[j];
            }
            carry = 0;
            continue;
        }
        // Pairs begin where a lead is followed by a trail; the trail of each is skipped.
        const __m128i y = load8(s + i + 1);
        const __m128i pairMask = _mm_and_si128(leadLanes(x), trailLanes(y));
        const unsigned pairs = laneBits(pairMask);
        const __m128i tenBits = _mm_set1_epi16(0x3FF), base = _mm_set1_epi32(0x10000);
        const __m128i hi = _mm_and_si128(x, tenBits), lo = _mm_and_si128(y, tenBits);
        const auto fourBytes = [base](__m128i h, __m128i l) {
            const __m128i cp = _mm_add_epi32(_mm_or_si128(_mm_slli_epi32(h, 10), l), base);
            const __m128i six = _mm_set1_epi32(0x3F), cont = _mm_set1_epi32(0x80);
            const __m128i b0 = _mm_or_si128(_mm_srli_epi32(cp, 18), _mm_set1_epi32(0xF0));
            const __m128i b1 = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(cp, 12), six), cont);
            const __m128i b2 = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(cp, 6), six), cont);
            const __m128i b3 = _mm_or_si128(_mm_and_si128(cp, six), cont);
            return _mm_or_si128(_mm_or_si128(b0, _mm_slli_epi32(b1, 8)),
                                _mm_or_si128(_mm_slli_epi32(b2, 16), _mm_slli_epi32(b3, 24)));
        };
        _mm_store_si128(
            reinterpret_cast<__m128i*>(bytes),
            select(_mm_unpacklo_epi16(pairMask, pairMask),
                   fourBytes(_mm_unpacklo_epi16(hi, zero), _mm_unpacklo_epi16(lo, zero)),
                   bytesLow));
        _mm_store_si128(
            reinterpret_cast<__m128i*>(bytes + 4),
            select(_mm_unpackhi_epi16(pairMask, pairMask),
                   fourBytes(_mm_unpackhi_epi16(hi, zero), _mm_unpackhi_epi16(lo, zero)),
                   bytesHigh));
        // As above, one more for a pair (its lead is three bytes alone), none for its trail.
        const __m128i skipMask =
            _mm_or_si128(_mm_slli_si128(pairMask, 2), _mm_cvtsi32_si128(carry != 0 ? 0xFFFF : 0));
        const __m128i len = _mm_andnot_si128(
            skipMask,
            _mm_sub_epi16(_mm_add_epi16(_mm_set1_epi16(3), _mm_add_epi16(below80, below800)),
                          pairMask));
        alignas(16) unsigned char lengths[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(lengths), _mm_packus_epi16(len, len));
#pragma GCC unroll 8
        for (unsigned j = 0; j < 8; ++j)
        {
            std::memcpy(out, &bytes[j], 4);
            out += lengths[j];
        }
        carry = pairs >> 7;
    }
    for (i += carry; i < n; ++i)
    {
        const std::uint32_t u = s[i];
        std::uint32_t w;
        unsigned len;
        if (isLeadSurrogate(u) && i + 1 < n && isTrailSurrogate(s[i + 1]))
        {
            w = fourBytes(joinPair(u, s[++i]));
            len = 4;
        }
        else
        {
            w = unitBytes(u);
            len = unitLength(u);
        }
        for (unsigned k = 0; k < len; ++k)
            *out++ = static_cast<unsigned char>(w >> (8 * k));
    }
    return static_cast<std::size_t>(out - first);
}

}  // namespace

std::size_t encodeUTF8(const std::uint16_t* s, std::size_t n, unsigned char* out)
{
    return encodeUnits(s, n, out);
}

std::size_t encodeUTF8(const wchar_t* s, std::size_t n, unsigned char* out)
{
    return encodeUnits(s, n, out);
}

std::size_t firstOutsideBMP(const wchar_t* s, std::size_t n)
{
    // Compared as unsigned: the sign bit flipped on both sides.
    const __m128i sign = _mm_set1_epi32(std::int32_t(0x80000000u));
    const __m128i belowSurrogates = _mm_set1_epi32(std::int32_t(0x80000000u | 0xD7FF));
    const __m128i surrogatesEnd = _mm_set1_epi32(std::int32_t(0x80000000u | 0xDFFF));
    const __m128i planeEnd = _mm_set1_epi32(std::int32_t(0x80000000u | 0xFFFF));
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const __m128i v =
            _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), sign);
        const __m128i bad = _mm_or_si128(_mm_andnot_si128(_mm_cmpgt_epi32(v, surrogatesEnd),
                                                          _mm_cmpgt_epi32(v, belowSurrogates)),
                                         _mm_cmpgt_epi32(v, planeEnd));
        if (_mm_movemask_epi8(bad) != 0)
            break;
    }
    for (; i < n; ++i)
    {
        const auto cp = static_cast<std::uint32_t>(s[i]);
        if (cp > 0xFFFF || isSurrogate(cp))
            return i;
    }
    return n;
}

std::size_t decodeUTF16(const std::uint16_t* s, std::size_t n, std::uint32_t* out)
{
    std::uint32_t* const first = out;
    std::size_t i = 0;
    unsigned carry = 0;
    const __m128i zero = _mm_setzero_si128();
    // An element may be stored for a skipped trail: another unit always follows it in the text.
    for (; i + 9 <= n; i += 8)
    {
        const __m128i x = load8(s + i);
        const __m128i surrogates = _mm_cmpeq_epi16(_mm_and_si128(x, _mm_set1_epi16(short(0xF800))),
                                                   _mm_set1_epi16(short(0xD800)));
        if (_mm_movemask_epi8(surrogates) == 0)
        {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(x, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_unpackhi_epi16(x, zero));
            out += 8;
            carry = 0;
            continue;
        }
        // Pairs begin where a lead is followed by a trail; the trail of each is skipped.
        const __m128i y = load8(s + i + 1);
        const __m128i pairMask = _mm_and_si128(leadLanes(x), trailLanes(y));
        const unsigned pairs = laneBits(pairMask);
        const unsigned skip = (pairs << 1 | carry) & 0xFF;
        carry = pairs >> 7;
        const __m128i tenBits = _mm_set1_epi16(0x3FF);
        const __m128i hi = _mm_and_si128(x, tenBits), lo = _mm_and_si128(y, tenBits);
        const __m128i base = _mm_set1_epi32(0x10000);
        // (hi << 10 | lo) + 0x10000 in 32-bit lanes, where a pair begins; the unit elsewhere.
        const __m128i joinedLow =
            _mm_add_epi32(_mm_or_si128(_mm_slli_epi32(_mm_unpacklo_epi16(hi, zero), 10),
                                       _mm_unpacklo_epi16(lo, zero)),
                          base);
        const __m128i joinedHigh =
            _mm_add_epi32(_mm_or_si128(_mm_slli_epi32(_mm_unpackhi_epi16(hi, zero), 10),
                                       _mm_unpackhi_epi16(lo, zero)),
                          base);
        const __m128i maskLow = _mm_unpacklo_epi16(pairMask, pairMask),
                      maskHigh = _mm_unpackhi_epi16(pairMask, pairMask);
        alignas(16) std::uint32_t values[8];
        _mm_store_si128(reinterpret_cast<__m128i*>(values),
                        _mm_or_si128(_mm_and_si128(maskLow, joinedLow),
                                     _mm_andnot_si128(maskLow, _mm_unpacklo_epi16(x, zero))));
        _mm_store_si128(reinterpret_cast<__m128i*>(values + 4),
                        _mm_or_si128(_mm_and_si128(maskHigh, joinedHigh),
                                     _mm_andnot_si128(maskHigh, _mm_unpackhi_epi16(x, zero))));
#pragma GCC unroll 8
        for (unsigned j = 0; j < 8; ++j)
        {
            *out = values[j];
            out += (skip >> j & 1) ^ 1;
        }
    }
    for (i += carry; i < n; ++i)
    {
        const std::uint32_t u = s[i];
        if (isLeadSurrogate(u) && i + 1 < n && isTrailSurrogate(s[i + 1]))
            *out++ = joinPair(u, s[++i]);
        else
            *out++ = u;
    }
    return static_cast<std::size_t>(out - first);
}

}  // namespace utf
}  // namespace qor
