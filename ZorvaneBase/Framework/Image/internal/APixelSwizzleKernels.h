// Internal to the pixel toolkit (APixelSwizzle.cpp): the byte maps of the direct conversion
// paths and their row kernels, scalar and, on x86-64, SSE2, SSSE3 and AVX2; and the exchange of
// two rows for the vertical flip, scalar, SSE2 and AVX2.
//
// A byte map ByteMap<SrcBytes, Map...> sets destination byte i of an element to source byte
// Map[i], or to 0xFF for FF. Its scalar row is the reference. The SSE2 and SSSE3 kernels convert
// 16 elements a step and leave the last width % 16 to the scalar row; the AVX2 kernel converts 32
// a step and leaves the rest to the SSSE3 kernel. Each gives exactly the scalar row's bytes;
// reads stay inside the source row and writes inside the destination row.
//
// The vector kernels see 16 elements as four 16-byte lanes of four elements each; a three-byte
// side fills the low 12 bytes of each lane. SSE2 moves bytes within the 32-bit word of each
// element by shifts and masks; SSSE3 and AVX2 shuffle each lane with one pshufb.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QOR_SWIZZLE_X86 1
#include <immintrin.h>
#else
#define QOR_SWIZZLE_X86 0
#endif

namespace qor::swizzle
{

constexpr int FF = -1;  // a destination byte that receives 0xFF

// --- Byte maps and their scalar rows ---

template <size_t SrcBytesT, int... Map>
struct ByteMap
{
    static constexpr size_t SrcBytes = SrcBytesT;
    static constexpr size_t DstBytes = sizeof...(Map);
    static constexpr int kMap[DstBytes] = {Map...};
    // Three- and four-byte sides have vector kernels.
    static constexpr bool kVector =
        SrcBytes >= 3 && SrcBytes <= 4 && DstBytes >= 3 && DstBytes <= 4;

    // One element held in the low bytes of a little-endian word. The bytes are spelt out at
    // compile time: a loop over the map would stay a loop at -O2.
    static uint32_t word(uint32_t v) { return wordBytes(v, std::make_index_sequence<DstBytes>()); }

    static void element(const uint8_t* s, uint8_t* d)
    {
        elementBytes(s, d, std::make_index_sequence<DstBytes>());
    }

    static constexpr unsigned srcShift(size_t i)
    {
        return kMap[i] == FF ? 0 : 8 * unsigned(kMap[i]);
    }

    template <size_t... I>
    static uint32_t wordBytes(uint32_t v, std::index_sequence<I...>)
    {
        return (0u | ... | ((kMap[I] == FF ? 0xFFu : (v >> srcShift(I)) & 0xFFu) << (8 * I)));
    }

    template <size_t... I>
    static void elementBytes(const uint8_t* s, uint8_t* d, std::index_sequence<I...>)
    {
        ((d[I] = kMap[I] == FF ? uint8_t(0xFF) : s[srcShift(I) / 8]), ...);
    }

    static void row(const uint8_t* s, uint8_t* d, size_t width)
    {
        if constexpr (SrcBytes == 4 && DstBytes == 4)
        {
            for (size_t x = 0; x < width; ++x)
            {
                uint32_t v;
                std::memcpy(&v, s + 4 * x, 4);
                v = word(v);
                std::memcpy(d + 4 * x, &v, 4);
            }
        }
        else if constexpr (SrcBytes >= 3 && DstBytes >= 3)
        {
            // Three-byte sides move whole words too: every element but the row's last reads
            // (or writes) one byte of the next element, which is unused (or rewritten next).
            if (width == 0)
                return;
            for (size_t x = 0; x + 1 < width; ++x)
            {
                uint32_t v;
                std::memcpy(&v, s + SrcBytes * x, 4);
                v = word(v);
                std::memcpy(d + DstBytes * x, &v, 4);
            }
            element(s + SrcBytes * (width - 1), d + DstBytes * (width - 1));
        }
        else
        {
            for (size_t x = 0; x < width; ++x, s += SrcBytes, d += DstBytes)
                element(s, d);
        }
    }
};

// --- Exchanging rows ---

// Exchanges the n bytes at a with the n bytes at b, a word at a time.
inline void swapRowsScalar(uint8_t* a, uint8_t* b, size_t n)
{
    size_t i = 0;
    for (; i + 8 <= n; i += 8)
    {
        uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        std::memcpy(a + i, &y, 8);
        std::memcpy(b + i, &x, 8);
    }
    for (; i < n; ++i)
    {
        const uint8_t t = a[i];
        a[i] = b[i];
        b[i] = t;
    }
}

#if QOR_SWIZZLE_X86
namespace x86
{

// --- Constants of a map ---

// pshufb control for one lane: destination byte j from source byte c[j] of the lane, or zero
// where c[j] is negative (the constant bytes, and the top four bytes of a three-byte lane).
template <class B>
constexpr std::array<int8_t, 16> laneShuffle()
{
    std::array<int8_t, 16> c{};
    for (size_t j = 0; j < 16; ++j)
    {
        const size_t e = j / B::DstBytes, i = j % B::DstBytes;
        c[j] = e >= 4 || B::kMap[i] == FF ? int8_t(-128) : int8_t(B::SrcBytes * e + B::kMap[i]);
    }
    return c;
}

// 0xFF in the bytes of a lane that receive the constant.
template <class B>
constexpr std::array<int8_t, 16> laneConstant()
{
    std::array<int8_t, 16> c{};
    for (size_t j = 0; j < 16; ++j)
        c[j] = j / B::DstBytes < 4 && B::kMap[j % B::DstBytes] == FF ? int8_t(-1) : int8_t(0);
    return c;
}

template <class B>
constexpr bool hasConstant()
{
    for (int m : B::kMap)
        if (m == FF)
            return true;
    return false;
}

// The bytes of an element's word that take the source byte delta places below them (delta < 0:
// above them).
template <class B>
constexpr uint32_t wordMask(int delta)
{
    uint32_t mask = 0;
    for (size_t i = 0; i < B::DstBytes; ++i)
        if (B::kMap[i] != FF && int(i) - B::kMap[i] == delta)
            mask |= 0xFFu << (8 * i);
    return mask;
}

template <class B>
constexpr uint32_t wordConstant()
{
    uint32_t mask = 0;
    for (size_t i = 0; i < B::DstBytes; ++i)
        if (B::kMap[i] == FF)
            mask |= 0xFFu << (8 * i);
    return mask;
}

// --- Lanes ---

inline __m128i load16(const void* p)
{
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}
inline void store16(void* p, __m128i v)
{
    _mm_storeu_si128(static_cast<__m128i*>(p), v);
}

// 16 elements as four lanes of four, named rather than an array: at -O2 a loop over an array of
// vectors would go through the stack.
struct Lanes
{
    __m128i l0, l1, l2, l3;
};

// 16 source elements.
template <size_t SrcBytes>
inline Lanes loadLanes(const uint8_t* s)
{
    if constexpr (SrcBytes == 4)
        return {load16(s), load16(s + 16), load16(s + 32), load16(s + 48)};
    else
    {
        const __m128i a = load16(s), b = load16(s + 16), c = load16(s + 32);
        return {a, _mm_or_si128(_mm_srli_si128(a, 12), _mm_slli_si128(b, 4)),
                _mm_or_si128(_mm_srli_si128(b, 8), _mm_slli_si128(c, 8)), _mm_srli_si128(c, 4)};
    }
}

// 16 destination elements; three-byte lanes must have zero top bytes.
template <size_t DstBytes>
inline void storeLanes(uint8_t* d, const Lanes& v)
{
    if constexpr (DstBytes == 4)
    {
        store16(d, v.l0);
        store16(d + 16, v.l1);
        store16(d + 32, v.l2);
        store16(d + 48, v.l3);
    }
    else
    {
        store16(d, _mm_or_si128(v.l0, _mm_slli_si128(v.l1, 12)));
        store16(d + 16, _mm_or_si128(_mm_srli_si128(v.l1, 4), _mm_slli_si128(v.l2, 8)));
        store16(d + 32, _mm_or_si128(_mm_srli_si128(v.l2, 8), _mm_slli_si128(v.l3, 4)));
    }
}

// --- SSE2 ---

// The four three-byte elements of a lane, one a word (the top byte of each word is not theirs).
inline __m128i spreadElements(__m128i v)
{
    const __m128i lo = _mm_unpacklo_epi32(v, _mm_srli_si128(v, 3));
    const __m128i hi = _mm_unpacklo_epi32(_mm_srli_si128(v, 6), _mm_srli_si128(v, 9));
    return _mm_unpacklo_epi64(lo, hi);
}

// The inverse for words with a zero top byte: a three-byte lane.
inline __m128i packElements(__m128i w)
{
    const __m128i pairs =
        _mm_or_si128(_mm_and_si128(w, _mm_set1_epi64x(0xFFFFFF)),
                     _mm_and_si128(_mm_srli_epi64(w, 8), _mm_set1_epi64x(0xFFFFFF000000)));
    return _mm_or_si128(_mm_move_epi64(pairs), _mm_slli_si128(_mm_srli_si128(pairs, 8), 6));
}

// The bytes of a word that a shift by delta bytes up (delta < 0: down) fills from the word.
constexpr uint32_t keptByShift(int delta)
{
    return delta >= 0 ? 0xFFFFFFFFu << (8 * delta) : 0xFFFFFFFFu >> (-8 * delta);
}

// out | the bytes of every word of v that move delta places up (delta < 0: down).
template <class B, int Delta>
inline __m128i orMoved(__m128i out, __m128i v)
{
    constexpr uint32_t mask = wordMask<B>(Delta);
    if constexpr (mask == 0)
        return out;
    else
    {
        __m128i moved = v;
        if constexpr (Delta > 0)
            moved = _mm_slli_epi32(v, 8 * Delta);
        if constexpr (Delta < 0)
            moved = _mm_srli_epi32(v, -8 * Delta);
        // The shift clears the bytes it moves in; mask only where the map keeps fewer.
        constexpr uint32_t kept = keptByShift(Delta);
        if constexpr (mask != kept)
            moved = _mm_and_si128(moved, _mm_set1_epi32(int(mask)));
        return _mm_or_si128(out, moved);
    }
}

// The map applied to the element in each word.
template <class B>
inline __m128i mapWords(__m128i v)
{
    constexpr uint32_t constant = wordConstant<B>();
    __m128i out = constant != 0 ? _mm_set1_epi32(int(constant)) : _mm_setzero_si128();
    out = orMoved<B, -3>(out, v);
    out = orMoved<B, -2>(out, v);
    out = orMoved<B, -1>(out, v);
    out = orMoved<B, 0>(out, v);
    out = orMoved<B, 1>(out, v);
    out = orMoved<B, 2>(out, v);
    return orMoved<B, 3>(out, v);
}

// The map applied to the four elements of a lane.
template <class B>
inline __m128i mapLane(__m128i v)
{
    if constexpr (B::SrcBytes == 3)
        v = spreadElements(v);
    v = mapWords<B>(v);
    if constexpr (B::DstBytes == 3)
        v = packElements(v);
    return v;
}

template <class B>
void rowSse2(const uint8_t* s, uint8_t* d, size_t width)
{
    size_t x = 0;
    for (; x + 16 <= width; x += 16)
    {
        Lanes v = loadLanes<B::SrcBytes>(s + B::SrcBytes * x);
        v.l0 = mapLane<B>(v.l0);
        v.l1 = mapLane<B>(v.l1);
        v.l2 = mapLane<B>(v.l2);
        v.l3 = mapLane<B>(v.l3);
        storeLanes<B::DstBytes>(d + B::DstBytes * x, v);
    }
    B::row(s + B::SrcBytes * x, d + B::DstBytes * x, width - x);
}

// 64 bytes a step, in named lanes; the scalar exchange takes the rest.
inline void swapRowsSse2(uint8_t* a, uint8_t* b, size_t n)
{
    size_t i = 0;
    for (; i + 64 <= n; i += 64)
    {
        const Lanes va = loadLanes<4>(a + i), vb = loadLanes<4>(b + i);
        storeLanes<4>(a + i, vb);
        storeLanes<4>(b + i, va);
    }
    swapRowsScalar(a + i, b + i, n - i);
}

// --- SSSE3 ---

// The helpers of the SSSE3 and AVX2 kernels are forced inline: GCC at -O2 keeps a helper with a
// target attribute out of line, a call per lane.
#define QOR_SWIZZLE_INLINE inline __attribute__((always_inline))

template <class B>
QOR_SWIZZLE_INLINE __attribute__((target("ssse3"))) __m128i shuffleLane(__m128i v, __m128i shuffle,
                                                                        __m128i constant)
{
    v = _mm_shuffle_epi8(v, shuffle);
    return hasConstant<B>() ? _mm_or_si128(v, constant) : v;
}

template <class B>
__attribute__((target("ssse3"))) void rowSsse3(const uint8_t* s, uint8_t* d, size_t width)
{
    static constexpr std::array<int8_t, 16> kShuffle = laneShuffle<B>();
    static constexpr std::array<int8_t, 16> kConstant = laneConstant<B>();
    const __m128i shuffle = load16(kShuffle.data()), constant = load16(kConstant.data());
    size_t x = 0;
    for (; x + 16 <= width; x += 16)
    {
        Lanes v = loadLanes<B::SrcBytes>(s + B::SrcBytes * x);
        v.l0 = shuffleLane<B>(v.l0, shuffle, constant);
        v.l1 = shuffleLane<B>(v.l1, shuffle, constant);
        v.l2 = shuffleLane<B>(v.l2, shuffle, constant);
        v.l3 = shuffleLane<B>(v.l3, shuffle, constant);
        storeLanes<B::DstBytes>(d + B::DstBytes * x, v);
    }
    B::row(s + B::SrcBytes * x, d + B::DstBytes * x, width - x);
}

// --- AVX2 ---

// Elements 0-7 and 8-15 of 16, four in each 16-byte lane: pshufb works within lanes.
template <size_t SrcBytes>
QOR_SWIZZLE_INLINE __attribute__((target("avx2"))) void loadLanes8x2(const uint8_t* s, __m256i& v0,
                                                                     __m256i& v1)
{
    if constexpr (SrcBytes == 4)
    {
        v0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
        v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 32));
    }
    else
    {
        // Elements 0-3 are bytes 0-11, 4-7 bytes 12-23 (words 3-5), 8-11 bytes 24-35 and 12-15
        // bytes 36-47: words 2-4 and 5-7 of the 32 bytes from byte 16.
        v0 = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)),
                                         _mm256_setr_epi32(0, 1, 2, 3, 3, 4, 5, 6));
        v1 = _mm256_permutevar8x32_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 16)),
            _mm256_setr_epi32(2, 3, 4, 5, 5, 6, 7, 7));
    }
}

template <class B>
QOR_SWIZZLE_INLINE __attribute__((target("avx2"))) __m256i shuffleLanes(__m256i v, __m256i shuffle,
                                                                        __m256i constant)
{
    v = _mm256_shuffle_epi8(v, shuffle);
    return hasConstant<B>() ? _mm256_or_si256(v, constant) : v;
}

QOR_SWIZZLE_INLINE __attribute__((target("avx2"))) void store32(uint8_t* d, __m256i v)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), v);
}

// Words W... of v.
template <int... W>
QOR_SWIZZLE_INLINE __attribute__((target("avx2"))) __m256i pickWords(__m256i v)
{
    return _mm256_permutevar8x32_epi32(v, _mm256_setr_epi32(W...));
}

// 32 destination elements from four vectors of eight; three-byte lanes must have zero top
// bytes. A three-byte vector holds its elements in words 0-2 and 4-6; four such vectors fill
// three 32-byte stores.
template <size_t DstBytes>
QOR_SWIZZLE_INLINE __attribute__((target("avx2"))) void storeLanes8x4(uint8_t* d, __m256i v0,
                                                                      __m256i v1, __m256i v2,
                                                                      __m256i v3)
{
    if constexpr (DstBytes == 4)
    {
        store32(d, v0);
        store32(d + 32, v1);
        store32(d + 64, v2);
        store32(d + 96, v3);
    }
    else
    {
        // (Each pick is named first: the blend may be a macro, which would split the
        // template arguments.)
        const __m256i a0 = pickWords<0, 1, 2, 4, 5, 6, 0, 0>(v0);
        const __m256i b0 = pickWords<0, 0, 0, 0, 0, 0, 0, 1>(v1);
        const __m256i a1 = pickWords<2, 4, 5, 6, 0, 0, 0, 0>(v1);
        const __m256i b1 = pickWords<0, 0, 0, 0, 0, 1, 2, 4>(v2);
        const __m256i a2 = pickWords<5, 6, 0, 0, 0, 0, 0, 0>(v2);
        const __m256i b2 = pickWords<0, 0, 0, 1, 2, 4, 5, 6>(v3);
        store32(d, _mm256_blend_epi32(a0, b0, 0xC0));
        store32(d + 32, _mm256_blend_epi32(a1, b1, 0xF0));
        store32(d + 64, _mm256_blend_epi32(a2, b2, 0xFC));
    }
}

// 32 elements a step; the SSSE3 kernel takes the rest.
template <class B>
__attribute__((target("avx2"))) void rowAvx2(const uint8_t* s, uint8_t* d, size_t width)
{
    static constexpr std::array<int8_t, 16> kShuffle = laneShuffle<B>();
    static constexpr std::array<int8_t, 16> kConstant = laneConstant<B>();
    const __m256i shuffle = _mm256_broadcastsi128_si256(load16(kShuffle.data()));
    const __m256i constant = _mm256_broadcastsi128_si256(load16(kConstant.data()));
    size_t x = 0;
    for (; x + 32 <= width; x += 32)
    {
        const uint8_t* in = s + B::SrcBytes * x;
        __m256i v0, v1, v2, v3;
        loadLanes8x2<B::SrcBytes>(in, v0, v1);
        loadLanes8x2<B::SrcBytes>(in + 16 * B::SrcBytes, v2, v3);
        storeLanes8x4<B::DstBytes>(d + B::DstBytes * x, shuffleLanes<B>(v0, shuffle, constant),
                                   shuffleLanes<B>(v1, shuffle, constant),
                                   shuffleLanes<B>(v2, shuffle, constant),
                                   shuffleLanes<B>(v3, shuffle, constant));
    }
    if (x < width)
        rowSsse3<B>(s + B::SrcBytes * x, d + B::DstBytes * x, width - x);
}

// 128 bytes a step (32-byte accesses move a flip's rows markedly faster than 16-byte ones); the
// SSE2 exchange takes the rest.
__attribute__((target("avx2"))) inline void swapRowsAvx2(uint8_t* a, uint8_t* b, size_t n)
{
    size_t i = 0;
    for (; i + 128 <= n; i += 128)
    {
        __m256i a0, a1, a2, a3, b0, b1, b2, b3;
        loadLanes8x2<4>(a + i, a0, a1);
        loadLanes8x2<4>(a + i + 64, a2, a3);
        loadLanes8x2<4>(b + i, b0, b1);
        loadLanes8x2<4>(b + i + 64, b2, b3);
        storeLanes8x4<4>(a + i, b0, b1, b2, b3);
        storeLanes8x4<4>(b + i, a0, a1, a2, a3);
    }
    swapRowsSse2(a + i, b + i, n - i);
}

#undef QOR_SWIZZLE_INLINE

}  // namespace x86
#endif

}  // namespace qor::swizzle
