// AStringUtil: UTF-8 and wide text, the UTF-8 test, comparison, Base64, UUIDs, splitting and
// regular-expression replacement. The locale-bound ANSI conversions are in AStringUtilLocale.cpp.
#include "ZorvaneBase/Framework/Text/AStringUtil.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/regex.hpp>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <utf8.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <ostream>

namespace Zorvane
{

namespace
{

const std::string s_Blank;

inline bool IsTrail(unsigned char c) { return (c & 0xC0) == 0x80; }

// True when the eight bytes at p are all ASCII.
inline bool IsAsciiWord(const unsigned char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return (word & 0x8080808080808080ull) == 0;
}

} // namespace

const std::string& AStringUtil::Blank = s_Blank;

// UTF-8 and wide text

std::wstring AStringUtil::Utf82W(const std::string& text)
{
    // A UTF-16 text never has more units than its UTF-8 form has bytes.
    std::wstring wide(text.size(), L'\0');
    wchar_t* out = &wide[0];
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p < end)
    {
        const unsigned c = *p;
        if (c < 0x80)
        {
            // Runs of ASCII are copied eight bytes at a time.
            if (end - p >= 8 && IsAsciiWord(p))
            {
                for (int i = 0; i < 8; ++i)
                    *out++ = wchar_t(*p++);
                continue;
            }
            *out++ = wchar_t(c);
            ++p;
            continue;
        }
        // The common well-formed two- and three-byte sequences are decoded here; everything else
        // goes to utfcpp, which decodes it or throws its own error for it.
        if (c >= 0xC2 && c < 0xE0 && end - p >= 2 && IsTrail(p[1]))
        {
            *out++ = wchar_t(((c & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
            continue;
        }
        if (c >= 0xE0 && c < 0xF0 && end - p >= 3 && IsTrail(p[1]) && IsTrail(p[2]))
        {
            const unsigned cp = ((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF))
            {
                *out++ = wchar_t(cp);
                p += 3;
                continue;
            }
        }
        const char* it = reinterpret_cast<const char*>(p);
        std::uint32_t cp = utf8::next(it, reinterpret_cast<const char*>(end));
        p = reinterpret_cast<const unsigned char*>(it);
        if (cp > 0xFFFF)
        {
            cp -= 0x10000;
            *out++ = wchar_t(0xD800 + (cp >> 10));
            *out++ = wchar_t(0xDC00 + (cp & 0x3FF));
        }
        else
            *out++ = wchar_t(cp);
    }
    wide.resize(std::size_t(out - wide.data()));
    return wide;
}

std::string AStringUtil::W2Utf8(const std::wstring& text)
{
    std::string utf8(text.size() * 3, '\0');
    char* out = &utf8[0];
    for (const wchar_t w : text)
    {
        const auto cp = static_cast<std::uint32_t>(w);
        if (cp < 0x80)
            *out++ = char(cp);
        else if (cp < 0x800)
        {
            *out++ = char(0xC0 | (cp >> 6));
            *out++ = char(0x80 | (cp & 0x3F));
        }
        else if (cp <= 0xFFFF && (cp < 0xD800 || cp > 0xDFFF))
        {
            *out++ = char(0xE0 | (cp >> 12));
            *out++ = char(0x80 | ((cp >> 6) & 0x3F));
            *out++ = char(0x80 | (cp & 0x3F));
        }
        else
            throw utf8::invalid_code_point(cp);
    }
    utf8.resize(std::size_t(out - utf8.data()));
    return utf8;
}

// Tests and comparison

int AStringUtil::CompareNoCase(const std::string& a, const std::string& b)
{
    const auto* x = reinterpret_cast<const unsigned char*>(a.c_str());
    const auto* y = reinterpret_cast<const unsigned char*>(b.c_str());
    for (;; ++x, ++y)
    {
        const int cx = std::tolower(*x);
        const int cy = std::tolower(*y);
        if (cx != cy || cx == 0)
            return cx - cy;
    }
}

bool AStringUtil::IsTextUTF8(const std::string& text)
{
    // Continuation bytes each lead byte 0xC0-0xFF announces: 1 up to 0xDF, 2 up to 0xEF, 3 up
    // to 0xF7, 5 for 0xFC-0xFD and 4 for the other leads.
    static const unsigned char trailCount[64] = {
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
        2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 4, 4};
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    bool sawHigh = false;
    while (p < end)
    {
        const unsigned char c = *p;
        if (c < 0x80)
        {
            ++p;
            continue;
        }
        if (c < 0xC0) // a continuation byte cannot begin a character
            return false;
        sawHigh = true;
        const int trails = trailCount[c - 0xC0];
        ++p;
        // A sequence left open at the end fails as a broken one does.
        if (end - p < trails)
            return false;
        for (int k = 0; k < trails; ++k)
            if (!IsTrail(p[k]))
                return false;
        p += trails;
    }
    return sawHigh;
}

// Base64

void AStringUtil::EncodeBase64(const std::vector<char>& bytes, std::ostream& out)
{
    static const char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    static const char* const padding[3] = {"", "==", "="};

    // Characters are gathered in a small buffer and written as they fill it.
    char buffer[4096];
    std::size_t used = 0;
    auto flush = [&]() {
        out.write(buffer, std::streamsize(used));
        used = 0;
    };
    const std::size_t n = bytes.size();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3)
    {
        if (used + 4 > sizeof buffer)
            flush();
        const std::uint32_t group = (std::uint32_t(in[i]) << 16) | (std::uint32_t(in[i + 1]) << 8) |
                                    std::uint32_t(in[i + 2]);
        buffer[used++] = alphabet[group >> 18];
        buffer[used++] = alphabet[(group >> 12) & 0x3F];
        buffer[used++] = alphabet[(group >> 6) & 0x3F];
        buffer[used++] = alphabet[group & 0x3F];
    }
    if (used + 4 > sizeof buffer)
        flush();
    if (n - i == 1)
    {
        const std::uint32_t group = std::uint32_t(in[i]) << 16;
        buffer[used++] = alphabet[group >> 18];
        buffer[used++] = alphabet[(group >> 12) & 0x3F];
    }
    else if (n - i == 2)
    {
        const std::uint32_t group = (std::uint32_t(in[i]) << 16) | (std::uint32_t(in[i + 1]) << 8);
        buffer[used++] = alphabet[group >> 18];
        buffer[used++] = alphabet[(group >> 12) & 0x3F];
        buffer[used++] = alphabet[(group >> 6) & 0x3F];
    }
    const char* pad = padding[n % 3];
    while (*pad)
        buffer[used++] = *pad++;
    if (used > 0)
        flush();
}

// UUIDs

std::string AStringUtil::NewUUID()
{
    // A generator per call: each draws its bytes from the system's random source.
    boost::uuids::random_generator generator;
    return boost::uuids::to_string(generator());
}

// Splitting and replacing

void AStringUtil::Split(const std::string& text, const std::string& delimiters,
                        std::vector<std::string>& out, bool compress)
{
    boost::algorithm::split(out, text, boost::is_any_of(delimiters),
                            compress ? boost::algorithm::token_compress_on
                                     : boost::algorithm::token_compress_off);
}

std::string AStringUtil::regex_replace(const std::string& text, const std::string& pattern,
                                       const std::function<std::string(const std::string&)>& fn)
{
    const boost::regex expression(pattern);
    std::string result;
    auto last = text.begin();
    for (boost::sregex_iterator it(text.begin(), text.end(), expression), end; it != end; ++it)
    {
        const boost::smatch& match = *it;
        result.append(last, match[0].first);
        result += fn(match.str(0));
        last = match[0].second;
    }
    result.append(last, text.end());
    return result;
}

} // namespace Zorvane
