// UTFString's codec: the single-sequence UTF-8 functions, verification, and the bulk conversions
// behind UTF-8 decoding, wide input and the three views.
//
// The bulk work is UTFCore's: its decoder under UTFString's rules, which follows the
// single-sequence functions here exactly (same lengths, same errors, same values), and its
// UTF-16 loops; each output is sized once.
#include "ZorvaneBase/Util/QorUTFString.h"

#include "ZorvaneBase/Util/internal/QorUTFCore.h"

#include <cstring>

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

// Payload bits of a first byte, and the fixed bits of an encoded first byte, by sequence length.
constexpr unsigned char kLeadMask[7] = {0, 0x7F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
constexpr unsigned char kLeadBits[7] = {0, 0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};

[[noreturn]] void raiseFault(utf::UTF8Fault fault)
{
    raise(fault == utf::UTF8Fault::Overlong  ? kOverlong
          : fault == utf::UTF8Fault::BadLead ? kBadHeader
                                             : kBadContinuation);
}

// Checks the n bytes at p from i on, where a stray byte passes (it stops only the decoding), and
// returns the units of the sequences; strays receives the number of stray bytes.
size_t verifyFrom(const unsigned char* p, size_t n, size_t i, size_t& strays)
{
    size_t units = 0;
    strays = 0;
    for (;;)
    {
        const utf::UTF8Result r =
            utf::decodeUTF8<utf::LenientRules>(p + i, n - i, static_cast<std::uint16_t*>(nullptr));
        units += r.units;
        if (r.fault == utf::UTF8Fault::None)
            return units;
        if (r.fault != utf::UTF8Fault::BadLead)
            raiseFault(r.fault);
        ++strays;
        i += r.bytes + 1;
    }
}

// The number of characters of a verified text: one per sequence, a pair counting once, and one
// per stray byte.
size_t verifiedCharacters(const unsigned char* p, size_t n)
{
    size_t strays;
    const size_t units = verifyFrom(p, n, 0, strays);
    return units - utf::countLongLeads(p, n) + strays;
}

}  // namespace

// Single sequences

size_t UTFString::_utf8_char_length(unsigned char cp)
{
    const size_t len = utf::lenientLength(cp);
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
        if (!utf::isContinuation(in[k]))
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
    return verifiedCharacters(reinterpret_cast<const unsigned char*>(str.data()), str.size());
}

size_t UTFString::_verifyUTF8(const unsigned char* str)
{
    return verifiedCharacters(str, std::strlen(reinterpret_cast<const char*>(str)));
}

// Whole texts

void UTFString::_decodeUTF8(const char* s, size_t n)
{
    // Decoded into a string of its own, so that a text refused anywhere leaves this one as it was;
    // a stray byte keeps the units before it once the rest of the text has passed verification.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    utf16_string units;
    units.resize(utf::lenientUnitBound(p, n) + 16);
    const utf::UTF8Result r = utf::decodeUTF8<utf::LenientRules>(p, n, &units[0]);
    const bool stray = r.fault == utf::UTF8Fault::BadLead;
    if (r.fault != utf::UTF8Fault::None && !stray)
        raiseFault(r.fault);
    if (stray)
    {
        size_t strays;
        verifyFrom(p, n, r.bytes + 1, strays);
    }
    units.resize(r.units);
    mUnits.swap(units);
    if (stray)
        raise(kBadHeader);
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
    buffer.resize(utf::utf8Size(s, n));
    utf::encodeUTF8(s, n, reinterpret_cast<unsigned char*>(&buffer[0]));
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
    buffer.clear();
    buffer.resize(n - utf::countPairs(s, n));
    utf::decodeUTF16(s, n, &buffer[0]);
}

}  // namespace qor
