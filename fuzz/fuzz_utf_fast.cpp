// The fast UTF paths against the rules written out one byte or one unit at a time. The input is
// read as UTF-8 bytes and, in a second pass, as 16-bit units (two bytes each, low first). Every
// path must give what its plain form gives: the same validity, the same units, characters and
// bytes, the same error at the same place, and the same state after an error.
//   - UTFString from UTF-8 (assign over a string that already holds text, and _verifyUTF8)
//   - UTFString's views asUTF8 and asUTF32, and length_Characters
//   - AStringUtil::Utf82W (errors from utfcpp), IsTextUTF8, W2Utf8 (of units and of 32-bit elements)
//   - the strict check of path text (CheckPathText)
#include "ZorvaneBase/Framework/File/ANativePath.h"
#include "ZorvaneBase/Framework/Text/AStringUtil.h"
#include "ZorvaneBase/Util/QorUTFString.h"

#include <utf8.h>

#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

using qor::UTFString;
using Zorvane::AStringUtil;
using zfuzz::Require;

namespace
{

typedef std::vector<unsigned short> Units;

Units unitsOf(const UTFString& s)
{
    return Units(s.data(), s.data() + s.size());
}

// --- UTFString's rules, byte by byte ---

// Sequence length by first byte: the number of its leading one bits, 1 for none; 0 for a byte
// that cannot begin one (a single one bit, or seven or eight).
unsigned lenientLength(unsigned b)
{
    unsigned ones = 0;
    while (ones < 8 && (b << ones & 0x80) != 0)
        ++ones;
    return ones == 0 ? 1 : ones == 1 || ones > 6 ? 0 : ones;
}

void pushCodePoint(Units& out, unsigned cp)
{
    if (cp < 0x10000)
    {
        out.push_back(static_cast<unsigned short>(cp));
        return;
    }
    const unsigned v = cp - 0x10000;
    out.push_back(static_cast<unsigned short>(0xD800 | ((v >> 10) & 0x3FF)));
    out.push_back(static_cast<unsigned short>(0xDC00 | (cp & 0x3FF)));
}

// Verification: the whole text is read, the end as a zero byte; each sequence is tested for the
// overlong forms, then for its continuation bytes. A stray byte passes as one character.
// Returns the error message, or null; chars gets the character count.
const char* lenientVerify(const std::string& text, size_t& chars)
{
    const auto at = [&](size_t k) -> unsigned {
        return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u;
    };
    chars = 0;
    for (size_t i = 0; i < text.size();)
    {
        const unsigned b = at(i);
        const unsigned len = lenientLength(b);
        ++chars;
        if (len == 0)
        {
            ++i;
            continue;
        }
        const unsigned c = at(i + 1);
        const bool overlong = (len == 2 && b == 0xC0) ||
                              (len == 3 && b == 0xE0 && (c & 0xE0) == 0x80) ||
                              (len == 4 && b == 0xF0 && (c & 0xF0) == 0x80) ||
                              (len == 5 && b == 0xF8 && (c & 0xF8) == 0x80) ||
                              (len == 6 && b == 0xFC && (c & 0xFC) == 0x80);
        if (overlong)
            return "overlong UTF-8 sequence";
        for (unsigned k = 1; k < len; ++k)
            if ((at(i + k) & 0xC0) != 0x80)
                return "bad UTF-8 continuation byte";
        i += len;
    }
    return nullptr;
}

// Decoding of a verified text: stops at the first stray byte.
bool lenientDecode(const std::string& text, Units& out)
{
    for (size_t i = 0; i < text.size();)
    {
        const unsigned b = static_cast<unsigned char>(text[i]);
        const unsigned len = lenientLength(b);
        if (len == 0)
            return false;
        static const unsigned masks[7] = {0, 0x7F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
        unsigned cp = b & masks[len];
        for (unsigned k = 1; k < len; ++k)
            cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        pushCodePoint(out, cp);
        i += len;
    }
    return true;
}

void checkUTFString(const std::string& text)
{
    size_t chars = 0;
    const char* const error = lenientVerify(text, chars);
    Units expected;
    const bool whole = error == nullptr && lenientDecode(text, expected);

    // Assigned over a string that already holds text, so that "unchanged" shows.
    const UTFString before("keep \xE2\x82\xAC");
    UTFString s(before);
    std::string message;
    try
    {
        s.assign(text);
    }
    catch (const UTFString::invalid_data& e)
    {
        message = e.what();
    }
    if (error != nullptr)
    {
        Require(message == error);
        Require(s == before);
    }
    else
    {
        Require(message == (whole ? "" : "invalid UTF-8 sequence header value"));
        Require(unitsOf(s) == expected);
    }

    try
    {
        const size_t counted = UTFString::_verifyUTF8(text);
        Require(error == nullptr && counted == chars);
    }
    catch (const UTFString::invalid_data& e)
    {
        Require(error != nullptr && std::string(e.what()) == error);
    }
}

// --- UTFString's views, unit by unit ---

void checkViews(const Units& units)
{
    const UTFString s(units.data(), units.size());
    std::string utf8;
    std::vector<unsigned> utf32;
    for (size_t i = 0; i < units.size(); ++i)
    {
        unsigned cp = units[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF)
            cp = ((cp & 0x3FF) << 10 | (units[++i] & 0x3FF)) + 0x10000;
        utf32.push_back(cp);
        if (cp < 0x80)
            utf8 += char(cp);
        else if (cp < 0x800)
        {
            utf8 += char(0xC0 | (cp >> 6));
            utf8 += char(0x80 | (cp & 0x3F));
        }
        else if (cp < 0x10000)
        {
            utf8 += char(0xE0 | (cp >> 12));
            utf8 += char(0x80 | ((cp >> 6) & 0x3F));
            utf8 += char(0x80 | (cp & 0x3F));
        }
        else
        {
            utf8 += char(0xF0 | (cp >> 18));
            utf8 += char(0x80 | ((cp >> 12) & 0x3F));
            utf8 += char(0x80 | ((cp >> 6) & 0x3F));
            utf8 += char(0x80 | (cp & 0x3F));
        }
    }
    Require(s.asUTF8() == utf8);
    const UTFString::utf32_string& view = s.asUTF32();
    Require(std::vector<unsigned>(view.begin(), view.end()) == utf32);
    Require(s.length_Characters() == utf32.size());
}

// --- AStringUtil: utfcpp's decoding one code point at a time, the structure test ---

// What a call did: the result, or the kind of utfcpp error and the value it carries.
struct Outcome
{
    std::wstring wide;
    std::string narrow;
    int error = 0;  // 1 not_enough_room, 2 invalid_utf8, 3 invalid_code_point
    std::uint32_t value = 0;
    bool operator==(const Outcome& o) const
    {
        return wide == o.wide && narrow == o.narrow && error == o.error && value == o.value;
    }
};

template <class F>
Outcome outcomeOf(F f)
{
    Outcome r;
    try
    {
        f(r);
    }
    catch (const utf8::not_enough_room&)
    {
        r = Outcome();
        r.error = 1;
    }
    catch (const utf8::invalid_utf8& e)
    {
        r = Outcome();
        r.error = 2;
        r.value = e.utf8_octet();
    }
    catch (const utf8::invalid_code_point& e)
    {
        r = Outcome();
        r.error = 3;
        r.value = e.code_point();
    }
    return r;
}

bool structuralUTF8(const std::string& text)
{
    bool high = false;
    for (size_t i = 0; i < text.size();)
    {
        const unsigned b = static_cast<unsigned char>(text[i]);
        if (b < 0x80)
        {
            ++i;
            continue;
        }
        if (b < 0xC0)
            return false;
        high = true;
        const unsigned trails = b < 0xE0                   ? 1
                                : b < 0xF0                 ? 2
                                : b < 0xF8                 ? 3
                                : (b == 0xFC || b == 0xFD) ? 5
                                                           : 4;
        for (unsigned k = 1; k <= trails; ++k)
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += 1 + trails;
    }
    return high;
}

// Well-formed UTF-8 by its value ranges.
bool strictUTF8(const std::string& text)
{
    for (size_t i = 0; i < text.size();)
    {
        const unsigned b = static_cast<unsigned char>(text[i]);
        const unsigned len = b < 0x80   ? 1
                             : b < 0xC0 ? 0
                             : b < 0xE0 ? 2
                             : b < 0xF0 ? 3
                             : b < 0xF8 ? 4
                                        : 0;
        if (len == 0 || i + len > text.size())
            return false;
        unsigned cp = len == 1 ? b : b & (0xFF >> (len + 1));
        for (unsigned k = 1; k < len; ++k)
        {
            const unsigned c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (c & 0x3F);
        }
        static const unsigned least[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
        i += len;
    }
    return true;
}

void checkStringUtil(const std::string& text, const Units& units)
{
    const Outcome fast = outcomeOf([&](Outcome& r) { r.wide = AStringUtil::Utf82W(text); });
    const Outcome plain = outcomeOf([&](Outcome& r) {
        const char* it = text.data();
        const char* const end = it + text.size();
        while (it != end)
        {
            std::uint32_t cp = utf8::next(it, end);
            if (cp > 0xFFFF)
            {
                cp -= 0x10000;
                r.wide += wchar_t(0xD800 + (cp >> 10));
                r.wide += wchar_t(0xDC00 + (cp & 0x3FF));
            }
            else
                r.wide += wchar_t(cp);
        }
    });
    Require(fast == plain);

    Require(AStringUtil::IsTextUTF8(text) == structuralUTF8(text));

    bool checked = true;
    try
    {
        Zorvane::CheckPathText(text);
    }
    catch (const std::system_error& e)
    {
        Require(e.code() == std::errc::illegal_byte_sequence);
        checked = false;
    }
    Require(checked == strictUTF8(text));

    // Wide text of the units, and of whole 32-bit elements (mostly small values).
    std::wstring wides[2] = {std::wstring(units.begin(), units.end()), std::wstring()};
    for (size_t i = 0; i + 3 < text.size(); i += 4)
    {
        std::uint32_t v = 0;
        for (int k = 3; k >= 0; --k)
            v = v << 8 | static_cast<unsigned char>(text[i + size_t(k)]);
        wides[1] += static_cast<wchar_t>(v >> (v >> 29));
    }
    for (const std::wstring& wide : wides)
    {
        const Outcome encoded =
            outcomeOf([&](Outcome& r) { r.narrow = AStringUtil::W2Utf8(wide); });
        const Outcome plainEncoded = outcomeOf([&](Outcome& r) {
            for (const wchar_t w : wide)
            {
                const auto cp = static_cast<std::uint32_t>(w);
                if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0xFFFF)
                    throw utf8::invalid_code_point(cp);
                utf8::append(cp, std::back_inserter(r.narrow));
            }
        });
        Require(encoded == plainEncoded);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Units units;
    for (size_t i = 0; i + 1 < size; i += 2)
        units.push_back(static_cast<unsigned short>(data[i] | data[i + 1] << 8));
    checkUTFString(text);
    checkViews(units);
    checkStringUtil(text, units);
    return 0;
}
