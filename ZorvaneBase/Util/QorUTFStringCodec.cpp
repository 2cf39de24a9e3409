// UTFString's codec: the single-sequence UTF-8 functions, verification, and the bulk conversions
// behind UTF-8 decoding, wide input and the three views.
//
// The bulk loops follow the single-sequence rules exactly (same lengths, same errors, same
// values) but take several ASCII bytes or units at a time and size their output once.
#include "ZorvaneBase/Util/QorUTFString.h"

#include <cstring>
#include <type_traits>

namespace qor
{

UTFString::invalid_data::~invalid_data() = default;

namespace
{

[[noreturn]] __attribute__((noinline, cold)) void raise(const char* message)
{
    throw UTFString::invalid_data(message);
}

const char* const kBadHeader = "invalid UTF-8 sequence header value";
const char* const kBadContinuation = "bad UTF-8 continuation byte";
const char* const kOverlong = "overlong UTF-8 sequence";
const char* const kBadUTF32 = "invalid UTF-32 value";

// Sequence length by first byte; 0 for a byte that cannot start one (0x80-0xBF, 0xFE, 0xFF).
constexpr unsigned char lengthOf(unsigned b)
{
    return b < 0x80 ? 1 : b < 0xC0 ? 0 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF8 ? 4 : b < 0xFC ? 5 : b < 0xFE ? 6 : 0;
}

struct LengthTable
{
    unsigned char len[256];
    constexpr LengthTable() : len()
    {
        for (unsigned b = 0; b < 256; ++b)
            len[b] = lengthOf(b);
    }
};
constexpr LengthTable kLength;

// Payload bits of a first byte, and the fixed bits of an encoded first byte, by sequence length.
constexpr unsigned char kLeadMask[7] = {0, 0x7F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
constexpr unsigned char kLeadBits[7] = {0, 0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};

inline bool isCont(unsigned char b) { return (b & 0xC0) == 0x80; }

// Eight bytes, or four units, that are all ASCII: the fast paths.
inline bool asciiBytes8(const unsigned char* p)
{
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return (w & 0x8080808080808080ull) == 0;
}
inline bool asciiUnits4(const unsigned short* p)
{
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return (w & 0xFF80FF80FF80FF80ull) == 0;
}

// True for the five overlong forms: a first byte with no payload bits whose next byte c adds too
// few to need this length.
inline bool overlong(unsigned char b, unsigned char c, unsigned len)
{
    switch (len)
    {
    case 2: return b == 0xC0;
    case 3: return b == 0xE0 && (c & 0xE0) == 0x80;
    case 4: return b == 0xF0 && (c & 0xF0) == 0x80;
    case 5: return b == 0xF8 && (c & 0xF8) == 0x80;
    default: return b == 0xFC && (c & 0xFC) == 0x80;
    }
}

// Checks the sequence of len > 1 bytes at q: the overlong test first, then every continuation.
// With Tail, bytes from avail on read as the zero that ends the text.
template <bool Tail>
inline void checkSequence(const unsigned char* q, size_t avail, unsigned len)
{
    const auto at = [&](size_t k) -> unsigned char { return !Tail || k < avail ? q[k] : 0; };
    if (overlong(q[0], at(1), len))
        raise(kOverlong);
    for (unsigned k = 1; k < len; ++k)
        if (!isCont(at(k)))
            raise(kBadContinuation);
}

// Verifies n bytes, the end reading as a zero byte, and returns the number of characters.
// units receives the number of units that decoding produces before the first stray byte (or
// before the end): one per sequence up to three bytes, two for every longer one, which always
// names a value above 0xFFFF once the overlong forms are refused.
size_t verify(const unsigned char* p, size_t n, size_t& units)
{
    size_t chars = 0, pairs = 0, i = 0;
    bool stray = false;
    units = 0;
    const auto step = [&](auto tail) {
        const unsigned char b = p[i];
        if (b < 0x80)
        {
            if (!tail && asciiBytes8(p + i))
            {
                i += 8;
                chars += 8;
            }
            else
            {
                ++i;
                ++chars;
            }
            return;
        }
        const unsigned len = kLength.len[b];
        if (len == 0)
        {
            // A stray byte: one character here, refused by the decoding.
            if (!stray)
            {
                stray = true;
                units = chars + pairs;
            }
            ++i;
            ++chars;
            return;
        }
        checkSequence<decltype(tail)::value>(p + i, n - i, len);
        pairs += len >= 4;
        i += len;
        ++chars;
    };
    // Whole sequences (up to six bytes) and ASCII runs of eight fit before the end here.
    while (i + 8 <= n)
        step(std::false_type());
    while (i < n)
        step(std::true_type());
    if (!stray)
        units = chars + pairs;
    return chars;
}

// Bytes of the UTF-8 form of n units holding the given number of pairs: 1, 2 or 3 per unit, and a
// pair of 3 + 3 written as one sequence of 4.
size_t utf8Size(const unsigned short* s, size_t n, size_t pairs)
{
    size_t bytes = 0;
    for (size_t i = 0; i < n; ++i)
        bytes += 1 + (s[i] >= 0x80 ? 1 : 0) + (s[i] >= 0x800 ? 1 : 0);
    return bytes - 2 * pairs;
}

}  // namespace

// Single sequences

size_t UTFString::_utf8_char_length(unsigned char cp)
{
    const size_t len = kLength.len[cp];
    if (len == 0)
        raise(kBadHeader);
    return len;
}

size_t UTFString::_utf8_char_length(unsigned int uc)
{
    if (uc < 0x80)
        return 1;
    if (uc < 0x800)
        return 2;
    if (uc < 0x10000)
        return 3;
    if (uc < 0x200000)
        return 4;
    if (uc < 0x4000000)
        return 5;
    if (uc < 0x80000000)
        return 6;
    raise(kBadUTF32);
}

size_t UTFString::_utf8_to_utf32(const unsigned char* in, unsigned int& out)
{
    const size_t len = _utf8_char_length(in[0]);
    if (len == 1)
    {
        out = in[0];
        return 1;
    }
    unsigned int value = in[0] & kLeadMask[len];
    for (size_t k = 1; k < len; ++k)
    {
        if (!isCont(in[k]))
            raise(kBadContinuation);
        value = (value << 6) | (in[k] & 0x3F);
    }
    out = value;
    return len;
}

size_t UTFString::_utf32_to_utf8(const unsigned int& in, unsigned char* out)
{
    const size_t len = _utf8_char_length(in);
    unsigned int v = in;
    for (size_t k = len - 1; k > 0; --k)
    {
        out[k] = static_cast<unsigned char>(0x80 | (v & 0x3F));
        v >>= 6;
    }
    out[0] = static_cast<unsigned char>(kLeadBits[len] | (v & kLeadMask[len]));
    return len;
}

size_t UTFString::_verifyUTF8(const std::string& str)
{
    size_t units;
    return verify(reinterpret_cast<const unsigned char*>(str.data()), str.size(), units);
}

size_t UTFString::_verifyUTF8(const unsigned char* str)
{
    size_t units;
    return verify(str, std::strlen(reinterpret_cast<const char*>(str)), units);
}

// Whole texts

void UTFString::_decodeUTF8(const char* s, size_t n)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    size_t units;
    verify(p, n, units);  // an error here leaves the string as it was
    mUnits.clear();
    mUnits.resize(units);
    unsigned short* out = &mUnits[0];
    size_t i = 0, o = 0;
    while (i < n)
    {
        const unsigned char b = p[i];
        // Verified: every sequence is complete; only a stray byte can stop the decoding, and then
        // exactly the units counted before it have been written.
        switch (kLength.len[b])
        {
        case 0:
            raise(kBadHeader);
        case 1:
            if (i + 8 <= n && asciiBytes8(p + i))
            {
                for (int k = 0; k < 8; ++k)
                    out[o + k] = p[i + k];
                i += 8;
                o += 8;
            }
            else
            {
                out[o++] = b;
                i += 1;
            }
            break;
        case 2:
            out[o++] = static_cast<unsigned short>((b & 0x1F) << 6 | (p[i + 1] & 0x3F));
            i += 2;
            break;
        case 3:
            out[o++] = static_cast<unsigned short>((b & 0x0F) << 12 | (p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F));
            i += 3;
            break;
        case 4:
        {
            const unsigned int cp = unsigned(b & 0x07) << 18 | unsigned(p[i + 1] & 0x3F) << 12 |
                                    unsigned(p[i + 2] & 0x3F) << 6 | unsigned(p[i + 3] & 0x3F);
            o += _utf32_to_utf16(cp, out + o);
            i += 4;
            break;
        }
        default:
        {
            unsigned int cp;
            i += _utf8_to_utf32(p + i, cp);
            o += _utf32_to_utf16(cp, out + o);
        }
        }
    }
}

void UTFString::_appendWide(const wchar_t* s, size_t n)
{
    size_t pairs = 0;
    for (size_t i = 0; i < n; ++i)
        pairs += _codePointOf(s[i]) > 0xFFFF;
    const size_t old = mUnits.size();
    mUnits.resize(old + n + pairs);
    unsigned short* out = &mUnits[old];
    if (pairs == 0)
    {
        for (size_t i = 0; i < n; ++i)
            out[i] = static_cast<unsigned short>(s[i]);
        return;
    }
    for (size_t i = 0; i < n; ++i)
        out += _utf32_to_utf16(_codePointOf(s[i]), out);
}

// Views

void UTFString::_load_buffer_UTF8() const
{
    std::string& buffer = _getBufferStr();
    const unsigned short* s = mUnits.data();
    const size_t n = mUnits.size();
    buffer.clear();
    buffer.resize(utf8Size(s, n, n - length_Characters()));
    unsigned char* out = reinterpret_cast<unsigned char*>(&buffer[0]);
    size_t i = 0;
    while (i < n)
    {
        if (i + 4 <= n && asciiUnits4(s + i))
        {
            for (int k = 0; k < 4; ++k)
                out[k] = static_cast<unsigned char>(s[i + k]);
            out += 4;
            i += 4;
            continue;
        }
        const unsigned short u = s[i];
        if (u < 0x80)
        {
            *out++ = static_cast<unsigned char>(u);
            ++i;
        }
        else if (u < 0x800)
        {
            out[0] = static_cast<unsigned char>(0xC0 | (u >> 6));
            out[1] = static_cast<unsigned char>(0x80 | (u & 0x3F));
            out += 2;
            ++i;
        }
        else if (_utf16_surrogate_lead(u) && i + 1 < n && _utf16_surrogate_follow(s[i + 1]))
        {
            unsigned int cp;
            _utf16_to_utf32(s + i, cp);
            out[0] = static_cast<unsigned char>(0xF0 | (cp >> 18));
            out[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
            out[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            out[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
            out += 4;
            i += 2;
        }
        else
        {
            // Also an unpaired surrogate, as the three bytes of its own value.
            out[0] = static_cast<unsigned char>(0xE0 | (u >> 12));
            out[1] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            out[2] = static_cast<unsigned char>(0x80 | (u & 0x3F));
            out += 3;
            ++i;
        }
    }
}

void UTFString::_load_buffer_WStr() const
{
    std::wstring& buffer = _getBufferWStr();
    const unsigned short* s = mUnits.data();
    const size_t n = mUnits.size();
    buffer.clear();
    buffer.resize(n);
    wchar_t* out = &buffer[0];
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<wchar_t>(s[i]);
}

void UTFString::_load_buffer_UTF32() const
{
    utf32_string& buffer = _getBufferUTF32Str();
    const unsigned short* s = mUnits.data();
    const size_t n = mUnits.size();
    // One element per unit at most; cut to the characters written.
    buffer.clear();
    buffer.resize(n);
    unsigned int* const first = &buffer[0];
    unsigned int* out = first;
    for (size_t i = 0; i < n;)
    {
        const unsigned short u = s[i];
        if (!_utf16_surrogate_lead(u))
        {
            *out++ = u;
            ++i;
        }
        else
            i += _utf16_to_utf32(s + i, *out++);
    }
    buffer.resize(static_cast<size_t>(out - first));
}

}  // namespace qor
